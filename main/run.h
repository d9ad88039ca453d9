#pragma once
// Running an image in QEMU.

#include <string>

void RunOs(const std::string& name, const std::string& version, const std::string& filename,
           const std::string& ostype, const std::string& vga, const std::string& other);
