// The POSIX shell stand-in: where a started program goes so that it never
// shares the terminal with this one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "main/system.h"
#include "main/system_testing.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "platform/shell.h"

using systest::Child;
using systest::ReadLines;
using systest::TempFolder;

namespace fs = std::filesystem;

namespace {

// Saves and restores the environment variables a test changes.
class EnvGuard {
 public:
  explicit EnvGuard(std::vector<std::string> names) : names_(std::move(names)) {
    for (const std::string& n : names_) {
      const char* v = std::getenv(n.c_str());
      saved_.push_back(v ? std::make_pair(true, std::string(v)) : std::make_pair(false, std::string()));
    }
  }
  ~EnvGuard() {
    for (size_t i = 0; i < names_.size(); ++i) {
      if (saved_[i].first) ::setenv(names_[i].c_str(), saved_[i].second.c_str(), 1);
      else ::unsetenv(names_[i].c_str());
    }
  }

 private:
  std::vector<std::string> names_;
  std::vector<std::pair<bool, std::string>> saved_;
};

// A stand-in for a desktop program: records its working folder and its
// arguments in $VT_RECORD.
void WriteRecorderScript(const std::string& path) {
  systest::WriteFile(path,
                     "#!/bin/sh\n"
                     "{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > \"$VT_RECORD.part\"\n"
                     "/bin/mv \"$VT_RECORD.part\" \"$VT_RECORD\"\n");
  ::chmod(path.c_str(), 0755);
}

std::string ChildPath() { return NativePath(systest::ChildFile()); }

// No desktop: the program waits for this one's end and then takes over
// its terminal, in its own working folder, with its parameters. The outer
// child's process is the one that runs the started program.
TEST(ShellRunPosix, WithoutDesktopStartsAtProgramEnd) {
  EnvGuard env({"DISPLAY", "WAYLAND_DISPLAY"});
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  TempFolder tmp;
  const std::string folder = tmp / "work";
  fs::create_directories(folder);
  const std::string rec = tmp / "rec.txt", out = tmp / "out.txt";
  const std::string params = "record " + rec + " a \\\"b c\\\" d\\e";
  const int code = ExecuteAndWait(Child() + " capture " + out + " shellrun " + ChildPath() +
                                      " " + folder + " \"" + params + "\"",
                                  false);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(systest::ReadFile(out), "ShellRun 42\n");
  const std::vector<std::string> lines = ReadLines(rec);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(systest::SameFolder(lines[0], folder)) << lines[0];
  EXPECT_EQ(lines[1], "a");
  EXPECT_EQ(lines[2], "b c");
  EXPECT_EQ(lines[3], "d/e");
}

// Two starts before the end: each is run and waited for in turn.
TEST(ShellRunPosix, SeveralDeferredStartsRunInOrder) {
  EnvGuard env({"DISPLAY", "WAYLAND_DISPLAY"});
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  TempFolder tmp;
  const std::string rec = tmp / "rec.txt", out = tmp / "out.txt";
  // The outer child starts a second test child through the shell, which in
  // turn starts a recorder: both must run, one after the other.
  const std::string inner = "shellrun " + ChildPath() + " " + tmp.Path() + " \\\"record " +
                            rec + " last\\\"";
  const int code = ExecuteAndWait(Child() + " capture " + out + " shellrun " + ChildPath() +
                                      " " + tmp.Path() + " \"" + inner + "\"",
                                  false);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(systest::ReadFile(out), "ShellRun 42\nShellRun 42\n");
  EXPECT_EQ(ReadLines(rec).size(), 2u);
}

TEST(ShellRunPosix, DesktopOpensATerminalWindowOfItsOwn) {
  EnvGuard env({"DISPLAY", "WAYLAND_DISPLAY", "PATH", "VT_RECORD"});
  TempFolder tmp;
  const std::string bin = tmp / "bin", folder = tmp / "work", rec = tmp / "rec.txt";
  fs::create_directories(bin);
  fs::create_directories(folder);
  WriteRecorderScript(bin + "/x-terminal-emulator");
  ::setenv("DISPLAY", ":77", 1);
  ::setenv("PATH", bin.c_str(), 1);
  ::setenv("VT_RECORD", rec.c_str(), 1);

  EXPECT_EQ(ShellRun(ChildPath(), "-c \"x y\"", folder), 42);
  ASSERT_TRUE(systest::WaitForFile(rec));
  const std::vector<std::string> lines = ReadLines(rec);
  EXPECT_TRUE(systest::SameFolder(lines.at(0), folder)) << lines.at(0);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
            (std::vector<std::string>{"-e", "/usr/bin/env", ChildPath(), "-c", "x y"}));
}

TEST(ShellRunPosix, WebAddressGoesToXdgOpen) {
  EnvGuard env({"PATH", "VT_RECORD"});
  TempFolder tmp;
  const std::string bin = tmp / "bin", rec = tmp / "rec.txt";
  fs::create_directories(bin);
  ::setenv("PATH", bin.c_str(), 1);
  ::setenv("VT_RECORD", rec.c_str(), 1);
  // Without xdg-open there is nothing to open it with.
  EXPECT_EQ(ShellStartFile("open", "http://127.0.0.1/vantorel?lng=en", "", ""), 31);

  WriteRecorderScript(bin + "/xdg-open");
  EXPECT_EQ(ShellStartFile("open", "https://127.0.0.1/vantorel?lng=en", "", ""), 42);
  ASSERT_TRUE(systest::WaitForFile(rec));
  EXPECT_EQ(ReadLines(rec).at(1), "https://127.0.0.1/vantorel?lng=en");
}

TEST(ShellRunPosix, MissingFileOrFolderIsNotStarted) {
  TempFolder tmp;
  EXPECT_EQ(ShellRun(tmp / "nothere.exe", "", tmp.Path()), 2);
  EXPECT_EQ(ShellRun(ChildPath(), "", tmp / "nofolder"), 3);
}

TEST(RunAndWaitPosix, ChildKilledBySignalGivesAFailureCode) {
  TempFolder tmp;
  const std::string script = tmp / "killself.exe";
  systest::WriteFile(script, "#!/bin/sh\nkill -TERM $$\n");
  ::chmod(script.c_str(), 0755);
  EXPECT_EQ(RunAndWait(tmp / "killself", 1), 128 + 15);
}

TEST(RunAndWaitPosix, ProgramThatIsNoProgramRaisesItsErrno) {
  TempFolder tmp;
  systest::WriteFile(tmp / "plain.exe", "not a program");
  const std::string line = tmp / "plain";
  try {
    RunAndWait(line, 1);
    FAIL() << "no error raised";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Failed to execute " + line + " : 13");
  }
}

}  // namespace
