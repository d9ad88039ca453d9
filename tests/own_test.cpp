// The user's own entries in a root laid out by make-root.sh.
#include <gtest/gtest.h>

#include "tests/catalogue_fixture.h"
#include "tests/demo_root.h"

namespace {

class OwnProgramTest : public ::testing::Test {
 protected:
  DemoRoot demo_;
  const TempRoot& root_ = demo_.Root();
};

TEST_F(OwnProgramTest, TheDemoRootHasAnEmptyOwnCategory) {
  EXPECT_EQ(root_.Read("db/Own.ini"), "[main]\ncount=0\n");
  // The category Own, then back and out.
  auto r = demo_.Run("3\n0\n0\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto screens = ScreensOf(r.output);
  ASSERT_EQ(screens.size(), 4u) << r.output;
  EXPECT_NE(screens[1].find("\n  2) Demo\n  3) Own\n\n  4) Options\n"), std::string::npos)
      << screens[1];
  EXPECT_NE(screens[2].find("\n\n  0) Main Menu\n"), std::string::npos) << screens[2];
  EXPECT_EQ(screens[2].find("  1) "), std::string::npos) << screens[2];
}

TEST_F(OwnProgramTest, ARootLaidOutAgainKeepsTheUsersEntries) {
  const std::string mine = "[main]\ncount=1\n[1]\nname=Mine\nversion=2\nfilename=mine.iso\n";
  root_.Write("db/Own.ini", mine);
  demo_.LayOut();
  EXPECT_EQ(root_.Read("db/Own.ini"), mine);
  EXPECT_NE(root_.Read("db/db.ini").find("\n2=Own\n"), std::string::npos);
}

}  // namespace
