#pragma once
// Child processes as the programs run their tools: one command line, the
// caller's console, working folder, environment and inheritable handles,
// no pipes, waited for without a time limit.

#include <string>

// Runs commandLine exactly as given (Windows takes the program from its
// first part and adds ".exe" to a name without extension) and returns the
// child's exit code. showWindow asks for the child's window to be shown
// (SW_SHOW); false gives no show-window instruction.
// A child that cannot be created raises
// "Failed to execute <commandLine> : <system error number>".
//
// POSIX: the line is split as Windows splits it, every "\" in every part
// becomes "/", a program named without a folder is looked for beside this
// program, in the working folder, then along PATH; the error number is errno.
// A child killed by a signal gives 128 + the signal number.
int ExecuteAndWait(const std::string& commandLine, bool showWindow);
