#include "platform/filesystem.h"

#include <fstream>
#include <sstream>

bool ReadWholeFile(const std::string& path, std::string& contents) {
  std::ifstream in(NativePath(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream buf;
  buf << in.rdbuf();
  contents = buf.str();
  return !in.bad();
}

bool ReadFileHead(const std::string& path, size_t maxBytes, std::string& contents) {
  std::ifstream in(NativePath(path), std::ios::binary);
  if (!in) return false;
  contents.assign(maxBytes, '\0');
  in.read(&contents[0], static_cast<std::streamsize>(maxBytes));
  contents.resize(static_cast<size_t>(in.gcount()));
  return !in.bad();
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}
