// The Windows shell start: the program really starts, with its parameters
// and working folder, and is not waited for.
#include <gtest/gtest.h>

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

}  // namespace
