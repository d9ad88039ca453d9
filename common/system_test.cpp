/*
 * Tests the shared system helpers against real processes and folders: the kept update marker,
 * running a child and reading back its exit code, quoting tool paths and arguments (checked by
 * splitting them again with SplitArguments), deleting folder trees with links and read-only
 * entries, the shell verb choice, the memory figures and the 64-bit host test. Process tests start
 * the test child with a command word such as exit, record, capture or run, then inspect the files
 * it leaves. Tests that touch files each work in a TTempFolder of their own.
 */
#include "common/folder_tree.h"
#include "common/host64.h"
#include "common/kept_marker.h"
#include "common/memory_status.h"
#include "common/quoting.h"
#include "common/shell_run.h"
#include "common/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/cmdline.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "platform/runerror.h"
#include "platform/shell.h"
#include "tests/support/env_guard.h"
#include "tests/support/file_text.h"
#include "tests/support/shell_recorder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_child.h"


namespace fs = std::filesystem;

namespace {

// --- The kept update marker ----------------------------------------------

TEST(KeptMarker, NamedOnlyUntilTheNextTryDeletesIt) {
  TEnvGuard env("VANTOREL_KEPT_MARKER", nullptr);
  EXPECT_FALSE(IsKeptMarker("needupdate"));
  // Noting a name with true makes only that name kept; a different name such as needclean stays
  // unkept.
  NoteKeptMarker("needupdate", true);
  EXPECT_TRUE(IsKeptMarker("needupdate"));
  EXPECT_FALSE(IsKeptMarker("needclean"));
  // Noting it with false forgets it again, as after the next try has deleted the marker.
  NoteKeptMarker("needupdate", false);
  EXPECT_FALSE(IsKeptMarker("needupdate"));
}

// --- RunAndWait -----------------------------------------------------------

TEST(RunAndWait, ReturnsTheChildsExitCode) {
  // 200 checks that a code above 127 comes back as it is.
  for (int code : {0, 1, 3, 200})
    EXPECT_EQ(RunAndWait(Child() + " exit " + std::to_string(code)), code) << code;
}

// The updater's variant asks for the child's window to be shown.
TEST(ExecuteAndWait, ShowWindowRunsTheChildAlike) {
  // True asks for a shown window; zero and non-zero exit codes must still pass through unchanged.
  EXPECT_EQ(ExecuteAndWait(Child() + " exit 4", true), 4);
  EXPECT_EQ(ExecuteAndWait(Child() + " exit 0", true), 0);
}

TEST(RunAndWait, ChildGetsItsArgumentsAndOurWorkingFolder) {
  TTempFolder tmp;
  const std::string rec = tmp.Path("rec.txt");
  // The child records its working folder and then one line per argument, so the file should hold
  // five lines: the folder plus a, b c, d"e and the backslash argument.
  ASSERT_EQ(RunAndWait(Child() + " record " + rec + " a \"b c\" d\\\"e x\\y"), 0);
#ifdef _WIN32
  const std::string backslashArg = "x\\y";
#else
  const std::string backslashArg = "x/y";  // every "\" of an argument becomes "/"
#endif
  const std::vector<std::string> lines = ReadFileLines(rec);
  ASSERT_EQ(lines.size(), 5u);
  // The child was given no folder of its own, so it must report this test's current folder.
  EXPECT_TRUE(SameFolder(lines[0], fs::current_path().string())) << lines[0];
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
            (std::vector<std::string>{"a", "b c", "d\"e", backslashArg}));
}

TEST(RunAndWait, MissingProgramRaisesWithLineAndErrorNumber) {
  TTempFolder tmp;
  // Arguments are included so the message is shown to carry the whole command line, not only the
  // program.
  const std::string line = tmp.Path("nothere") + " -x 1";
  try {
    RunAndWait(line);
    FAIL() << "no error raised";
  } catch (const EUnhandledError& e) {
    // 2 is the file-not-found error number on both POSIX and Windows.
    EXPECT_EQ(std::string(e.what()), "Failed to execute " + line + " : 2");
  }
}

// The error is left to RunProgram: a built program that runs a missing
// tool ends with the report and exit code 217, and writes nothing after it.
TEST(RunAndWait, MissingProgramEndsTheProgramWith217) {
  TTempFolder tmp;
  const std::string out = tmp.Path("out.txt");
  const std::string tool = tmp.Path("tools");
  // The outer child runs the tool itself and captures its own output in out.txt, so the report it
  // prints before ending can be read here.
  const int code = RunAndWait(Child() + " capture " + out + " run " + tool + " -q");
  EXPECT_EQ(code, 217);
  const std::string text = ReadFileText(out);
  const std::string message = "Failed to execute " + tool + " -q : 2";
  EXPECT_NE(text.find(message), std::string::npos) << text;
  // No "exit code" text means the child stopped at the report instead of going on to print the
  // tool's result.
  EXPECT_EQ(text.find("exit code"), std::string::npos) << text;
}

