#include "platform/shell.h"
#include "platform/shell_host.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <strings.h>
#include <vector>

#include "platform/cmdline.h"
#include "platform/filesystem.h"
#include "platform/spawn_posix.h"

namespace {
std::vector<TChildStart> deferred;

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  const size_t n = std::string(prefix).size();
  return s.size() >= n && ::strncasecmp(s.c_str(), prefix, n) == 0;
}

bool IsWebAddress(const std::string& file) {
  return StartsWithNoCase(file, "http://") || StartsWithNoCase(file, "https://");
}

bool HasDesktop() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

std::string DesktopTerminal() {
  if (!HasDesktop()) return "";
  std::string term = FindInPath("x-terminal-emulator");
  return term.empty() ? FindInPath("xterm") : term;
}

int ShellErrorOf(int err) {
  if (err == ENOENT || err == ENOTDIR) return kShellFileNotFound;
  if (err == EACCES || err == EPERM) return kShellAccessDenied;
  return kShellNoAssociation;
}

int StartDetached(TChildStart start) {
  start.Detached = true;
  pid_t pid = -1;
  int err = 0;
  return StartChild(start, pid, err) ? kShellStarted : ShellErrorOf(err);
}

int OpenWithDesktop(const std::string& target, const std::string& folder) {
  const std::string opener = FindInPath("xdg-open");
  if (opener.empty()) return kShellNoAssociation;
  return StartDetached(TChildStart{opener, {opener, target}, folder});
}

std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) return path;
  return std::string(buf) + "/" + path;
}

// A relative file is looked for in the working folder first, as the shell
// does, then in ours. The result is absolute: the program starts in its
// working folder.
std::string LocateFile(const std::string& file, const std::string& folder) {
  const std::string path = NativePath(file);
  if (path.empty()) return "";
  if (!folder.empty() && path[0] != '/') {
    const std::string inFolder = Absolute(folder) + "/" + path;
    if (::access(inFolder.c_str(), F_OK) == 0) return inFolder;
  }
  return ::access(path.c_str(), F_OK) == 0 ? Absolute(path) : "";
}

TChildStart ProgramStart(const std::string& program, const std::string& parameters,
                         const std::string& folder) {
  TChildStart start{program, {program}, folder};
  for (const std::string& a : SplitArguments(parameters)) start.Args.push_back(NativePath(a));
  return start;
}

int StartProgram(TChildStart start) {
  const std::string term = DesktopTerminal();
  if (term.empty()) {
    deferred.push_back(start);
    return kShellStarted;
  }
  // Some terminals read one word after -e as a shell command line, which
  // would split a path with a blank; through env it is always a program.
  start.Args.insert(start.Args.begin(), {term, "-e", "/usr/bin/env"});
  start.Program = term;
  return StartDetached(start);
}
}  // namespace

int HostShellStart(const std::string& verb, const std::string& file,
                   const std::string& parameters, const std::string& folder) {
  if (verb != "open" && verb != "runas") return kShellNoAssociation;
  if (IsWebAddress(file)) return OpenWithDesktop(file, "");
  const std::string dir = NativePath(folder);
  if (!dir.empty() && !DirectoryExists(dir)) return kShellPathNotFound;
  const std::string path = LocateFile(file, dir);
  if (path.empty()) return kShellFileNotFound;
  if (!IsExecutableFile(path)) return OpenWithDesktop(path, dir);
  return StartProgram(ProgramStart(path, parameters, dir));
}

// Each start runs in turn with the terminal to itself while this program,
// its work done, only waits. The last one replaces this program, so that a
// chain of programs that start each other does not nest.
void RunDeferredShellStarts(bool inPlace) {
  std::vector<TChildStart> starts;
  starts.swap(deferred);
  for (size_t i = 0; i < starts.size(); ++i) {
    pid_t pid = -1;
    int err = 0;
    if (inPlace && i + 1 == starts.size()) ReplaceProcess(starts[i], err);
    else if (StartChild(starts[i], pid, err)) WaitChild(pid);
  }
}

bool ShellOpensWebAddresses() { return !FindInPath("xdg-open").empty(); }

unsigned HostWindowsMajorVersion() { return 10; }
