/*
 * Host-independent digest helpers: a file is hashed whole by the host's Sha256Hex, and Hex spells
 * bytes as lowercase text.
 */
#include "platform/crypto.h"

#include "platform/crypto_host.h"
#include "platform/filesystem.h"

bool FileSha256(const std::string& path, std::string& digest) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  digest = Sha256Hex(bytes);
  // A host failure yields "", so only a full 64-digit digest counts as success.
  return digest.size() == 64;
}

std::string Hex(const unsigned char* bytes, size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    // High nibble first, so the byte 0xab gives "a" then "b".
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}
