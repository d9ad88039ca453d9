#include "main/options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "main/mainmenu.h"
#include "main/screens.h"
#include "main/settings.h"
#include "tests/support/console_memory.h"
#include "tests/support/settings_guard.h"
#include "tests/support/temp_folder.h"

namespace {

// A root of its own, and the settings globals put back as they were.
class OptionsMenuTest : public ::testing::Test {
 protected:
  OptionsMenuTest() {
    RootDir = root_.Dir();
    QemuRam = 0;
    QemuChoice = 0;
    Qemu1Version = "0.9.1";
    Qemu2Version = "0.15.0";
    ExitRequested = false;
    console_.KeepScreens();
    InitConsole();
  }

  std::string Settings() const { return root_.Read("options.ini"); }
  void SetSettings(const std::string& text) const { root_.Write("options.ini", text); }
  // Runs the options menu to its end; false when it asked for more input
  // than it was given.
  bool Run(std::initializer_list<std::string> input) {
    console_.AddInput(input);
    OptionsMenu();
    return console_.InputLeft() == 0;
  }
  std::vector<std::string> Screens() const {
    std::vector<std::string> s = console_.ClearedScreens();
    s.push_back(console_.Text());
    s.erase(s.begin());  // the empty console before the first screen
    return s;
  }

  TSettingsGuard settings_;
  TRestore<bool> exit_{ExitRequested};
  TTempFolder root_{"vt-options"};
  TMemoryConsole console_;
  TScopedMemoryConsole scope_{console_};
};

// The title of a screen: its sixth row without the centring blanks.
std::string TitleOf(const std::string& screen) {
  std::stringstream in(screen);
  std::string row;
  for (int i = 0; i < 6; ++i) std::getline(in, row);
  const size_t from = row.find_first_not_of(' ');
  return from == std::string::npos ? "" : row.substr(from);
}

std::string Lines(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// The rows under the title of a menu screen whose prompt was answered with
// a number above its highest item and then with 0.
std::string MenuBody(const std::string& menu) { return menu + " > 0\n\n [Err] Wrong choice\n"; }

struct MenuCase {
  const char* title;
  std::vector<std::string> reach;  // the choices that lead to the menu
  int refused;                     // the number above its highest item
  std::string body;                // its rows from the one under the title
};

TEST_F(OptionsMenuTest, EachMenuShowsItsLinesAndRefusesTheNumberAboveItsLast) {
  const MenuCase cases[] = {
      {"OPTIONS", {}, 7,
       Lines({"", "  1) Virtual HDD setup", "  2) OS Database setup", "  3) Check for updates",
              "  4) Virtual PC (QEMU) settings", "", "  5) Open homepage", "  6) Report a Bug", "",
              "  0) Exit", ""})},
      {"QEMU SETTINGS", {"4"}, 3,
       Lines({"", "  1) Select QEMU", "  2) RAM setup", "", "  0) Go to Options Menu", ""})},
      {"SELECT QEMU", {"4", "1"}, 5,
       Lines({"", "  1) Auto", "  2) Qemu 0.9.1 + kqemu   (*)", "  3) Qemu 0.9.1",
              "  4) Qemu 0.15.0", "", "  0) Go to Options Menu", "",
              "  * - kqemu is disabled on 64-bit systems", ""})},
      {"QEMU RAM SETTINGS", {"4", "2"}, 7,
       Lines({"", "  1) Always ask (deafult)", "  2) Always 128MB", "  3) Always 256MB",
              "  4) Always 384MB", "  5) Always 512MB", "  6) Always 1024MB", "",
              "  0) Go to Options Menu", ""})},
  };
  for (const auto& c : cases) {
    TMemoryConsole con;
    TScopedMemoryConsole conScope(con);
    con.KeepScreens();
    for (const auto& r : c.reach) con.AddInput(r);
    // The refused number, the menu's own 0, and the options menu's 0.
    con.AddInput({std::to_string(c.refused), "0", "0"});
    OptionsMenu();
    EXPECT_EQ(con.InputLeft(), c.reach.empty() ? 1u : 0u) << c.title;
    std::vector<std::string> screens = con.ClearedScreens();
    screens.push_back(con.Text());
    ASSERT_GT(screens.size(), c.reach.size() + 1) << c.title;
    const std::string& screen = screens[c.reach.size() + 1];
    std::vector<std::string> rows;
    std::stringstream in(screen);
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    ASSERT_GT(rows.size(), 6u) << c.title;
    EXPECT_EQ(rows[5], CenterText(c.title, 45).substr(0, rows[5].size())) << c.title;
    std::string body;
    for (size_t i = 6; i < rows.size(); ++i) body += rows[i] + "\n";
    EXPECT_EQ(body, MenuBody(c.body)) << c.title;
  }
}

TEST_F(OptionsMenuTest, SubMenusComeBackToTheOptionsMenuAndOneZeroLeavesIt) {
  // Disk setup and database setup, then QEMU settings two deep and back
  // with nothing chosen, then the options menu's 0.
  EXPECT_TRUE(Run({"1", "0", "2", "0", "4", "1", "0", "4", "0", "0"}));
  const auto screens = Screens();
  const std::vector<std::string> titles = {
      "OPTIONS", "HDD SETUP",     "OPTIONS",     "DATABASE SETUP", "OPTIONS",
      "QEMU SETTINGS", "SELECT QEMU", "OPTIONS", "QEMU SETTINGS",  "OPTIONS"};
  ASSERT_EQ(screens.size(), titles.size());
  for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(TitleOf(screens[i]), titles[i]) << i;
  EXPECT_FALSE(ExitRequested);
  EXPECT_FALSE(root_.Exists("options.ini"));
}

TEST_F(OptionsMenuTest, TenThousandPassesDoNotPileUp) {
  TMemoryConsole con;
  TScopedMemoryConsole conScope(con);
  for (int i = 0; i < 10000; ++i) con.AddInput({"4", "0"});
  con.AddInput("0");
  OptionsMenu();
  EXPECT_EQ(con.InputLeft(), 0u);
  EXPECT_EQ(con.Clears(), 20001);
}

TEST_F(OptionsMenuTest, RamChoiceTakesEffectAtOnceAndZeroKeepsIt) {
  SetSettings("[qemu]\r\nram=700\r\n");
  QemuRam = 700;
  EXPECT_TRUE(Run({"4", "2", "0", "0"}));
  EXPECT_EQ(QemuRam, 700);
  EXPECT_EQ(Settings(), "[qemu]\r\nram=700\r\n");
  EXPECT_TRUE(Run({"4", "2", "5", "0"}));
  EXPECT_EQ(QemuRam, 512);
  EXPECT_EQ(Settings(), "[qemu]\r\nram=512\r\n");
}

TEST_F(OptionsMenuTest, QemuChoiceIsWrittenButNotTakenUntilTheNextStart) {
  SetSettings("[options]\nqemu=0\n");
  EXPECT_TRUE(Run({"4", "1", "4", "0"}));
  EXPECT_EQ(Settings(), "[options]\nqemu=3\n");
  EXPECT_EQ(QemuChoice, 0);
}

}  // namespace
