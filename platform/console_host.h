#pragma once
// What console.cpp and the host's console (console_win32.cpp /
// console_posix.cpp) share; nothing outside the platform calls these.

#include <string>

#include "platform/console.h"

TConsoleDevice& HostConsole();

// One line of standard input without its line end; false when input has
// ended before any character of it.
bool ReadStdinLine(std::string& line);
