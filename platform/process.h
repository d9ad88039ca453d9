#pragma once
// Child processes as the programs run their tools: one command line, the
// caller's console, working folder, environment and inheritable handles,
// no pipes, waited for without a time limit unless limits are given.

#include <cstdint>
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
//
// A wait that fails gives kWaitFailed. A tool has ended well only with 0:
// Windows' exit codes are unsigned, so one that is negative as an int
// (0xC000013A, ended by Ctrl+C) is a failure too.
//
// While the child runs, Ctrl+C at the console ends the child alone and this
// program goes on; on POSIX the terminal's settings are then as they were
// before the child started.
int ExecuteAndWait(const std::string& commandLine, bool showWindow);

constexpr int kWaitFailed = -1;

// What a child may take before it is ended: a request to a server must end
// whatever the server does.
struct TChildLimits {
  // Seconds from the start; 0 for none.
  int Seconds = 0;
  // The child is ended once this file holds more than MaxBytes; "" for none.
  std::string WatchedFile;
  int64_t MaxBytes = 0;
  // The child's standard output goes into this file, made anew; "" keeps
  // the console.
  std::string OutputFile;
};

// The exit code of a child ended by its limits (a killed child's on POSIX).
constexpr int kChildEnded = 137;

// As ExecuteAndWait, and the child is ended (TerminateProcess, SIGKILL) once
// it passes a limit; only the child itself, not what it started in turn.
// An output file that cannot be made raises as a child that cannot be
// created does.
int ExecuteWithLimits(const std::string& commandLine, bool showWindow,
                      const TChildLimits& limits);

// True once the child has run past the limits' time or its watched file
// past their size. Both twins poll it while they wait.
bool PastLimits(const TChildLimits& limits, int64_t elapsedMilliseconds);

// Called first by both programs. POSIX: SIGCHLD back to its default, as a
// program started with it ignored has its children reaped unseen, and every
// wait for one fails. Nothing to do on Windows.
void ResetChildSignal();

// A variable of this program's environment, which what it starts from now
// on inherits (through the shell too); an empty value removes it.
void SetEnvironmentValue(const std::string& name, const std::string& value);
// "" when the variable is not set.
std::string EnvironmentValue(const std::string& name);
