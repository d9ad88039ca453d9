#pragma once
// Booting the global virtual disk, the main menu's first item.

#include <cstdint>
#include <string>

#include "main/run.h"

void BootVirtualHdd();

// QEMU's command line: the disk as its second hard disk, booted from once.
std::string BootHddCommandLine(const TQemuVariant& variant, int32_t ram);
