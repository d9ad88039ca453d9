#pragma once
// Running an image in QEMU: the run screen, the RAM menu, the kqemu tools
// and QEMU's error output. The pure parts are in run_line.h.

#include <cstdint>
#include <string>

#include "main/run_line.h"

// Set from IsHost64Bit at every run, before the QEMU build is chosen.
extern bool Host64Bit;

void RunOs(const std::string& name, const std::string& version, const std::string& filename,
           const std::string& ostype, const std::string& vga, const std::string& other);

// The stored memory size, or the RAM menu's answer; kNone when cancelled.
int32_t SelectRam();

// Ends the line begun with " QEMU: " and loads kqemu where the row uses it.
TQemuVariant ChooseQemuVariant();
void StartKqemu();
void StopKqemu();
// Shows the lines of QEMU's error output when the file holds any.
void ReportErrorFile(const std::string& errorFile);
