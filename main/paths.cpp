/*
 * Cuts after the last backslash, slash or colon: "C:x" gives "C:".
 */
#include "main/paths.h"

std::string ExtractFilePath(const std::string& path) {
  size_t p = path.find_last_of("\\/:");
  return p == std::string::npos ? "" : path.substr(0, p + 1);
}
