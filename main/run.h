#pragma once
// Running an image in QEMU: the run screen, and the RAM menu, host lines,
// memory check and QEMU run that the boot disk's run shares with it. The
// pure parts are in run_line.h; the kqemu tools in run_testing.h.

#include <cstdint>
#include <string>

#include "main/run_line.h"

void RunOs(const std::string& name, const std::string& version, const std::string& filename,
           const std::string& ostype, const std::string& vga, const std::string& other);

// The memory sizes in MB that both RAM menus offer, in their order.
constexpr int32_t kRamSizesMb[] = {128, 256, 384, 512, 1024};

// The stored memory size, or the RAM menu's answer; kNoValue when cancelled.
int32_t SelectRam();

// The " Host OS: " and " QEMU: " lines; sets Host64Bit first.
TQemuVariant ShowHostAndQemu();
// The " Ram for qemu: " line; false after its failure screen. freeMb turns
// the free physical memory and the free address space into the megabytes
// that the size is held against.
bool CheckRam(int32_t ram, int64_t (*freeMb)(uint64_t availPhys, uint64_t availVirtual));
// Runs QEMU and waits for it; then its error report, the kqemu unloader and
// the wait for Enter.
void RunQemuAndWait(const std::string& line, const std::string& errorFile);
