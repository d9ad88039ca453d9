// The POSIX shell stand-in: where a started program goes so that it never
// shares the terminal with this one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/folder_tree.h"
#include "common/shell_run.h"
#include "common/tool_run.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "tests/support/env_guard.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_child.h"

namespace fs = std::filesystem;

namespace {

// A stand-in for a desktop program: records its working folder and its
// arguments in $VT_RECORD.
void WriteRecorderScript(const std::string& path) {
  WriteFileText(path,
                "#!/bin/sh\n"
                "{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > \"$VT_RECORD.part\"\n"
                "/bin/mv \"$VT_RECORD.part\" \"$VT_RECORD\"\n");
  ::chmod(path.c_str(), 0755);
}

std::string ChildPath() { return NativePath(ChildFile()); }

// No desktop: the program waits for this one's end and then takes over
// its terminal, in its own working folder, with its parameters.
// p7zip writes a "\" of an archive's name into the name on disk. Read as a
// path, "..\victim.txt" in the tree named the file beside it, and the tree
// could never go.
TEST(DeleteTreePosix, NamesWithABackslashGoAsTheyAre) {
  TTempFolder tmp;
  const std::string dir = tmp.Path("temp");
  fs::create_directories(dir + "/a\\b");
  WriteFileText(dir + "/..\\victim.txt", "x");
  WriteFileText(dir + "/a\\b/c\\d.ini", "x");
  ::chmod((dir + "/a\\b/c\\d.ini").c_str(), 0444);
  ::chmod((dir + "/a\\b").c_str(), 0555);
  WriteFileText(tmp.Path("victim.txt"), "keep");
  std::string stuck;
  EXPECT_TRUE(DeleteTreeNaming(dir, true, stuck)) << stuck;
  EXPECT_FALSE(fs::exists(dir));
  EXPECT_EQ(ReadFileText(tmp.Path("victim.txt")), "keep");
}

TEST(ShellRunPosix, WithoutDesktopStartsAtProgramEnd) {
  TEnvGuard env;
  env.UnsetDesktop();
  TTempFolder tmp;
  const std::string folder = tmp.Path("work");
  fs::create_directories(folder);
  const std::string rec = tmp.Path("rec.txt"), out = tmp.Path("out.txt");
  const std::string params = "record " + rec + " a \\\"b c\\\" d\\e";
  const int code = ExecuteAndWait(Child() + " capture " + out + " shellrun " + ChildPath() +
                                      " " + folder + " \"" + params + "\"",
                                  false);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadFileText(out), "ShellRun 42\n");
  const std::vector<std::string> lines = ReadFileLines(rec);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(SameFolder(lines[0], folder)) << lines[0];
  EXPECT_EQ(lines[1], "a");
  EXPECT_EQ(lines[2], "b c");
  EXPECT_EQ(lines[3], "d/e");
}

// The started program takes the place of the one that started it: its
// parent is the outer child's parent, and its exit code is the one seen.
TEST(ShellRunPosix, TheStartAtProgramEndReplacesTheProgram) {
  TEnvGuard env;
  env.UnsetDesktop();
  TTempFolder tmp;
  const std::string script = tmp.Path("parent.exe"), rec = tmp.Path("parent.txt");
  const std::string out = tmp.Path("out.txt");
  WriteFileText(script, "#!/bin/sh\necho $PPID > '" + rec + "'\nexit 7\n");
  ::chmod(script.c_str(), 0755);
  const int code = ExecuteAndWait(
      Child() + " capture " + out + " shellrun " + script + " " + tmp.Folder() + " \"\"", false);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(ReadFileText(out), "ShellRun 42\n");
  EXPECT_EQ(ReadFileText(rec), std::to_string(::getpid()) + "\n");
}

// Two starts before the end: each is run in turn.
TEST(ShellRunPosix, SeveralDeferredStartsRunInOrder) {
  TEnvGuard env;
  env.UnsetDesktop();
  TTempFolder tmp;
  const std::string rec = tmp.Path("rec.txt"), out = tmp.Path("out.txt");
  // The outer child starts a second test child through the shell, which in
  // turn starts a recorder: both must run, one after the other.
  const std::string inner = "shellrun " + ChildPath() + " " + tmp.Folder() + " \\\"record " +
                            rec + " last\\\"";
  const int code = ExecuteAndWait(Child() + " capture " + out + " shellrun " + ChildPath() +
                                      " " + tmp.Folder() + " \"" + inner + "\"",
                                  false);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadFileText(out), "ShellRun 42\nShellRun 42\n");
  EXPECT_EQ(ReadFileLines(rec).size(), 2u);
}

