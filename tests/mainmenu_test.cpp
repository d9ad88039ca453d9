// The main menu and the catalogue pages, as a user at the prompt sees them.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/catalogue_fixture.h"
#include "tests/tools_fixture.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh root holding vantorel.exe and the tool files. Every Run is a new process
// fed the given input. Screen 0 of a run is the start-up text, and screen 1 is the main menu.
class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() {
    root_.InstallVantorel();
    InstallToolFiles(root_);
  }

  // The working directory is the root, so the program's relative names such as db\db.ini resolve
  // inside it.
  TProgramResult Run(const std::string& input) {
    return RunWithInput(root_.Path("vantorel.exe"), {}, root_.Dir(), input);
  }
  // One category "Linux" with the given shape; returns the screens of a run.
  std::vector<std::string> Browse(int count, int old, const std::string& input) {
    root_.Write("db/db.ini", CatalogueIndex({"Linux"}));
    root_.Write("db/Linux.ini", CategoryWith(count, old));
    auto r = Run(input);
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    return ScreensOf(r.Output);
  }

  TTempRoot root_;
};

// The line must be bounded by newlines on both sides. This way "  1) OS1" does not match inside "
// 11) OS1…", and a longer line with the same start does not match either. A line at the very start
// or end of the screen is never found.
bool Has(const std::string& screen, const std::string& line) {
  return screen.find("\n" + line + "\n") != std::string::npos;
}

// Each category is listed as " > name" while loading. The menu numbers item 1 for the HDD, then
// the categories, then Options and Help, with 0 for Exit.
TEST_F(MainMenuTest, StartsReadsTheCatalogueAndExits) {
  root_.Write("db/db.ini", CatalogueIndex({"Linux", "BSD"}, "7.3"));
  auto r = Run("0\n");
  EXPECT_EQ(r.ExitCode, 0);
  auto lines = SplitLines(r.Output);
  // Checked first, so that taking the first nine lines below stays in range.
  ASSERT_GE(lines.size(), 9u);
  const std::vector<std::string> start = {"Vantorel", "-=-=-=-=-=-", "", "Loading ...", "",
                                          "Reading db ...", "DB version 7.3", " > Linux",
                                          " > BSD"};
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9), start);
  auto screens = ScreensOf(r.Output);
  // Only the start-up screen and the main menu exist, because "0" exits at once.
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_TRUE(Has(screens[1], "  1) Boot virtual HDD"));
  EXPECT_TRUE(Has(screens[1], "  2) Linux"));
  EXPECT_TRUE(Has(screens[1], "  3) BSD"));
  EXPECT_TRUE(Has(screens[1], "  4) Options"));
  EXPECT_TRUE(Has(screens[1], "  5) Help"));
  EXPECT_TRUE(Has(screens[1], "  0) Exit"));
}

// Help is numbered categories + 3, with only the first eight categories counted. For example, 8
// names give 11, and a ninth name still gives 11. Input highest+1 is one past the last item, so a
// wrong-choice line is shown on the same screen before 0 exits.
TEST_F(MainMenuTest, NumberingFollowsTheCategoryCount) {
  struct Case {
    std::vector<std::string> names;
    int highest;
  } cases[] = {
      {{}, 3},
      {{"A"}, 4},
      {{"A", "B", "C", "D", "E", "F", "G", "H"}, 11},
      // Names past the eighth are not shown.
      {{"A", "B", "C", "D", "E", "F", "G", "H", "I"}, 11},
  };
  for (const auto& c : cases) {
    root_.Write("db/db.ini", CatalogueIndex(c.names));
    auto r = Run(std::to_string(c.highest + 1) + "\n0\n");
    auto screens = ScreensOf(r.Output);
    ASSERT_EQ(screens.size(), 2u) << r.Output;
    EXPECT_TRUE(Has(screens[1], "  " + std::to_string(c.highest - 1) + ") Options"));
    EXPECT_TRUE(Has(screens[1], "  " + std::to_string(c.highest) + ") Help"));
    EXPECT_TRUE(Has(screens[1], " [Err] Wrong choice"));
    // If the ninth category were listed, it would appear as "  10) I".
    EXPECT_EQ(CountOf(r.Output, "  10) I"), 0);
    EXPECT_EQ(r.ExitCode, 0);
  }
}

// The first input line is the Enter the error waits for. After it, the catalogue version falls
// back to 0 and no category lines are printed.
TEST_F(MainMenuTest, MissingCatalogueIndexIsReportedAndWaitedFor) {
  auto r = Run("\n0\n");
  EXPECT_EQ(r.ExitCode, 0);
  auto lines = SplitLines(r.Output);
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[5], "Reading db ...");
  EXPECT_EQ(lines[6], " * ERROR File " + root_.Dir() + "db\\db.ini not exists!");
  EXPECT_EQ(lines[7], "");  // the Enter that was waited for
  EXPECT_EQ(lines[8], "DB version 0");
  EXPECT_EQ(CountOf(r.Output, " > "), 1);  // only the prompt
}

