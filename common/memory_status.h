#pragma once
// The memory status, on every Windows the program runs on.

#include "platform/sysinfo.h"

void GetMemoryStatus(TMemoryStatusEx& status);