TEST(ShellRunPosix, DesktopOpensATerminalWindowOfItsOwn) {
  TEnvGuard env;
  TTempFolder tmp;
  const std::string bin = tmp.Path("bin"), folder = tmp.Path("work"), rec = tmp.Path("rec.txt");
  fs::create_directories(bin);
  fs::create_directories(folder);
  WriteRecorderScript(bin + "/x-terminal-emulator");
  env.Set("DISPLAY", ":77");
  env.Set("PATH", bin);
  env.Set("VT_RECORD", rec);

  EXPECT_EQ(ShellRun(ChildPath(), "-c \"x y\"", folder), 42);
  ASSERT_TRUE(WaitForFile(rec));
  const std::vector<std::string> lines = ReadFileLines(rec);
  EXPECT_TRUE(SameFolder(lines.at(0), folder)) << lines.at(0);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
            (std::vector<std::string>{"-e", "/usr/bin/env", ChildPath(), "-c", "x y"}));
}

TEST(ShellRunPosix, WebAddressGoesToXdgOpen) {
  TEnvGuard env;
  TTempFolder tmp;
  const std::string bin = tmp.Path("bin"), rec = tmp.Path("rec.txt");
  fs::create_directories(bin);
  env.Set("PATH", bin);
  env.Set("VT_RECORD", rec);
  // Without xdg-open there is nothing to open it with.
  EXPECT_EQ(ShellStartFile("open", "http://127.0.0.1/vantorel?lng=en", "", ""), 31);

  WriteRecorderScript(bin + "/xdg-open");
  EXPECT_EQ(ShellStartFile("open", "https://127.0.0.1/vantorel?lng=en", "", ""), 42);
  ASSERT_TRUE(WaitForFile(rec));
  EXPECT_EQ(ReadFileLines(rec).at(1), "https://127.0.0.1/vantorel?lng=en");
}

TEST(ShellRunPosix, MissingFileOrFolderIsNotStarted) {
  TTempFolder tmp;
  EXPECT_EQ(ShellRun(tmp.Path("nothere.exe"), "", tmp.Folder()), 2);
  EXPECT_EQ(ShellRun(ChildPath(), "", tmp.Path("nofolder")), 3);
}

TEST(RunAndWaitPosix, ChildKilledBySignalGivesAFailureCode) {
  TTempFolder tmp;
  const std::string script = tmp.Path("killself.exe");
  WriteFileText(script, "#!/bin/sh\nkill -TERM $$\n");
  ::chmod(script.c_str(), 0755);
  EXPECT_EQ(RunAndWait(tmp.Path("killself")), 128 + 15);
}

// The file writer ignores the file-size signal; a tool keeps the default,
// so a tool's write past the limit still ends the tool as it would alone.
TEST(RunAndWaitPosix, ToolGetsTheDefaultFileSizeSignal) {
  TTempFolder tmp;
  ASSERT_TRUE(WriteWholeFile(tmp.Path("written.ini"), "x"));
  const std::string script = tmp.Path("fill.exe");
  WriteFileText(script, "#!/bin/sh\nulimit -f 1\nexec head -c 100000 /dev/zero > '" +
                            tmp.Path("big") + "'\n");
  ::chmod(script.c_str(), 0755);
  EXPECT_EQ(RunAndWait(tmp.Path("fill")), 128 + SIGXFSZ);
}

TEST(RunAndWaitPosix, ProgramThatIsNoProgramRaisesItsErrno) {
  TTempFolder tmp;
  WriteFileText(tmp.Path("plain.exe"), "not a program");
  const std::string line = tmp.Path("plain");
  try {
    RunAndWait(line);
    FAIL() << "no error raised";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Failed to execute " + line + " : 13");
  }
}

}  // namespace