TEST(RunAndWait, RootWithABlankRunsItsTool) {
  TTempFolder tmp;
  const std::string root = tmp.Path("my root") + "\\";
  fs::create_directories(fs::path(tmp.Path("my root")) / "qemu1");
  fs::copy_file(NativePath(ChildFile()), fs::path(tmp.Path("my root")) / "qemu1" / "qemu.exe");
  // ToolCommand quotes the path because of the blank in "my root", so the whole path is taken as
  // the program.
  EXPECT_EQ(RunAndWait(ToolCommand(root + "qemu1\\qemu") + " exit 7"), 7);
}

TEST(ToolCommand, QuotesOnlyAPathWithABlank) {
  EXPECT_EQ(ToolCommand("C:\\vantorel\\qemu1\\qemu"), "C:\\vantorel\\qemu1\\qemu");
  EXPECT_EQ(ToolCommand("C:\\my root\\qemu1\\qemu"), "\"C:\\my root\\qemu1\\qemu\"");
  // An empty path holds no blank, so it comes back empty and unquoted.
  EXPECT_EQ(ToolCommand(""), "");
}

TEST(QuotedArgument, ReadsBackAsExactlyThatArgument) {
  // None of these holds a blank, tab or quote, so each comes back unchanged, a trailing backslash
  // included.
  for (const char* plain : {"images\\demo.iso", "images\\temp\\", "-cabc"})
    EXPECT_EQ(QuotedArgument(plain), plain);
  // Each of these needs quotes; the empty argument needs them too, or it would vanish from the
  // line. For example, a\"b c has one backslash before a quote, which becomes 2*1+1 = 3
  // backslashes and then the escaped quote.
  for (const char* arg : {"my images\\temp\\", "images\\my os.iso", "a\tb", "", "a\"b",
                          "a\\\"b c", "\\\\x y\\\\", "\"", " -x"}) {
    const std::string quoted = QuotedArgument(arg);
    // Split on its own, the quoted form must give exactly one argument, equal to the input.
    EXPECT_EQ(SplitArguments(quoted), std::vector<std::string>{arg}) << quoted;
    // Neighbours are added so that a doubled trailing backslash cannot eat the closing quote and
    // join -boot to the argument.
    EXPECT_EQ(SplitArguments("-hda " + quoted + " -boot"),
              (std::vector<std::string>{"-hda", arg, "-boot"}))
        << quoted;
  }
}

// --- DeleteTree -----------------------------------------------------------

// The entries of a folder without "." and "..", in the file system's order.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const TDirEntry& e : ListFolder(folder))
    if (e.Name != "." && e.Name != "..") names.push_back(e.Name);
  return names;
}

