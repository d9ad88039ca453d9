// The seam of the shell start: what a test puts in the host's place gets
// the starts and gives the version, and the host's come back after it.
#include "platform/shell.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/shell_recorder.h"

namespace {

std::vector<std::string> started;

int StandIn(const std::string& verb, const std::string& file, const std::string& /*parameters*/,
            const std::string& /*folder*/) {
  started.push_back(verb + " " + file);
  return 77;
}

TEST(ShellHost, StartsAndVersionGoWhereSetAndComeBack) {
  const unsigned hostVersion = WindowsMajorVersion();
  started.clear();
  const TShellHost host = SetShellHost({StandIn, 3});
  EXPECT_EQ(WindowsMajorVersion(), 3u);
  {
    TShellRecorder outer;
    EXPECT_EQ(WindowsMajorVersion(), 3u);
    outer.SetMajorVersion(7);
    EXPECT_EQ(WindowsMajorVersion(), 7u);
    EXPECT_EQ(ShellStartFile("runas", "a.exe", "", ""), 77);
    EXPECT_EQ(outer.LastVerb(), "runas");
    {
      TShellRecorder inner;
      EXPECT_EQ(inner.LastVerb(), "");
      inner.SetMajorVersion(5);
      EXPECT_EQ(ShellStartFile("open", "b.exe", "", ""), 77);
      EXPECT_EQ(inner.LastVerb(), "open");
    }
    EXPECT_EQ(outer.LastVerb(), "open");
    EXPECT_EQ(WindowsMajorVersion(), 7u);
  }
  EXPECT_EQ(WindowsMajorVersion(), 3u);
  EXPECT_EQ(ShellStartFile("open", "c.exe", "", ""), 77);
  EXPECT_EQ(started, (std::vector<std::string>{"runas a.exe", "open b.exe", "open c.exe"}));
  EXPECT_EQ(SetShellHost(host).Start, StandIn);
  EXPECT_EQ(WindowsMajorVersion(), hostVersion);
}

}  // namespace
