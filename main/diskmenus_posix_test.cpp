// The disk menus: the choice of a disk and the action on it, in a root with
// a catalogue that is also the working folder.
#include "main/diskmenus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "main/settings.h"
#include "tests/support/console_memory.h"
#include "tests/support/standin_root.h"

namespace {


// A category of `count` entries "OS<i> <i>.0" with image os<i>.iso, and
// `old` previous versions "Old<j> 0.<j>" with image old<j>.iso.
std::string Category(int count, int old) {
  // The [main] section always carries both counts, so old=0 writes old_count=0.
  std::string s = "[main]\ncount=" + std::to_string(count) + "\nold_count=" +
                  std::to_string(old) + "\n";
  for (int i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    // Entry i appears as "OS<i> <i>.0" and names image os<i>.iso, whose disk is hdd-os<i>.img.
    s += "[" + n + "]\nname=OS" + n + "\nversion=" + n + ".0\nfilename=os" + n + ".iso\n";
  }
  for (int j = 1; j <= old; ++j) {
    const std::string n = std::to_string(j);
    s += "[old" + n + "]\nname=Old" + n + "\nversion=0." + n + "\nfilename=old" + n + ".iso\n";
  }
  return s;
}

class DiskMenuTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: root_, console_, scope_, cwd_. So the console exists
  // before its scope, and the working folder is set only once the root exists.
  DiskMenuTest() : console_(200, 400), scope_(console_), cwd_(root_.Dir()) {
    console_.KeepScreens();
    DbDir = "db";
    // Linux is category 1 and Own is 2.
    Use({"Linux", "Own"});
  }
  // Empties the shared category globals so later tests start without these names.
  ~DiskMenuTest() override { Use({}); }

  void Use(const std::vector<std::string>& names) {
    Categories = {};
    // Names start at index 1, so Categories[0] stays empty and the count equals the number of
    // names.
    CategoryCount = static_cast<int32_t>(names.size());
    for (size_t i = 0; i < names.size(); ++i) Categories[i + 1] = names[i];
  }
  std::vector<std::string> Rows() const { return console_.Rows(); }
  // The screen that holds the text, last one first.
  std::string ScreenWith(const std::string& text) const {
    // Searches from the newest screen, so a later screen with the same text wins; an empty string
    // means no screen held it.
    const auto screens = AllScreens(console_);
    for (auto s = screens.rbegin(); s != screens.rend(); ++s)
      if (s->find(text) != std::string::npos) return *s;
    return "";
  }

  TStandInRoot root_;
  TMemoryConsole console_;
  TScopedMemoryConsole scope_;
  TScopedWorkingFolder cwd_;
};

TEST_F(DiskMenuTest, EntriesAndPreviousVersionsAreNumberedThrough) {
  root_.Write("db/Linux.ini", Category(3, 2));
  root_.Write("db/Own.ini", Category(2, 0));
  // 8 is past the seven entries and is refused with a wrong-choice line; 0 then leaves.
  console_.AddInput({"8", "0"});
  OsHddMenu();
  // Numbers run on across categories and older versions: Linux's older versions are 4 and 5, and
  // Own starts at 6. Own has old_count=0, so no old-versions heading is printed for it.
  const std::vector<std::string> list = {
      "                  HDD SETUP",
      "",
      " Choose OS:",
      "",
      "---------Linux-------------",
      "  1) OS1 1.0",
      "  2) OS2 2.0",
      "  3) OS3 3.0",
      "------Linux(old ver.)-------",
      "  4) Old1 0.1",
      "  5) Old2 0.2",
      "---------Own-------------",
      "  6) OS1 1.0",
      "  7) OS2 2.0",
      "  0) Go to Options Menu",
      "",
      " > 0",
  };
  auto rows = Rows();
  // The list is compared from row 5 on.
  ASSERT_GE(rows.size(), 5 + list.size());
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 5, rows.begin() + 5 + static_cast<long>(list.size())), list);
  EXPECT_TRUE(HasLine(Rows(), " [Err] Wrong choice"));
  // Every queued input must have been used.
  EXPECT_EQ(console_.InputLeft(), 0u);
}

