#pragma once
// What crypto.cpp gives the host's crypto (crypto_win32.cpp /
// crypto_posix.cpp); nothing outside the platform calls it.

#include <cstddef>
#include <string>

// The bytes as lowercase hexadecimal digits, two a byte.
std::string Hex(const unsigned char* bytes, size_t size);
