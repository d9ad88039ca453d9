#pragma once
// The routines between the program's screens and the system: running a
// tool, deleting a folder tree, starting a file through the shell, the
// memory status and the 64-bit test. The updater links them as well, and
// runs its tools with a routine of its own that sets the window mode.

#include <string>

#include "platform/sysinfo.h"

// Runs the command line as a child in this console and working folder and
// waits for its end; the child's exit code. A tool that cannot be started
// raises an error nothing catches.
int RunAndWait(const std::string& commandLine);

// Deletes the folder's entries depth first, then the folder; stops at the
// first deletion that fails and leaves the rest. A read-only file counts
// as a failure. True when everything, the folder included, went.
bool DeleteTree(const std::string& folder);
// DeleteTree when the folder (a trailing separator aside) is there.
void DeleteTreeIfThere(const std::string& folder);

// Starts the file through the shell with "runas" from Windows 6 on, else
// "open"; does not wait. Above kShellStartedAbove means started.
int ShellRun(const std::string& file, const std::string& parameters,
             const std::string& folder);

void GetMemoryStatus(TMemoryStatusEx& status);

class TOSInfo {
 public:
  TOSInfo() = delete;
  // Whether this program runs under WOW64. A failing test raises
  // "Bad process handle".
  static bool IsWow64();
};

// True on a 64-bit host. A 64-bit build is one without asking.
bool IsHost64Bit();

// The program path for the start of a tool's command line: in double
// quotes when it holds a blank, so that Windows does not take a shorter
// path for the program.
std::string ToolCommand(const std::string& programPath);

// One argument of a command line as a Windows program reads it back: as it
// is when it holds no blank, tab or double quote, otherwise in double quotes
// with the backslashes before a quote, and at the end, doubled.
std::string QuotedArgument(const std::string& argument);
