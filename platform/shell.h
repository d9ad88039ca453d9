#pragma once
// Starting a file through the shell (ShellExecuteA), and the Windows major
// version the shell verb depends on.

#include <string>

// Result codes of a shell start: above 32 means started.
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
// xterm present); otherwise it takes over this terminal when this program
// ends (see RunDeferredShellStarts).
int ShellStartFile(const std::string& verb, const std::string& file,
                   const std::string& parameters, const std::string& folder);

// The verb of the last ShellStartFile call, for tests.
std::string LastShellVerb();

// POSIX: runs the programs whose start had to wait for this program's end,
// in the order they were started; the last one replaces this process, so
// it owns the terminal and its exit code is the program's. Returns when
// there was none or the last could not be started. RunProgram calls it
// last. Nothing to do on Windows.
void RunDeferredShellStarts();

// The Windows major version, taken from the system once at start-up
// (GetVersionExA); 10 on POSIX.
unsigned WindowsMajorVersion();
void SetWindowsMajorVersionForTests(unsigned major);

// The host side of the calls above (shell_win32.cpp / shell_posix.cpp).
int HostShellStart(const std::string& verb, const std::string& file,
                   const std::string& parameters, const std::string& folder);
unsigned HostWindowsMajorVersion();
