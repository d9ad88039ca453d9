/*
 * Forks a child with standard input on one pipe and standard output and error sharing another,
 * then enters workDir and execs the program. The parent writes all the input and closes the pipe
 * to end it, then reads output with poll until end of file or the deadline, which kills the child.
 */
#include "tests/support/program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

void TTempRoot::Install(const std::string& builtProgram, const std::string& relative) const {
  fs::path target(Path(relative));
  fs::create_directories(target.parent_path());
  fs::copy_file(builtProgram, target, fs::copy_options::overwrite_existing);
}

void TTempRoot::InstallVantorel() const { Install(VANTOREL_EXE, "vantorel.exe"); }
void TTempRoot::InstallUpdater() const { Install(UPDATER_EXE, "updater/updater.exe"); }

TProgramResult RunWithInput(const std::string& program, const std::vector<std::string>& args,
                           const std::string& workDir, const std::string& input,
                           int timeoutSeconds) {
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    ::close(in[0]); ::close(in[1]); ::close(out[0]); ::close(out[1]);
    // Exit code 126 marks a working folder that could not be entered; 127 below marks a program
    // that could not be started.
    if (::chdir(workDir.c_str()) != 0) ::_exit(126);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  // The input is small; a pipe takes it whole before the child reads.
  signal(SIGPIPE, SIG_IGN);
  if (!input.empty()) {
    ssize_t ignored = ::write(in[1], input.data(), input.size());
    (void)ignored;
  }
  ::close(in[1]);

  TProgramResult result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  char buf[4096];
  bool killed = false;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      ::kill(pid, SIGKILL);
      killed = true;
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    // A poll that times out or fails loops back, so the deadline check above does the killing.
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    ssize_t n = ::read(out[0], buf, sizeof buf);
    // End of file comes only once every holder of the write end has closed it, including processes
    // the child left running.
    if (n <= 0) break;
    result.Output.append(buf, static_cast<size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // ExitCode stays -1 when the child was killed or ended by a signal.
  if (!killed && WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
  return result;
}

// Unlike ReadFileLines, a CR before the LF is kept; "a\nb\n" gives two lines, with no empty third.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  std::string line;
  while (std::getline(s, line)) lines.push_back(line);
  return lines;
}

int CountOf(const std::string& text, const std::string& needle) {
  int n = 0;
  // Searching again from p + 1 counts overlaps: "aa" occurs twice in "aaa".
  for (size_t p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
  return n;
}
