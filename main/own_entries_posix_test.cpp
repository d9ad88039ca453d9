#include "main/own_entries.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>

#include "platform/filesystem.h"
#include "tests/support/own_root.h"

namespace {

using OwnEntriesCrashTest = OwnFileTest;

// The process is killed at the first write that would make a file larger
// than the file it started with: a crash in the middle of the call.
void CrashAtFirstGrowth(const std::string& path, void (*change)()) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) std::_Exit(3);
  rlimit limit{static_cast<rlim_t>(st.st_size), static_cast<rlim_t>(st.st_size)};
  // The writer ignores the signal from its first write on: a write before
  // the default is set, or a test run alone would not crash.
  if (!WriteWholeFile(path + ".first", "")) std::_Exit(5);
  ::signal(SIGXFSZ, SIG_DFL);
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(4);
  change();
  std::_Exit(0);
}

TEST_F(OwnEntriesCrashTest, ACrashInTheMiddleLeavesTheOldFileWhole) {
  // Removing the small entry 1 makes the file larger overall (two versions
  // are written out), but only after entry 2 has left its section.
  const std::string before =
      "[main]\ncount=3\n[1]\nname=a\n"
      "[2]\nname=Second\nfilename=s.iso\n[3]\nname=Third\nfilename=t.iso\n";
  struct Case {
    const char* what;
    void (*change)();
  } cases[] = {
      {"remove", [] { RemoveOwnEntry(1); }},
      {"append", [] { AppendOwnEntry({"Fourth", "4", "http://f", "f.iso", "cdrom", "std"}); }},
      {"edit", [] { ReplaceOwnEntry(1, {"a", "1", "http://a", "a.iso", "cdrom", "std"}); }},
  };
  const std::string path = root_.Path("db/Own.ini");
  for (const auto& c : cases) {
    WriteOwn(before);
    EXPECT_EXIT(CrashAtFirstGrowth(path, c.change), ::testing::KilledBySignal(SIGXFSZ), "")
        << c.what;
    EXPECT_EQ(Own(), before) << c.what;
  }
}

}  // namespace
