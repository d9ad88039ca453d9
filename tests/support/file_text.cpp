/*
 * Reads and writes whole test files in binary mode; ReadFileLines splits ReadFileText's result on
 * LF, and WriteFileText creates missing folders before it truncates and writes.
 */
#include "tests/support/file_text.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> ReadFileLines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream s(ReadFileText(path));
  for (std::string line; std::getline(s, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void WriteFileText(const std::string& path, const std::string& text) {
  const std::filesystem::path p(path);
  // A bare file name has no parent path, so no folder is made for it.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}
