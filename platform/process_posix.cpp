#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/cmdline.h"
#include "platform/filesystem.h"
#include "platform/runerror.h"
#include "platform/spawn_posix.h"

namespace {
std::string FolderOf(const std::string& path) {
  const size_t sep = path.rfind('/');
  return sep == std::string::npos ? "." : path.substr(0, sep);
}

// A bare program name is looked for where Windows looks: beside this
// program, in the working folder, then along the search path. In the first
// two a file is taken by its name alone, whatever its mode bits.
std::string ResolveProgram(const std::string& part) {
  const std::string program = NativePath(ProgramWithExtension(part));
  if (program.empty() || program.find('/') != std::string::npos) return program;
  const std::string beside = FolderOf(NativePath(ExeName())) + "/" + program;
  if (IsRegularFile(beside)) return beside;
  if (IsRegularFile(program)) return "./" + program;
  const std::string found = FindInPath(program);
  return found.empty() ? program : found;
}

bool SameMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

// A tool ended by a signal leaves the terminal as it had set it (QEMU's
// serial line: raw and non-blocking); the program takes it back as it was
// before the tool started, so that its next prompt reads as before.
class TTerminalKept {
 public:
  TTerminalKept() : flags_(::fcntl(0, F_GETFL)), terminal_(::tcgetattr(0, &mode_) == 0) {}
  ~TTerminalKept() {
    if (flags_ != -1 && ::fcntl(0, F_GETFL) != flags_) ::fcntl(0, F_SETFL, flags_);
    termios now;
    if (terminal_ && ::tcgetattr(0, &now) == 0 && !SameMode(now, mode_))
      ::tcsetattr(0, TCSANOW, &mode_);
  }
  TTerminalKept(const TTerminalKept&) = delete;
  TTerminalKept& operator=(const TTerminalKept&) = delete;

 private:
  int flags_;
  termios mode_;
  bool terminal_;
};

int WaitWithin(pid_t pid, const TChildLimits& limits) {
  if (limits.Seconds <= 0 && limits.WatchedFile.empty()) return WaitChild(pid);
  const auto started = std::chrono::steady_clock::now();
  int code = 0;
  while (!ChildEnded(pid, code)) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    if (PastLimits(limits, elapsed.count())) {
      ::kill(pid, SIGKILL);
      WaitChild(pid);
      return kChildEnded;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return code;
}
}  // namespace

int ExecuteAndWait(const std::string& commandLine, bool showWindow) {
  return ExecuteWithLimits(commandLine, showWindow, TChildLimits());
}

int ExecuteWithLimits(const std::string& commandLine, bool /*showWindow*/,
                      const TChildLimits& limits) {
  const std::vector<std::string> parts = SplitCommandLine(commandLine);
  TChildStart start;
  start.OutputFile = NativePath(limits.OutputFile);
  start.Program = parts.empty() ? "" : ResolveProgram(parts[0]);
  start.Args.push_back(start.Program);
  for (size_t i = 1; i < parts.size(); ++i) start.Args.push_back(NativePath(parts[i]));
  pid_t pid = -1;
  int err = 0;
  const TTerminalKept terminal;
  const TInterruptLeftToChild interrupt;
  if (!StartChild(start, pid, err))
    RaiseError("Failed to execute " + commandLine + " : " + std::to_string(err));
  return WaitWithin(pid, limits);
}

void ResetChildSignal() { ::signal(SIGCHLD, SIG_DFL); }

void SetEnvironmentValue(const std::string& name, const std::string& value) {
  if (value.empty()) ::unsetenv(name.c_str());
  else ::setenv(name.c_str(), value.c_str(), 1);
}

std::string EnvironmentValue(const std::string& name) {
  const char* v = ::getenv(name.c_str());
  return v ? v : "";
}
