#pragma once
// Starting programs on POSIX, shared by the process and shell stand-ins.

#include <sys/types.h>

#include <string>
#include <vector>

struct TChildStart {
  std::string Program;            // path handed to execv
  std::vector<std::string> Args;  // argv, argv[0] included
  std::string Folder;             // working folder; empty keeps ours
  // A detached child has its own session, no terminal and no parent that
  // waits for it.
  bool Detached = false;
  // The child's standard output, made anew; empty keeps ours.
  std::string OutputFile{};
};

// Starts the child. An exec that fails is seen here, in the caller: the
// result is false and errorNumber the errno of the failed step.
bool StartChild(const TChildStart& start, pid_t& pid, int& errorNumber);

// Runs the start's program in place of this process, which ends with it.
// Returns only when that failed: false, with the errno of the failed step.
bool ReplaceProcess(const TChildStart& start, int& errorNumber);

// Ctrl+C reaches every program in the terminal's foreground group. While
// one of these lives, this process ignores SIGINT, so that Ctrl+C ends only
// the child it waits for; a child started meanwhile gets back what this
// process had (the default, unless it was started with SIGINT ignored).
class TInterruptLeftToChild {
 public:
  TInterruptLeftToChild();
  ~TInterruptLeftToChild();
  TInterruptLeftToChild(const TInterruptLeftToChild&) = delete;
  TInterruptLeftToChild& operator=(const TInterruptLeftToChild&) = delete;

 private:
  bool held_ = false;  // false in one made while another lives
};

// Waits for the child; its exit code, 128 + signal when it was killed, -1
// when the wait failed (kWaitFailed).
int WaitChild(pid_t pid);
// Does not wait: true, with the code as WaitChild gives it, once the child
// has ended.
bool ChildEnded(pid_t pid, int& exitCode);

// A regular file this process may execute (IsRegularFile asks for no
// mode bits), the path taken as it is.
bool IsExecutableFile(const std::string& path);

// The first directory of PATH that holds an executable of that name, joined
// with the name; empty when there is none.
std::string FindInPath(const std::string& name);
