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
