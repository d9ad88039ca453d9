#pragma once
// Starting a file through the shell.

#include <string>

// Starts the file through the shell with "runas" from Windows 6 on, else
// "open"; does not wait. Above kShellStartedAbove means started.
int ShellRun(const std::string& file, const std::string& parameters,
             const std::string& folder);
