#pragma once
// SHA-256, for checking a downloaded program package before it is started.

#include <string>

// The digest of the bytes as 64 lowercase hexadecimal digits.
std::string Sha256Hex(const std::string& bytes);

// The digest of a whole file; false when the file cannot be read.
bool FileSha256(const std::string& path, std::string& digest);
