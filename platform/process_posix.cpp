#include "platform/process.h"

#include <signal.h>
#include <unistd.h>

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
  if (!StartChild(start, pid, err))
    RaiseError("Failed to execute " + commandLine + " : " + std::to_string(err));
  return WaitWithin(pid, limits);
}

void SetEnvironmentValue(const std::string& name, const std::string& value) {
  if (value.empty()) ::unsetenv(name.c_str());
  else ::setenv(name.c_str(), value.c_str(), 1);
}

std::string EnvironmentValue(const std::string& name) {
  const char* v = ::getenv(name.c_str());
  return v ? v : "";
}
