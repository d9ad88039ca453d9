/*
 * Drives HelpMenu through a memory console fed with queued input lines and checks the screen
 * copies it keeps. These are taken at each read and at each clear, and KeepScreens turns them on.
 * Body drops the six rows down to and including the title row, so each comparison starts at the
 * text under it. DbVersion is fixed at "0" to make the about line predictable.
 */
#include "main/help.h"

#include <gtest/gtest.h>

#include <sstream>

#include "main/screens.h"
#include "main/settings.h"
#include "tests/support/console_memory.h"
#include "tests/support/restore.h"

namespace {

class HelpMenuTest : public ::testing::Test {
 protected:
  HelpMenuTest() {
    // dbVersion_ is a member, so it is built before this body runs and saves the old value before
    // "0" replaces it; the old value is put back when the fixture ends.
    DbVersion = "0";
    console_.KeepScreens();
    InitConsole();
  }

  // The rows of a screen from its seventh on, under the title.
  static std::vector<std::string> Body(const std::string& screen) {
    std::vector<std::string> rows;
    std::stringstream in(screen);
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    // A screen of fewer than six rows has no body and gives an empty list.
    if (rows.size() < 6) return {};
    return std::vector<std::string>(rows.begin() + 6, rows.end());
  }

  TRestore<std::string> dbVersion_{DbVersion};
  TMemoryConsole console_;
  TScopedMemoryConsole scope_{console_};
};

// "4" is above the highest row, 3, so it is refused and "0" ends the menu. The final screen keeps
// the " > 0" answer and the error line under the menu.
TEST_F(HelpMenuTest, AboutScreenWithoutCatalogueVersionRefusesFour) {
  console_.AddInput({"4", "0"});
  HelpMenu();
  EXPECT_EQ(console_.InputLeft(), 0u);
  // Only a prefix of the centred title is compared, because the row on screen does not keep the
  // trailing blanks.
  EXPECT_EQ(console_.Row(5), CenterText("HELP", 45).substr(0, 25));
  const std::vector<std::string> expected = {" Vantorel",
                                             " Version: 2.2.1 - April 2012",
                                             " DB version: 0",
                                             "",
                                             " Made by the Vantorel project",
                                             " Web: vantorel.example.org   E-mail: vantorel@example.org",
                                             "",
                                             "  1) Show Help",
                                             "  2) Show License",
                                             "  3) Open homepage",
                                             "  0) Exit",
                                             "",
                                             " > 0",
                                             "",
                                             " [Err] Wrong choice"};
  EXPECT_EQ(Body(console_.Text()), expected);
}

TEST_F(HelpMenuTest, HelpTextWaitsFourTimesThenTheMenuComesBack) {
  // "typed" answers the first wait, which shows that any line, not only an empty one, ends a wait.
  console_.AddInput({"1", "typed", "", "", "", "0"});
  HelpMenu();
  EXPECT_EQ(console_.InputLeft(), 0u);
  // The reads: the menu's, four waits, the menu's again.
  const auto& reads = console_.ScreensAtReads();
  ASSERT_EQ(reads.size(), 6u);
  // Each ends with the cursor's row: empty after a line end, else the
  // line the cursor stands at the end of.
  const char* const lastLines[] = {
      " Just select your OS and Vantorel will download it & run it.\n\n",
      "\nIf you want to cancel virtualization then just close QEMU window.\n\n",
      "\nGo to 6) Options > 1) Virtual HDD setup >\n"
      "1) Global virtual HDD (for all OS) > 3) Delete virtual HDD\n",
      "\nGo to 6) Options > 4) Virtual PC (QEMU) settings > 2) RAM setup\n\n"
      "  Press <Enter> to continue\n"};
  // reads[0] is the menu's read, so the four waits are reads[1] to reads[4].
  for (int i = 0; i < 4; ++i) {
    const std::string& text = reads[static_cast<size_t>(i + 1)];
    const std::string last = lastLines[i];
    ASSERT_GE(text.size(), last.size()) << i;
    EXPECT_EQ(text.substr(text.size() - last.size()), last) << i;
  }
  // The screen is cleared only for the text's first part and the menu after it.
  EXPECT_EQ(console_.ClearedScreens().size(), 3u);
  // The about lines are on the final screen, so the menu came back after the last wait.
  EXPECT_NE(console_.Text().find(" DB version: 0"), std::string::npos);
}

TEST_F(HelpMenuTest, SplitLineFillsTheLastColumnOfAnEightyColumnConsole) {
  console_.AddInput({"1", "", "", "", "", "0"});
  HelpMenu();
  // reads[2] is the wait that ends the starting-OS part, before the virtual HDD part is written.
  const std::string& atSecondWait = console_.ScreensAtReads()[2];
  EXPECT_NE(atSecondWait.find(
                "\nSelect category and OS. If you don't have selected OS you must download it from\n"
                "the internet - select option '1) Download and run'. When OS is successfully\n"
                "downloaded, you must choose RAM for virtual PC. Recommended is >= 512MB of RAM.\n"),
            std::string::npos);
  EXPECT_EQ(atSecondWait.find(" 2 - Virtual HDD"), std::string::npos);
}

TEST_F(HelpMenuTest, LicenseTextThenTheMenuAgain) {
  console_.AddInput({"2", "", "2", "", "0"});
  HelpMenu();
  EXPECT_EQ(console_.InputLeft(), 0u);
  const auto& cleared = console_.ClearedScreens();
  // Each clear keeps the screen it wipes: the empty start, the menu, the license, the menu and the
  // license again. The last menu stays in Text(), so cleared[2] is the first license screen.
  ASSERT_EQ(cleared.size(), 5u);
  EXPECT_EQ(Body(cleared[2]),
            (std::vector<std::string>{
                "", "", "", "", "", "", "", "", "",
                " > Vantorel is written by the Vantorel project, vantorel.example.org", "", "",
                "", "", "", "  Press <Enter> to continue", ""}));
}

}  // namespace
