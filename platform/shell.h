#pragma once
// Starting a file through the shell (ShellExecuteA), and the Windows major
// version the shell verb depends on.

#include <string>

// Result codes of a shell start: above kShellStartedAbove means started.
constexpr int kShellStartedAbove = 32;
constexpr int kShellStarted = 42;
constexpr int kShellFileNotFound = 2;
constexpr int kShellPathNotFound = 3;
constexpr int kShellAccessDenied = 5;
constexpr int kShellNoAssociation = 31;

// ShellExecuteA with no owner window, shown normally (SW_SHOWNORMAL). Empty
// parameters or folder are passed as none. Does not wait for the program.
//
// POSIX: "open" and "runas" do the same. A web address (http:// or
// https://) and a file that is no program go to xdg-open where there is
// one. A program gets its parameters split as Windows splits them, every
// "\" made "/", and the working folder. So that two programs never read one
// terminal, it opens in a terminal window of its own when a desktop session
// offers one (DISPLAY or WAYLAND_DISPLAY set, and x-terminal-emulator or
// xterm present); otherwise it runs in this terminal once this program's
// main block has ended (RunProgram then runs it in this program's place).
int ShellStartFile(const std::string& verb, const std::string& file,
                   const std::string& parameters, const std::string& folder);

// Whether a web address has something to open it: always on Windows; on
// POSIX where there is xdg-open.
bool ShellOpensWebAddresses();

// The Windows major version, taken from the system once at start-up
// (GetVersionExA); 10 on POSIX.
unsigned WindowsMajorVersion();

// What ShellStartFile and WindowsMajorVersion hand their work to: the
// host's start and the version taken at start-up, unless a test has put
// others in their place.
struct TShellHost {
  int (*Start)(const std::string& verb, const std::string& file,
               const std::string& parameters, const std::string& folder);
  unsigned MajorVersion;
};

// Makes host the one used from now on; returns the one used before.
TShellHost SetShellHost(const TShellHost& host);