void MakeReadOnly(const std::string& path) {
  // Takes away the write bit for owner, group and others and leaves the other bits alone.
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

// A folder with files and a subfolder with files of its own.
void FillTree(const std::string& dir) {
  fs::create_directories(dir);
  // Three files at the top, plus sub holding one file and sub/deeper holding another: a tree two
  // levels deep.
  for (const char* f : {"a.txt", "b.img", "c"}) WriteFileText(dir + "/" + f, "x");
  fs::create_directories(dir + "/sub/deeper");
  WriteFileText(dir + "/sub/one.txt", "x");
  WriteFileText(dir + "/sub/deeper/two.txt", "x");
}

TEST(DeleteTree, RemovesEverythingAndTheFolder) {
  TTempFolder tmp;
  const std::string dir = tmp.Path("temp");
  FillTree(dir);
  EXPECT_TRUE(DeleteTree(dir));
  EXPECT_FALSE(fs::exists(dir));
}

TEST(DeleteTree, TrailingBackslashActsAsThePlainPath) {
  TTempFolder tmp;
  const std::string dir = tmp.Path("temp");
  FillTree(dir);
  // A trailing backslash must not change which folder goes.
  EXPECT_TRUE(DeleteTree(dir + "\\"));
  EXPECT_FALSE(fs::exists(dir));
}

TEST(DeleteTree, LinkedFolderGoesAsALinkAndWhatItNamesStays) {
  TTempFolder tmp;
  const std::string outside = tmp.Path("outside");
  FillTree(outside);
  const std::string dir = tmp.Path("temp");
  fs::create_directories(dir);
  std::error_code ec;
  fs::create_directory_symlink(outside, dir + "/link", ec);
  // Where folder links cannot be made, the test is skipped rather than failed.
  if (ec) GTEST_SKIP() << "no folder links here";
  EXPECT_TRUE(DeleteTree(dir));
  EXPECT_FALSE(fs::exists(dir));
  // The link went with the tree, but the deepest file it pointed to is untouched.
  EXPECT_TRUE(fs::exists(outside + "/sub/deeper/two.txt"));
}

// As the start-up finds "temp" when the user made it a link: with and
// without the trailing backslash it is given.
TEST(DeleteTree, TreeWhoseTopIsALinkGoesAsALink) {
  // Each pass takes a fresh temp folder, since the first pass removes the link.
  for (const char* end : {"", "\\"}) {
    TTempFolder tmp;
    const std::string outside = tmp.Path("outside");
    FillTree(outside);
    const std::string dir = tmp.Path("temp");
    std::error_code ec;
    fs::create_directory_symlink(outside, dir, ec);
    if (ec) GTEST_SKIP() << "no folder links here";
    EXPECT_TRUE(DeleteTree(dir + end)) << end;
    // symlink_status checks the link itself; exists alone would follow the link to the outside
    // folder, which is still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir))) << end;
    // Four entries, a.txt, b.img, c and sub, all remain in the outside folder.
    EXPECT_EQ(Names(outside).size(), 4u) << end;
    EXPECT_TRUE(fs::exists(outside + "/sub/deeper/two.txt")) << end;
  }
}

TEST(DeleteTree, MissingFolderIsFalse) {
  TTempFolder tmp;
  // With nothing to delete, DeleteTree reports false.
  EXPECT_FALSE(DeleteTree(tmp.Path("nothere")));
}

TEST(DeleteTree, AnEmptyFolderGoes) {
  TTempFolder tmp;
  const std::string empty = tmp.Path("empty");
  fs::create_directories(empty);
  EXPECT_TRUE(DeleteTree(empty));
  EXPECT_FALSE(fs::exists(empty));
}

// Only a folder is deleted, given with or without its trailing backslash;
// a file of the name stays.
TEST(DeleteTree, IfThereTakesOnlyAFolder) {
  enum TWhat { kTree, kFile, kNothing };
  const struct {
    TWhat what;
    const char* end;
  } cases[] = {{kTree, ""}, {kTree, "\\"}, {kFile, ""}, {kNothing, ""}};
  for (const auto& c : cases) {
    TTempFolder tmp;
    const std::string dir = tmp.Path("temp");
    if (c.what == kTree) FillTree(dir);
    if (c.what == kFile) WriteFileText(dir, "x");
    // No result to check here; only what is left on disk counts.
    DeleteTreeIfThere(dir + c.end);
    // Only the file case leaves anything named temp behind.
    EXPECT_EQ(fs::exists(dir), c.what == kFile) << c.what << c.end;
  }
}

// Whichever place the read-only file takes in the listing, the entries
// before it go, it and the entries after it stay, and so does the folder.
TEST(DeleteTree, ReadOnlyFileStopsTheWalk) {
  const char* files[] = {"f1", "f2", "f3", "f4", "f5", "f6"};
  // Six files plus sub make seven entries, and every position in the listing is tried as the
  // read-only one.
  for (size_t victim = 0; victim < 7; ++victim) {
    TTempFolder tmp;
    const std::string dir = tmp.Path("temp");
    fs::create_directories(dir + "/sub");
    WriteFileText(dir + "/sub/inner", "x");
    for (const char* f : files) WriteFileText(dir + "/" + f, "x");
    const std::vector<std::string> order = Names(dir);
    ASSERT_EQ(order.size(), 7u);
    if (order[victim] == "sub") continue;  // a folder cannot be made to fail this way
    MakeReadOnly(dir + "/" + order[victim]);

    // The walk follows listing order. For victim 2, order[0] and order[1] go, and the five entries
    // from order[2] on stay.
    EXPECT_FALSE(DeleteTree(dir)) << order[victim];
    EXPECT_EQ(Names(dir), std::vector<std::string>(order.begin() + victim, order.end()))
        << "read-only: " << order[victim];
  }
}

TEST(DeleteTree, ReadOnlyFileInASubfolderStopsTheParentToo) {
  TTempFolder tmp;
  const std::string dir = tmp.Path("temp");
  fs::create_directories(dir + "/sub");
  WriteFileText(dir + "/sub/locked", "x");
  WriteFileText(dir + "/sub/other", "x");
  for (const char* f : {"f1", "f2", "f3"}) WriteFileText(dir + "/" + f, "x");
  MakeReadOnly(dir + "/sub/locked");
  const std::vector<std::string> order = Names(dir);
  // The position of sub in the listing: its locked file stops the whole walk, so sub and every
  // entry after it stay.
  const size_t sub = std::find(order.begin(), order.end(), "sub") - order.begin();

  EXPECT_FALSE(DeleteTree(dir));
  EXPECT_EQ(Names(dir), std::vector<std::string>(order.begin() + sub, order.end()));
  EXPECT_TRUE(fs::exists(dir + "/sub/locked"));
}

// What stops the walk is named; made writable first, it goes too.
TEST(DeleteTree, NamingNamesTheEntryThatStaysAndMakeWritableGoesPast) {
  TTempFolder tmp;
  const std::string dir = tmp.Path("temp");
  fs::create_directories(dir + "/sub");
  WriteFileText(dir + "/sub/locked", "x");
  MakeReadOnly(dir + "/sub/locked");
  std::string stuck;
  // False leaves read-only entries as they are; stuck receives the path of the entry that stopped
  // the walk.
  EXPECT_FALSE(DeleteTreeNaming(dir, false, stuck));
  // The path is built from the given folder with backslash separators.
  EXPECT_EQ(stuck, dir + "\\sub\\locked");
  EXPECT_TRUE(fs::exists(dir + "/sub/locked"));
  // True makes entries writable first, so the locked file goes too; the trailing backslash is
  // accepted here as well.
  EXPECT_TRUE(DeleteTreeNaming(dir + "\\", true, stuck));
  EXPECT_FALSE(fs::exists(dir));
  EXPECT_FALSE(DeleteTreeNaming(dir, false, stuck));
  // Once the folder is gone, stuck names the folder itself.
  EXPECT_EQ(stuck, dir);
}

// --- ShellRun -------------------------------------------------------------

TEST(ShellRunTest, VerbFollowsTheWindowsMajorVersion) {
  TTempFolder tmp;
  // The recorder supplies the major version and records the verb handed to the shell.
  TShellRecorder shell;
  // 6 is where runas begins; 4 and 5 still use open.
  const std::pair<unsigned, const char*> cases[] = {
      {4, "open"}, {5, "open"}, {6, "runas"}, {10, "runas"}};
  for (const auto& c : cases) {
    shell.SetMajorVersion(c.first);
    // A missing file: nothing starts, and the shell's result comes back as it is.
    EXPECT_LE(ShellRun(tmp.Path("nothere.exe"), "", tmp.Folder()), 32) << c.first;
    EXPECT_EQ(shell.LastVerb(), c.second) << c.first;
  }
}

TEST(WindowsMajorVersion, IsTakenFromTheSystem) {
#ifdef _WIN32
  EXPECT_GE(WindowsMajorVersion(), 5u);
#else
  // Off Windows the version is always reported as 10.
  EXPECT_EQ(WindowsMajorVersion(), 10u);
#endif
}

// --- Memory status and 64-bit test ----------------------------------------

TEST(GetMemoryStatus, FiguresArePlausible) {
  TMemoryStatusEx st;
  // The 0xAB fill means a field that GetMemoryStatus leaves unset cannot pass the checks by being
  // zero.
  std::memset(&st, 0xAB, sizeof st);
  GetMemoryStatus(st);
  // The call must set dwLength to 64, the structure's size.
  EXPECT_EQ(st.dwLength, 64u);
  EXPECT_LE(st.dwMemoryLoad, 100u);
  // More than 16 MiB of physical memory.
  EXPECT_GT(st.ullTotalPhys, uint64_t{16} << 20);
  EXPECT_GT(st.ullAvailPhys, 0u);
  EXPECT_LE(st.ullAvailPhys, st.ullTotalPhys);
  // The page file figure must be at least half the physical memory.
  EXPECT_GE(st.ullTotalPageFile, st.ullTotalPhys / 2);
  EXPECT_LE(st.ullAvailPageFile, st.ullTotalPageFile);
  EXPECT_GT(st.ullAvailVirtual, uint64_t{16} << 20);
  EXPECT_LE(st.ullAvailVirtual, st.ullTotalVirtual);
  if (sizeof(void*) >= 8) {
    // On a 64-bit build the virtual address space exceeds 4 GiB.
    EXPECT_GT(st.ullTotalVirtual, uint64_t{4} << 30);
  }
  // The extended figure always comes back as zero.
  EXPECT_EQ(st.ullAvailExtendedVirtual, 0u);
  // The callers work with signed 64-bit figures.
  EXPECT_GT(static_cast<int64_t>(st.ullAvailPhys), 0);
  EXPECT_GT(static_cast<int64_t>(st.ullAvailVirtual), 0);
}

TEST(IsHost64Bit, A64BitBuildIsOnA64BitHost) {
  // A 32-bit build could run on either kind of host, so only a 64-bit build can check the answer.
  if (sizeof(void*) < 8) GTEST_SKIP() << "32-bit build";
  EXPECT_TRUE(IsHost64Bit());
  // A 64-bit program never runs under WOW64.
  EXPECT_FALSE(TOSInfo::IsWow64());
}

}  // namespace
