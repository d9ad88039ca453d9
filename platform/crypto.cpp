#include "platform/crypto.h"

#include "platform/filesystem.h"

bool FileSha256(const std::string& path, std::string& digest) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  digest = Sha256Hex(bytes);
  return digest.size() == 64;
}
