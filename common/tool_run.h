#pragma once
// Running a tool in this console. The updater runs its tools with a routine
// of its own that sets the window mode.

#include <string>

// Runs the command line as a child in this console and working folder and
// waits for its end; the child's exit code. A tool that cannot be started
// raises an error nothing catches.
int RunAndWait(const std::string& commandLine);
