#include "platform/process.h"

#include <unistd.h>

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
}  // namespace

int ExecuteAndWait(const std::string& commandLine, bool /*showWindow*/) {
  const std::vector<std::string> parts = SplitCommandLine(commandLine);
  TChildStart start;
  start.Program = parts.empty() ? "" : ResolveProgram(parts[0]);
  start.Args.push_back(start.Program);
  for (size_t i = 1; i < parts.size(); ++i) start.Args.push_back(NativePath(parts[i]));
  pid_t pid = -1;
  int err = 0;
  if (!StartChild(start, pid, err))
    RaiseError("Failed to execute " + commandLine + " : " + std::to_string(err));
  return WaitChild(pid);
}
