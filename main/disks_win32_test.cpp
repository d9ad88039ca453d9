// The set-aside of an old disk on Windows' file system: a folder or a
// read-only file in the way, and a disk put back. The root has no qemu-img,
// so a creation that ran it would end in the error that ends the program.
#include "main/disks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "main/settings.h"
#include "tests/support/console_memory.h"
#include "tests/support/standin_root.h"

namespace {

namespace fs = std::filesystem;

class SetAsideWin32 : public ::testing::Test {
 protected:
  SetAsideWin32() : console_(200, 400), scope_(console_), cwd_(root_.Dir()) {
    console_.KeepScreens();
  }
  std::string Screen() const { return console_.Text(); }
  // All three write bits are removed, so nobody can write to the file and a rename or delete over
  // it fails.
  static void MakeReadOnly(const std::string& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }

  // Declared first because members start in declaration order, and cwd_ needs root_.Dir() in the
  // constructor.
  TStandInRoot root_;
  TMemoryConsole console_;
  TScopedMemoryConsole scope_;
  TScopedWorkingFolder cwd_;
};

// Each case builds its own root and working folder, so one case's read-only file cannot reach the
// next. The expected screen names the path that blocked the set-aside: the .old~ entry for the
// first two cases and the disk itself for the third.
TEST_F(SetAsideWin32, WhatKeepsTheOldDiskInPlaceIsNamedAndNothingIsCreated) {
  const struct {
    const char* what;
    const char* named;
  } cases[] = {{"folder", "images\\hdd\\hdb.img.old~"},
               {"read-only aside", "images\\hdd\\hdb.img.old~"},
               {"read-only disk", "images\\hdd\\hdb.img"}};
  for (const auto& c : cases) {
    TStandInRoot root;
    TScopedWorkingFolder cwd(root.Dir());
    root.Write("images/hdd/hdb.img", "old disk");
    const std::string what = c.what;
    if (what == "folder") root.Write("images/hdd/hdb.img.old~/x", "x");
    if (what == "read-only aside") {
      root.Write("images/hdd/hdb.img.old~", "other");
      MakeReadOnly(root.Path("images/hdd/hdb.img.old~"));
    }
    if (what == "read-only disk") MakeReadOnly(root.Path("images/hdd/hdb.img"));
    // The size and two empty lines are queued. InputLeft of zero afterwards shows the prompt
    // really waited for each Enter.
    console_.AddInput({"2G", "", ""});
    EXPECT_FALSE(CreateHdd("hdb.img")) << c.what;
    EXPECT_NE(Screen().find(std::string("  ^^   Delete file ") + c.named +
                            " manually and press <Enter>\n\n *ERROR* - HDD was NOT created!\n"
                            " The old HDD was kept.\n"),
              std::string::npos)
        << c.what << "\n" << Screen();
    // The old content is unchanged, so nothing replaced the disk.
    EXPECT_EQ(root.Read("images/hdd/hdb.img"), "old disk") << c.what;
    EXPECT_EQ(console_.InputLeft(), 0u) << c.what;
  }
}

// "10" is a number alone and so means bytes, below 1 MB. It is refused, and the old disk stays as
// it was, which shows the size is judged before any set-aside.
TEST_F(SetAsideWin32, ASizeInBytesIsRefusedBeforeTheOldDiskIsTouched) {
  root_.Write("images/hdd/hdb.img", "old disk");
  console_.AddInput({"10", ""});
  EXPECT_FALSE(CreateHdd("hdb.img"));
  EXPECT_NE(Screen().find("\n *ERROR* - HDD was NOT created!\n The size 10 is below 1 MB (a number "
                          "alone is bytes); for example 10M.\n The old HDD was kept.\n"),
            std::string::npos)
      << Screen();
  EXPECT_EQ(root_.Read("images/hdd/hdb.img"), "old disk");
}

// There are three steps. A lone set-aside goes back and its .old~ name is gone. A second one, met
// by a present disk, leaves both files as they were. A folder under the set-aside name is not
// moved, so no disk appears.
TEST_F(SetAsideWin32, OnlyAPlainFileGoesBackAndOnlyWhereNoDiskIs) {
  root_.Write("images/hdd/hdb.img.old~", "old disk");
  EXPECT_TRUE(PutBackSetAsideHdd("hdb.img"));
  EXPECT_EQ(root_.Read("images/hdd/hdb.img"), "old disk");
  EXPECT_FALSE(root_.Exists("images/hdd/hdb.img.old~"));

  root_.Write("images/hdd/hdb.img.old~", "older disk");
  EXPECT_FALSE(PutBackSetAsideHdd("hdb.img"));
  EXPECT_EQ(root_.Read("images/hdd/hdb.img"), "old disk");
  EXPECT_EQ(root_.Read("images/hdd/hdb.img.old~"), "older disk");

  root_.Write("images/hdd/hdd-x.img.old~/x", "x");
  EXPECT_FALSE(PutBackSetAsideHdd("hdd-x.img"));
  EXPECT_FALSE(root_.Exists("images/hdd/hdd-x.img"));
}

}  // namespace
