#pragma once
// The host side of the shell start (shell_win32.cpp / shell_posix.cpp), for
// shell.cpp and RunProgram only.

#include <string>

int HostShellStart(const std::string& verb, const std::string& file,
                   const std::string& parameters, const std::string& folder);
unsigned HostWindowsMajorVersion();

// POSIX: runs the programs whose start had to wait for this program's end,
// in the order they were started, so that each has the terminal to itself:
// each waited for in turn, and with inPlace the last one in place of this
// program, whose exit code is then that program's (this program's own when
// it cannot be started). RunProgram calls it last. Nothing to do on Windows.
void RunDeferredShellStarts(bool inPlace);