TEST_F(DiskMenuTest, APreviousVersionNamesItsOwnDiskAndTitle) {
  root_.Write("db/Linux.ini", Category(3, 2));
  root_.Write("db/Own.ini", Category(2, 0));
  // Old2's image old2.iso names the disk hdd-old2.img, so deleting it proves the older version's
  // own disk was chosen.
  root_.Write("images/hdd/hdd-old2.img", "disk");
  // Old2, Delete, Yes, Enter.
  console_.AddInput({"5", "3", "1", ""});
  OsHddMenu();
  const std::string menu = ScreenWith("HDD SETUP - Old2");
  EXPECT_NE(menu.find("             HDD SETUP - Old2\n\n  1) Add / Edit virtual HDD\n"
                      "  2) Manage virtual HDD\n  3) Delete virtual HDD\n\n"
                      "  0) Go to Options Menu\n\n > 3\n"),
            std::string::npos)
      << menu;
  // "Working ..." follows the choice on the same screen.
  EXPECT_NE(ScreenWith("Working ...").find(" > 5\nWorking ...\n"), std::string::npos);
  EXPECT_FALSE(root_.Exists("images/hdd/hdd-old2.img"));
  EXPECT_TRUE(HasLine(Rows(), " Virtual HDD was deleted"));
}

// What a creation that never ended left aside goes back, with a line, when
// no disk is there: a disk, or a link as a link; anything it cannot have
// left stays where it is.
TEST_F(DiskMenuTest, ADiskLeftAsideGoesBackWhereThereIsNone) {
  // A target outside the root; its contents must survive every case.
  TTempFolder outside("vantorel-outside");
  outside.Write("disk.img", "outside");
  const std::string disk = root_.Path("images/hdd/hdb.img");
  // The name under which an unfinished creation leaves the old disk.
  const std::string aside = disk + ".old~";
  const struct {
    const char* what;
    std::function<void()> plant;
    bool back;
  } cases[] = {
      {"file", [&] { root_.Write("images/hdd/hdb.img.old~", "old disk"); }, true},
      {"file beside a disk",
       [&] {
         root_.Write("images/hdd/hdb.img.old~", "old disk");
         root_.Write("images/hdd/hdb.img", "new disk");
       },
       false},
      {"file beside a link",
       [&] {
         root_.Write("images/hdd/hdb.img.old~", "old disk");
         // The link points at a missing file, so the disk name is taken even though nothing lies
         // behind it.
         std::filesystem::create_symlink(outside.Path("gone.img"), disk);
       },
       false},
      {"link", [&] { std::filesystem::create_symlink(outside.Path("disk.img"), aside); }, true},
      {"folder", [&] { root_.Write("images/hdd/hdb.img.old~/x", "x"); }, false},
  };
  // The line shows the aside path relative to the root, with backslashes.
  const std::string line = " The old HDD was put back from images\\hdd\\hdb.img.old~.";
  for (const auto& c : cases) {
    // Each case starts with neither the aside entry nor the disk, including a folder left at the
    // aside name.
    std::filesystem::remove_all(aside);
    std::filesystem::remove(disk);
    c.plant();
    // Recorded so a case without a put-back can prove the disk entry's kind did not change.
    const auto diskBefore = std::filesystem::symlink_status(disk).type();
    // 0 leaves the disk menu at once, so only its heading and first row are checked.
    console_.AddInput("0");
    GlobalHddMenu();
    const std::string menu = ScreenWith("GLOBAL HDD SETUP");
    EXPECT_EQ(menu.find("GLOBAL HDD SETUP\n\n" + line + "\n\n  1) Add / Edit virtual HDD\n") !=
                  std::string::npos,
              c.back)
        << c.what << "\n" << menu;
    if (!c.back) {
      EXPECT_NE(menu.find("GLOBAL HDD SETUP\n\n  1) Add / Edit virtual HDD\n"), std::string::npos)
          << c.what << "\n" << menu;
    }
    if (c.back) {
      // A link put back still points outside, so reading through it gives "outside".
      EXPECT_EQ(root_.Read("images/hdd/hdb.img"), c.what == std::string("link") ? "outside" : "old disk")
          << c.what;
      EXPECT_EQ(std::filesystem::is_symlink(disk), c.what == std::string("link")) << c.what;
      // symlink_status sees a link at the aside name even when its target is missing.
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(aside))) << c.what;
    } else {
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside))) << c.what;
      EXPECT_EQ(std::filesystem::symlink_status(disk).type(), diskBefore) << c.what;
    }
    EXPECT_EQ(outside.Read("disk.img"), "outside");
    EXPECT_EQ(console_.InputLeft(), 0u);
  }
  // An image's own disk likewise.
  Use({"Linux"});
  root_.Write("db/Linux.ini", Category(1, 0));
  root_.Write("images/hdd/hdd-os1.img.old~", "own disk");
  // 1 picks OS1, and 0 leaves its disk menu.
  console_.AddInput({"1", "0"});
  OsHddMenu();
  EXPECT_NE(ScreenWith("HDD SETUP - OS1")
                .find("HDD SETUP - OS1\n\n The old HDD was put back from "
                      "images\\hdd\\hdd-os1.img.old~.\n\n  1) Add / Edit virtual HDD\n"),
            std::string::npos)
      << ScreenWith("HDD SETUP - OS1");
  EXPECT_EQ(root_.Read("images/hdd/hdd-os1.img"), "own disk");
  EXPECT_FALSE(root_.Exists("images/hdd/hdd-os1.img.old~"));
}

