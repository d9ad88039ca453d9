// The Windows shell start: the program really starts, with its parameters
// and working folder, and is not waited for.
#include <gtest/gtest.h>

#include "main/system.h"
#include "platform/shell.h"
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

TEST(IsWow64Win32, AgreesWithTheBuild) {
  // Under WOW64 only a 32-bit build; a 64-bit one is never.
  if (sizeof(void*) >= 8) {
    EXPECT_FALSE(TOSInfo::IsWow64());
  }
  EXPECT_EQ(IsHost64Bit(), sizeof(void*) >= 8 || TOSInfo::IsWow64());
}

}  // namespace
