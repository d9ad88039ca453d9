// A child with limits, as the updater runs its requests to the server: the
// test child sleeps or writes without end, and is ended at its limit.

#include <gtest/gtest.h>

#include "platform/filesystem.h"
#include "platform/process.h"
#include "platform/runerror.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_child.h"

namespace {

TChildLimits Within(int seconds) {
  TChildLimits limits;
  limits.Seconds = seconds;
  return limits;
}

TEST(ExecuteWithLimits, ASleepingChildIsEndedAtItsTimeLimit) {
  // Ten minutes of sleep: only the limit brings the call back.
  EXPECT_EQ(ExecuteWithLimits(Child() + " sleep 600", true, Within(1)), kChildEnded);
}

TEST(ExecuteWithLimits, AChildWithinItsLimitsGivesItsOwnExitCode) {
  for (int code : {0, 3})
    EXPECT_EQ(ExecuteWithLimits(Child() + " exit " + std::to_string(code), true, Within(60)),
              code);
  TTempFolder tmp;
  TChildLimits limits;
  limits.WatchedFile = tmp.Path("never.txt");
  limits.MaxBytes = 0;
  EXPECT_EQ(ExecuteWithLimits(Child() + " exit 5", false, limits), 5);
}

TEST(ExecuteWithLimits, AChildIsEndedOnceItsFilePassesTheSize) {
  TTempFolder tmp;
  TChildLimits limits;
  limits.WatchedFile = tmp.Path("endless.dat");
  limits.MaxBytes = 64 * 1024;
  EXPECT_EQ(ExecuteWithLimits(Child() + " fill " + limits.WatchedFile, true, limits),
            kChildEnded);
  const int64_t size = FileSizeOf(limits.WatchedFile);
  EXPECT_GT(size, limits.MaxBytes);
  // Ended while it wrote, not when a disk filled up.
  EXPECT_LT(size, int64_t{1} << 30);
}

TEST(ExecuteWithLimits, OutputGoesIntoTheNamedFile) {
  TTempFolder tmp;
  TChildLimits limits = Within(60);
  limits.OutputFile = tmp.Path("out.txt");
  WriteFileText(limits.OutputFile, "old contents, longer than the new\n");
  EXPECT_EQ(ExecuteWithLimits(Child() + " say listed", false, limits), 0);
  EXPECT_EQ(ReadFileLines(limits.OutputFile), std::vector<std::string>{"listed"});
}

TEST(ExecuteWithLimits, AnOutputFileThatCannotBeMadeRaises) {
  TTempFolder tmp;
  TChildLimits limits;
  limits.OutputFile = tmp.Path("missing\\out.txt");
  const std::string line = Child() + " say x";
  try {
    ExecuteWithLimits(line, false, limits);
    FAIL() << "no error raised";
  } catch (const EUnhandledError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Failed to execute " + line + " : ", 0), 0u)
        << e.what();
  }
}

}  // namespace