TEST_F(DiskMenuTest, DiskNamesFromImageNames) {
  // .iso gives .img and .qcow2 gives .qcimg, while names of two or three characters give hdd-img.
  const struct {
    const char* image;
    const char* disk;
  } cases[] = {{"x.iso", "hdd-x.img"}, {"disk.qcow2", "hdd-disk.qcimg"}, {"ab", "hdd-img"},
               {"abc", "hdd-img"}};
  Use({"Linux"});
  for (const auto& c : cases) {
    root_.Write("db/Linux.ini", std::string("[main]\ncount=1\n[1]\nname=X\nversion=1\nfilename=") +
                                    c.image + "\n");
    root_.Write(std::string("images/hdd/") + c.disk, "disk");
    // Entry 1, Delete, Yes, Enter: the disk is gone only if the menu named the expected file.
    console_.AddInput({"1", "3", "1", ""});
    OsHddMenu();
    EXPECT_FALSE(root_.Exists(std::string("images/hdd/") + c.disk)) << c.image;
    EXPECT_EQ(console_.InputLeft(), 0u);
  }
}

TEST_F(DiskMenuTest, AnImageNameWithAFolderNamesNoDisk) {
  Use({"Linux"});
  // An image name with folders is refused before any disk menu opens.
  root_.Write("db/Linux.ini", "[main]\ncount=1\n[1]\nname=X\nversion=1\nfilename=..\\..\\x.iso\n");
  console_.AddInput({"1", ""});
  OsHddMenu();
  // The refusal line comes first, then the failure notice, which waits for Enter.
  EXPECT_TRUE(HasRun(Rows(), {"Working ...", " * ERROR bad image file name: ..\\..\\x.iso", "",
                              " Operation was not succesful", " Press <ENTER>"}));
  EXPECT_EQ(ScreenWith("HDD SETUP - X"), "");
  EXPECT_EQ(console_.InputLeft(), 0u);
}

TEST_F(DiskMenuTest, AMissingCategoryFileEndsTheListWithTheFailureNotice) {
  // Win has no file.
  Use({"Linux", "Win", "Own"});
  root_.Write("db/Linux.ini", Category(1, 0));
  root_.Write("db/Own.ini", Category(1, 0));
  console_.AddInput("");
  OsHddMenu();
  const std::string missing = " * ERROR File " + root_.Dir() + "db\\Win.ini not exists!";
  // GetCategoryCount prints one line and ReadCategoryList two more. The failure notice then ends
  // the menu before Own is listed or the 0 row is added.
  EXPECT_TRUE(HasRun(Rows(), {"---------Linux-------------", "  1) OS1 1.0",
                              "---------Win-------------", missing, missing, missing, "",
                              " Operation was not succesful", " Press <ENTER>"}));
  EXPECT_FALSE(HasLine(Rows(), "---------Own-------------"));
  EXPECT_FALSE(HasLine(Rows(), "  0) Go to Options Menu"));
  EXPECT_EQ(console_.InputLeft(), 0u);
}