// The db key under [paths] moves the index to catalog/, so db/db.ini is never read. With count=3
// and key 2 missing, the slots are still numbered 1 to 3: slot 3 shows an empty name, and Options
// becomes 3 + 2 = 5.
TEST_F(MainMenuTest, IndexInAnotherFolderAndACountWithAGap) {
  root_.Write("options.ini", "[paths]\ndb=catalog\n");
  root_.Write("catalog/db.ini", "[categories]\ncount=3\n1=One\n3=Three\n");
  root_.Write("db/db.ini", CatalogueIndex({"Wrong"}));
  auto r = Run("0\n");
  EXPECT_NE(r.Output.find("\n > One\n > Three\n"), std::string::npos) << r.Output;
  EXPECT_EQ(r.Output.find("Wrong"), std::string::npos);
  auto screens = ScreensOf(r.Output);
  EXPECT_TRUE(Has(screens[1], "  3) "));
  EXPECT_TRUE(Has(screens[1], "  5) Options"));
}

// A name with a folder part, or one Windows opens as a device in any folder
// (a category CON ended Vantorel with an unhandled error).
TEST_F(MainMenuTest, CategoryNameThatNamesNoFileIsRefused) {
  // If a "../" name were followed, this file would be read and "OS1 1.0" would appear, which the
  // test rules out below.
  root_.Write("outside.ini", CategoryWith(1, -99));
  for (const char* name : {"../outside", "..\\outside", "..", "CON", "nul", "LPT0"}) {
    // Here a device name is a file like any other.
    if (std::string(name).find('.') == std::string::npos)
      root_.Write("db/" + std::string(name) + ".ini", CategoryWith(1, -99));
    root_.Write("db/db.ini", CatalogueIndex({"Linux", name}));
    // "3" picks the refused slot, Enter dismisses its error, and "0" exits. That gives four
    // screens.
    auto r = Run("3\n\n0\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    // The refusal is printed while loading, right after the valid category's line.
    EXPECT_NE(r.Output.find("\n > Linux\n * ERROR bad category name: " + std::string(name) +
                            "\n"),
              std::string::npos)
        << r.Output;
    auto screens = ScreensOf(r.Output);
    ASSERT_EQ(screens.size(), 4u) << r.Output;
    EXPECT_TRUE(Has(screens[1], "  3) ")) << screens[1];
    // The slot has no name: its file is ".ini" in the catalogue folder.
    EXPECT_TRUE(Has(screens[2], " * ERROR File " + root_.Dir() + "db\\.ini not exists!"));
    EXPECT_EQ(r.Output.find("OS1 1.0"), std::string::npos) << r.Output;
  }
}

// Control bytes in category names and entry fields are each printed as one '?'. "2" opens the
// category and "1" the entry, which has no image. The following zeros leave the download prompt,
// the category and the program.
TEST_F(MainMenuTest, ControlCharactersInCatalogueTextsDoNotReachTheTerminal) {
  root_.Write("db/db.ini", CatalogueIndex({"Li\033[2Jnux"}));
  root_.Write("db/Li\033[2Jnux.ini",
              "[main]\ncount=1\n[1]\nname=\033]0;title\007OS\nversion=1\x7f\x01\n");
  auto r = Run("2\n1\n0\n0\n0\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(r.Output.find_first_of("\033\007\x7f\x01"), std::string::npos) << r.Output;
  EXPECT_NE(r.Output.find("\n > Li?[2Jnux\n"), std::string::npos) << r.Output;
  EXPECT_NE(r.Output.find("\n  2) Li?[2Jnux\n"), std::string::npos) << r.Output;
  EXPECT_NE(r.Output.find("\n  1) ?]0;title?OS 1??\n"), std::string::npos) << r.Output;
  EXPECT_NE(r.Output.find(" You don`t have ?]0;title?OS 1??\n"), std::string::npos) << r.Output;
}

// Piped input is echoed as the program's own texts are written: an escape
// sequence in it is shown, not obeyed.
TEST_F(MainMenuTest, ControlCharactersInPipedInputDoNotReachTheTerminal) {
  root_.Write("db/db.ini", CatalogueIndex({"Linux"}));
  // The literal is split after \x9b so that "31" is not read as further hex digits of that escape.
  auto r = Run("\033]0;title\007\033[2J\x9b" "31m\n0\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(r.Output.find_first_of("\033\007\x9b"), std::string::npos) << r.Output;
  EXPECT_NE(r.Output.find(" > ?]0;title??[2J?31m\n"), std::string::npos) << r.Output;
  // The echoed line is not a menu number, so it counts as a wrong choice and the program goes on.
  EXPECT_NE(r.Output.find(" [Err] Wrong choice"), std::string::npos) << r.Output;
}

// A full first page of ten entries gets a last item for older versions, 11, because there is no
// further page. Choosing 11 lists Old1 and Old2.
TEST_F(MainMenuTest, TenEntriesWithOlderVersions) {
  auto s = Browse(10, 2, "2\n11\n0\n0\n");
  ASSERT_EQ(s.size(), 5u);
  EXPECT_TRUE(Has(s[2], "  10) OS10 10.0\n\n  11) Show previous versions"));
  EXPECT_TRUE(Has(s[3], "  1) Old1 0.1"));
  EXPECT_TRUE(Has(s[3], "  2) Old2 0.2"));
}

// Ten entries are shown, then "Show more". The second page numbers OS11 as 1 and has no item 2, so
// "2" is a wrong choice.
TEST_F(MainMenuTest, ElevenEntriesWithoutOlderVersions) {
  auto s = Browse(11, -99, "2\n11\n2\n0\n0\n");
  ASSERT_EQ(s.size(), 5u);
  EXPECT_TRUE(Has(s[2], "  10) OS10 10.0\n\n  11) Show more"));
  EXPECT_EQ(s[2].find("previous"), std::string::npos);
  EXPECT_TRUE(Has(s[3], "  1) OS11 11.0\n\n  0) Main Menu"));
  EXPECT_TRUE(Has(s[3], " [Err] Wrong choice"));
}

// The previous-versions item appears only on the last page, here as item 2 after OS11. "3" is
// wrong there, and "2" opens the older list.
TEST_F(MainMenuTest, ElevenEntriesWithOlderVersions) {
  auto s = Browse(11, 3, "2\n11\n3\n2\n0\n0\n");
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s[2].find("previous"), std::string::npos);
  EXPECT_TRUE(Has(s[3], "  1) OS11 11.0\n\n  2) Show previous versions"));
  EXPECT_TRUE(Has(s[3], " [Err] Wrong choice"));
  EXPECT_TRUE(Has(s[4], "  3) Old3 0.3"));
}

// The second page holds all fifteen remaining entries, numbered 1 to 15, with no "Show more", so
// 16 is a wrong choice.
TEST_F(MainMenuTest, TwentyFiveEntriesHaveTwoPages) {
  auto s = Browse(25, -99, "2\n11\n16\n0\n0\n");
  ASSERT_EQ(s.size(), 5u);
  EXPECT_TRUE(Has(s[3], "  1) OS11 11.0"));
  EXPECT_TRUE(Has(s[3], "  15) OS25 25.0\n\n  0) Main Menu"));
  EXPECT_TRUE(Has(s[3], " [Err] Wrong choice"));
}

// Blank lines stand in for the missing entries. With one older version, item 1 opens it. Without
// one, only 0 remains, and "1" is a wrong choice.
TEST_F(MainMenuTest, EmptyCategory) {
  auto with = Browse(0, 1, "2\n1\n0\n0\n");
  ASSERT_EQ(with.size(), 5u);
  EXPECT_NE(with[2].find("\n\n\n  1) Show previous versions\n\n  0) Main Menu\n"),
            std::string::npos) << with[2];
  EXPECT_TRUE(Has(with[3], "  1) Old1 0.1"));
  auto without = Browse(0, -99, "2\n1\n0\n0\n");
  ASSERT_EQ(without.size(), 4u);
  EXPECT_NE(without[2].find("\n\n\n\n  0) Main Menu\n"), std::string::npos) << without[2];
  EXPECT_TRUE(Has(without[2], " [Err] Wrong choice"));
}

// The older versions come in pages of ten, each ending with 11) Show more. On the third page,
// Old21 to Old23 are numbered 1 to 3, so 4 is wrong.
TEST_F(MainMenuTest, TwentyThreeOlderVersionsInPagesOfTen) {
  auto s = Browse(2, 23, "2\n3\n11\n11\n4\n3\n0\n0\n");
  ASSERT_EQ(s.size(), 7u);
  EXPECT_TRUE(Has(s[3], "  10) Old10 0.10\n\n  11) Show more"));
  EXPECT_TRUE(Has(s[4], "  1) Old11 0.11"));
  EXPECT_TRUE(Has(s[4], "  11) Show more"));
  EXPECT_TRUE(Has(s[5], "  3) Old23 0.23\n\n  0) Main Menu"));
  EXPECT_TRUE(Has(s[5], " [Err] Wrong choice"));
  // Item 3 of the third page is version 23, opened as an older version.
  EXPECT_NE(s[5].find(" You don`t have Old23 0.23"), std::string::npos) << s[5];
}

// A stored older-version count of 0 still adds item 3, but choosing it shows the failure notice,
// which waits for Enter.
TEST_F(MainMenuTest, OldCountZeroIsOfferedThenFails) {
  auto s = Browse(2, 0, "2\n3\n\n0\n");
  ASSERT_EQ(s.size(), 5u);
  EXPECT_TRUE(Has(s[2], "  3) Show previous versions"));
  EXPECT_TRUE(Has(s[3], " Operation was not succesful"));
}

// Only one Enter is needed after the three error lines.
TEST_F(MainMenuTest, MissingCategoryFileShowsItsLineThreeTimesThenTheNotice) {
  root_.Write("db/db.ini", CatalogueIndex({"Gone"}));
  auto r = Run("2\n\n0\n");
  auto s = ScreensOf(r.Output);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(CountOf(s[2], " * ERROR File " + root_.Dir() + "db\\Gone.ini not exists!\n"), 3);
  EXPECT_TRUE(Has(s[2], " Operation was not succesful"));
  EXPECT_EQ(r.ExitCode, 0);
}

// Inside the bars the box is 40 wide. "OS1 1.0" is 7 characters, padded with 16 spaces before and
// 17 after. The closing " > 0" is the echoed input.
TEST_F(MainMenuTest, EntryWithoutItsImageOffersTheDownload) {
  auto s = Browse(1, -99, "2\n1\n0\n0\n");
  ASSERT_EQ(s.size(), 4u);
  const std::string expected =
      "\n +----------------------------------------+ \n"
      " |" + std::string(16, ' ') + "OS1 1.0" + std::string(17, ' ') + "|\n"
      " +----------------------------------------+ \n\n"
      " You don`t have OS1 1.0\n What do you want to do?\n\n"
      "    1) Download and run\n    2) Download\n    0) Exit\n\n > 0\n";
  EXPECT_NE(s[2].find(expected), std::string::npos) << s[2];
}

// Removing the key also removes the [options] section it sat in, along with that section's comment
// line. The other sections keep their CRLF line endings. A file without the key keeps its bytes,
// and a missing file is not created.
TEST_F(MainMenuTest, DisabledKqemuKeyIsDroppedFromTheSettings) {
  root_.Write("db/db.ini", CatalogueIndex({}));
  root_.Write("options.ini",
              "[paths]\r\nimages=img\r\n[options]\r\n; old switch\r\ndisablekqemu=1\r\n"
              "[qemu]\r\nram=256\r\n");
  Run("0\n");
  EXPECT_EQ(root_.Read("options.ini"), "[paths]\r\nimages=img\r\n[qemu]\r\nram=256\r\n");

  const std::string untouched = "[options]\nqemu=2\n";
  root_.Write("options.ini", untouched);
  Run("0\n");
  EXPECT_EQ(root_.Read("options.ini"), untouched);

  ::remove(root_.Path("options.ini").c_str());
  Run("0\n");
  EXPECT_FALSE(root_.Exists("options.ini"));
}

TEST_F(MainMenuTest, ReadOnlySettingsFileIsNotRewritten) {
  root_.Write("db/db.ini", CatalogueIndex({}));
  const std::string before = "[options]\r\ndisablekqemu=1\r\nqemu=2\r\n";
  root_.Write("options.ini", before);
  // Write permission is removed for everyone, so the program cannot rewrite the file.
  fs::permissions(root_.Path("options.ini"),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  auto r = Run("0\n");
  EXPECT_EQ(r.ExitCode, 217) << r.Output;
  EXPECT_NE(r.Output.find("An unhandled error occurred"), std::string::npos) << r.Output;
  EXPECT_NE(r.Output.find("options.ini"), std::string::npos) << r.Output;
  EXPECT_EQ(root_.Read("options.ini"), before);
  // The run must also leave the file's permissions as they were.
  EXPECT_EQ(fs::status(root_.Path("options.ini")).permissions() & fs::perms::owner_write,
            fs::perms::none);
}

// Input ends while the main menu is waiting. The program then ends with the run-time's report and
// exit code 217.
TEST_F(MainMenuTest, EndOfInputEndsWith217) {
  root_.Write("db/db.ini", CatalogueIndex({}));
  auto r = Run("");
  EXPECT_EQ(r.ExitCode, 217);
  EXPECT_NE(r.Output.find("An unhandled error occurred"), std::string::npos);
}

}  // namespace
