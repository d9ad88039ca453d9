// The Windows shell start: the program really starts, with its parameters
// and working folder, and is not waited for.
#include <gtest/gtest.h>

#include "common/folder_tree.h"
#include "common/host64.h"
#include "common/quoting.h"
#include "common/shell_run.h"
#include "common/tool_run.h"
#include "platform/shell.h"
#include "tests/support/code_page.h"
#include "tests/support/file_text.h"
#include "tests/support/shell_recorder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_child.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;


namespace {

TEST(ShellRunWin32, StartedProgramGetsParametersAndFolder) {
  TShellRecorder shell;
  shell.SetMajorVersion(5);
  TTempFolder tmp;
  const std::string rec = tmp.Path("rec.txt");
  const int result = ShellRun(ChildFile(), "record " + rec + " a \"b c\"", tmp.Folder());
  EXPECT_GT(result, 32);
  EXPECT_EQ(shell.LastVerb(), "open");
  ASSERT_TRUE(WaitForFile(rec));
  const std::vector<std::string> lines = ReadFileLines(rec);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(SameFolder(lines[0], tmp.Folder())) << lines[0];
  EXPECT_EQ(lines[1], "a");
  EXPECT_EQ(lines[2], "b c");
}

// Under 932 an argument that ends in 表 (95 5C) reaches the program whole:
// the second byte of a character is no backslash before the closing quote.
TEST(QuotedArgumentWin32, ADoubleByteCharacterAtTheEndReadsBackWhole) {
  if (HostCodePage() != 932) GTEST_SKIP() << "not under code page 932";
  TTempFolder tmp;
  const std::string rec = tmp.Path("rec.txt");
  const std::string arg = "my images\\\x95\x5c";
  ASSERT_EQ(RunAndWait(Child() + " record " + rec + " " + QuotedArgument(arg) + " -boot"), 0);
  const std::vector<std::string> lines = ReadFileLines(rec);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], arg);
  EXPECT_EQ(lines[2], "-boot");
}

TEST(IsWow64Win32, AgreesWithTheBuild) {
  // Under WOW64 only a 32-bit build; a 64-bit one is never.
  if (sizeof(void*) >= 8) {
    EXPECT_FALSE(TOSInfo::IsWow64());
  }
  EXPECT_EQ(IsHost64Bit(), sizeof(void*) >= 8 || TOSInfo::IsWow64());
}

// Names that the ANSI code page (1252 as Wine sets it up by default)
// cannot hold: the ANSI listing gives the fullwidth solidus back as "/",
// which turned one file of the tree into a path to a file outside it, and
// the Cyrillic name as "?", which names none. Each goes as it is; nothing
// outside the tree does.
TEST(DeleteTreeWin32, NamesTheCodePageCannotHoldGoAsTheyAreAndNothingOutside) {
  TTempFolder tmp;
  const fs::path outer = fs::u8path(tmp.Folder());
  const std::string victim = tmp.Path("victim.txt");
  WriteFileText(victim, "the user's");
  const fs::path tree = outer / "temp";
  for (const char* name : {u8"x\uFF0F..\uFF0F..\uFF0Fvictim.txt", u8"\u041B\u0438\u043D.ini",
                           u8"sub\u00A0\u0101/deep/\u0416.ini"}) {
    fs::create_directories((tree / fs::u8path(name)).parent_path());
    std::ofstream(tree / fs::u8path(name)) << "x";
  }
  fs::create_directories(tree / fs::u8path(u8"\u05D0"));
  bool inexact = false;
  for (const TExactEntry& e : ListFolder(ExactPath(tmp.Path("temp"))))
    if (!e.Path.Exact) inexact = true;
  EXPECT_TRUE(inexact);
  EXPECT_TRUE(DeleteTree(tmp.Path("temp")));
  EXPECT_FALSE(fs::exists(tree));
  EXPECT_EQ(ReadFileText(victim), "the user's");
}

}  // namespace