TEST_F(DiskMenuTest, AnEmptyCategoryAndNoCategories) {
  // Linux has no count, so its own list is empty, yet its one older version is still numbered 1.
  // Own has neither count, so it shows only its heading.
  root_.Write("db/Linux.ini", "[main]\nold_count=1\n[old1]\nname=Old\nversion=1\n");
  root_.Write("db/Own.ini", "[main]\n");
  console_.AddInput("0");
  OsHddMenu();
  EXPECT_TRUE(HasRun(Rows(), {"---------Linux-------------", "------Linux(old ver.)-------",
                              "  1) Old 1", "---------Own-------------",
                              "  0) Go to Options Menu", "", " > 0"}));
  // With no categories only the 0 row exists, so 1 is refused.
  Use({});
  console_.AddInput({"1", "0"});
  OsHddMenu();
  EXPECT_TRUE(HasRun(Rows(), {"                  HDD SETUP", "", " Choose OS:", "",
                              "  0) Go to Options Menu", "", " > 0"}));
  EXPECT_TRUE(HasLine(Rows(), " [Err] Wrong choice"));
  EXPECT_EQ(console_.InputLeft(), 0u);
}

TEST_F(DiskMenuTest, AChosenEntryWithoutANameIsAFailure) {
  Use({"Linux"});
  // Without a name the entry takes the default "ERROR", which OsHddMenu treats as a failure.
  root_.Write("db/Linux.ini", "[main]\ncount=1\n[1]\nversion=1\nfilename=x.iso\n");
  console_.AddInput({"1", ""});
  OsHddMenu();
  EXPECT_TRUE(HasRun(Rows(), {"Working ...", "", " Operation was not succesful", " Press <ENTER>"}));
  EXPECT_EQ(ScreenWith("HDD SETUP - "), "");
}

TEST_F(DiskMenuTest, NoNumberPastTheHundredth) {
  // 98 Linux entries and one older version take numbers 1 to 99. Only Own's first entry gets 100;
  // the rest are dropped, though Own's old-versions heading still prints.
  root_.Write("db/Linux.ini", Category(98, 1));
  root_.Write("db/Own.ini", Category(5, 3));
  root_.Write("images/hdd/hdd-os1.img", "disk");
  // 101 is refused; 100 is Own's first entry.
  console_.AddInput({"101", "100", "3", "1", ""});
  OsHddMenu();
  const std::string list = ScreenWith("Choose OS:");
  EXPECT_NE(list.find("  99) Old1 0.1\n---------Own-------------\n  100) OS1 1.0\n"
                      "------Own(old ver.)-------\n  0) Go to Options Menu\n"),
            std::string::npos)
      << list;
  EXPECT_EQ(list.find("101)"), std::string::npos);
  EXPECT_NE(list.find(" [Err] Wrong choice"), std::string::npos);
  EXPECT_NE(ScreenWith("HDD SETUP - OS1").size(), 0u);
  // Number 100 maps back to Own's section 1, so its disk hdd-os1.img is deleted.
  EXPECT_FALSE(root_.Exists("images/hdd/hdd-os1.img"));
  EXPECT_EQ(console_.InputLeft(), 0u);
}

TEST_F(DiskMenuTest, SetupMenuAndTheGlobalDiskMenu) {
  console_.AddInput("0");
  HddSetupMenu();
  const std::vector<std::string> setup = {
      "                  HDD SETUP",
      "",
      "  1) Global virtual HDD (for all OS)",
      "  2) Virtual HDD for 1 OS",
      "",
      "  0) Go to Options Menu",
      "",
      " > 0",
  };
  EXPECT_TRUE(HasRun(Rows(), setup));
  // Choosing 0 at once clears the screen only for the setup menu's title.
  EXPECT_EQ(console_.Clears(), 1);

  root_.Write("images/hdd/hdb.img", "disk");
  // 1 for the global disk, then Delete, Yes, Enter.
  console_.AddInput({"1", "3", "1", ""});
  HddSetupMenu();
  EXPECT_NE(ScreenWith("GLOBAL HDD SETUP")
                .find("               GLOBAL HDD SETUP\n\n  1) Add / Edit virtual HDD\n"
                      "  2) Manage virtual HDD\n  3) Delete virtual HDD\n\n"
                      "  0) Go to Options Menu\n\n > 3\n"),
            std::string::npos);
  EXPECT_FALSE(root_.Exists("images/hdd/hdb.img"));

  // 0 in the global menu and in the list of entries return at once.
  root_.Write("db/Linux.ini", Category(1, 0));
  root_.Write("db/Own.ini", Category(1, 0));
  // First call: global disk, then 0 in its menu; second call: one OS, then 0 in the list.
  console_.AddInput({"1", "0", "2", "0"});
  HddSetupMenu();
  HddSetupMenu();
  EXPECT_TRUE(HasLine(Rows(), " Choose OS:"));
  EXPECT_EQ(console_.InputLeft(), 0u);
}

}  // namespace
