// Output that cannot be written: a closed pipe ends either program with the
// run-time's report and exit code 217, not by a signal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/catalogue_fixture.h"
#include "tests/tools_fixture.h"

namespace {

// Runs the program with its output on a pipe nobody reads any more and its
// error output in a file; the exit code, or 128 + the signal that ended it.
int RunIntoClosedPipe(const TTempRoot& root, const std::string& program,
                      const std::string& errorFile) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  ::close(out[0]);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The test runner ignores the signal; the program gets the default.
    ::signal(SIGPIPE, SIG_DFL);
    const int in = ::open("/dev/null", O_RDONLY);
    const int err = ::open(root.Path(errorFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out[1], 1);
    ::dup2(err, 2);
    if (::chdir(root.Dir().c_str()) != 0) ::_exit(126);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ClosedOutput, EndsEitherProgramWithTheReportAnd217) {
  TTempRoot root;
  root.InstallVantorel();
  root.InstallUpdater();
  InstallToolFiles(root);
  root.Write("db/db.ini", CatalogueIndex({"Linux"}));
  for (const char* program : {"vantorel.exe", "updater/updater.exe"}) {
    EXPECT_EQ(RunIntoClosedPipe(root, root.Path(program), "err.txt"), 217) << program;
    EXPECT_EQ(root.Read("err.txt"), "\nAn unhandled error occurred: Console write failed\n")
        << program;
  }
}

}  // namespace
