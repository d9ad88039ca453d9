#include "platform/spawn_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {
// What SIGINT was before a TInterruptLeftToChild set it aside.
struct sigaction heldInterrupt;
bool interruptHeld = false;

std::vector<char*> ArgvOf(const TChildStart& start) {
  std::vector<char*> argv;
  for (const std::string& a : start.Args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

[[noreturn]] void ReportAndEnd(int reportFd, int err) {
  ssize_t n;
  do { n = ::write(reportFd, &err, sizeof err); } while (n < 0 && errno == EINTR);
  ::_exit(127);
}

bool RedirectOutput(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return false;
  const bool ok = ::dup2(fd, 1) == 1;
  ::close(fd);
  return ok;
}

// The start's working folder and program in this process; returns only
// when that failed, with the errno.
int ExecStart(const TChildStart& start) {
  // The console ignores a closed pipe, the file writer the file-size limit;
  // a started program gets the defaults.
  ::signal(SIGPIPE, SIG_DFL);
  ::signal(SIGXFSZ, SIG_DFL);
  if (interruptHeld) ::signal(SIGINT, heldInterrupt.sa_handler == SIG_IGN ? SIG_IGN : SIG_DFL);
  std::vector<char*> argv = ArgvOf(start);
  if (!start.OutputFile.empty() && !RedirectOutput(start.OutputFile)) return errno;
  if (!start.Folder.empty() && ::chdir(start.Folder.c_str()) != 0) return errno;
  ::execv(start.Program.c_str(), argv.data());
  return errno;
}

// Runs in the forked child: what failed is reported through the pipe, whose
// write end closes by itself when the exec succeeds.
[[noreturn]] void BecomeChild(const TChildStart& start, int reportFd) {
  if (start.Detached) {
    ::setsid();
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
      if (null > 2) ::close(null);
    }
  }
  ReportAndEnd(reportFd, ExecStart(start));
}

// Reads the child's report: true when it wrote an error number.
bool ReadReport(int fd, int& errorNumber) {
  int err = 0;
  ssize_t n;
  do { n = ::read(fd, &err, sizeof err); } while (n < 0 && errno == EINTR);
  if (n != static_cast<ssize_t>(sizeof err)) return false;
  errorNumber = err;
  return true;
}

void FlushOutput() {
  std::cout.flush();
  std::fflush(nullptr);
}
}  // namespace

bool StartChild(const TChildStart& start, pid_t& pid, int& errorNumber) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) { errorNumber = errno; return false; }
  FlushOutput();
  pid = ::fork();
  if (pid < 0) {
    errorNumber = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    ::close(fds[0]);
    // A detached child leaves a grandchild behind and ends at once, so no
    // one has to wait for the started program.
    if (start.Detached) {
      pid_t grandchild = ::fork();
      if (grandchild < 0) ReportAndEnd(fds[1], errno);
      if (grandchild > 0) ::_exit(0);
    }
    BecomeChild(start, fds[1]);
  }
  ::close(fds[1]);
  const bool failed = ReadReport(fds[0], errorNumber);
  ::close(fds[0]);
  if (start.Detached || failed) WaitChild(pid);
  return !failed;
}

namespace {
int CodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}
}  // namespace

TInterruptLeftToChild::TInterruptLeftToChild() {
  if (interruptHeld) return;
  struct sigaction ignore;
  ::memset(&ignore, 0, sizeof ignore);
  ignore.sa_handler = SIG_IGN;
  held_ = interruptHeld = ::sigaction(SIGINT, &ignore, &heldInterrupt) == 0;
}

TInterruptLeftToChild::~TInterruptLeftToChild() {
  if (!held_) return;
  ::sigaction(SIGINT, &heldInterrupt, nullptr);
  interruptHeld = false;
}

bool ReplaceProcess(const TChildStart& start, int& errorNumber) {
  FlushOutput();
  errorNumber = ExecStart(start);
  return false;
}

int WaitChild(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return CodeOf(status);
}

bool ChildEnded(pid_t pid, int& exitCode) {
  int status = 0;
  pid_t r;
  do { r = ::waitpid(pid, &status, WNOHANG); } while (r < 0 && errno == EINTR);
  if (r == 0) return false;
  exitCode = r < 0 ? -1 : CodeOf(status);
  return true;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

std::string FindInPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path || name.empty()) return "";
  std::string dirs = path;
  size_t from = 0;
  while (from <= dirs.size()) {
    size_t to = dirs.find(':', from);
    if (to == std::string::npos) to = dirs.size();
    std::string dir = dirs.substr(from, to - from);
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    from = to + 1;
  }
  return "";
}
