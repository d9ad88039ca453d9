#pragma once
// Starting a file through the shell.

#include <string>

// The highest of ShellRun's results that means not started.
constexpr int kShellErrorMax = 32;

// Starts the file through the shell with "runas" from Windows 6 on, else
// "open"; does not wait. Above kShellErrorMax means started.
int ShellRun(const std::string& file, const std::string& parameters,
             const std::string& folder);
