// The options menus and the help menu as a user at the prompt reaches them
// from the main menu: what the settings file holds after each choice, when
// a new setting takes effect, the updater's start, and deep nesting.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/catalogue_fixture.h"
#include "tests/support/env_guard.h"
#include "tests/tools_fixture.h"

namespace {

// Main menu with one category: 2) Linux, 3) Options, 4) Help.
class OptionsProgramTest : public ::testing::Test {
 protected:
  // The desktop variables are unset for the whole test. Linux has one entry, and its image os1.iso
  // exists. 3ver.ini supplies the two version numbers shown in the QEMU menu. Each recorder leaves
  // its .run file only when started.
  OptionsProgramTest() {
    env_.UnsetDesktop();
    root_.InstallVantorel();
    root_.Write("db/db.ini", CatalogueIndex({"Linux"}, "2026.4"));
    root_.Write("db/Linux.ini", CategoryWith(1, -99));
    root_.Write("images/os1.iso", "");
    root_.Write("updater/3ver.ini", "[qemu1]\nversion=0.9.1\n[qemu2]\nversion=0.15.0\n");
    InstallRecorder(root_, "qemu1/qemu.exe", "qemu1.run");
    InstallRecorder(root_, "qemu2/qemu.exe", "qemu2.run");
    InstallToolFiles(root_);
  }

  TProgramResult Run(const std::string& input) {
    return RunWithInput(root_.Path("vantorel.exe"), {}, root_.Dir(), input);
  }

  TEnvGuard env_;
  TTempRoot root_;
};

struct SettingsCase {
  const char* what;
  const char* before;  // nullptr: no settings file
  std::string input;
  const char* after;
};

// The path is Options, QEMU settings, then either the QEMU selection or the RAM setup, followed by
// the choice. After a choice the user is back in Options, as NewQemuChoiceAtTheNextStart's input
// shows, so the two zeros leave Options and then end the program.
std::string SelectQemu(const std::string& choice) { return "3\n4\n1\n" + choice + "\n0\n0\n"; }
std::string RamSetup(const std::string& choice) { return "3\n4\n2\n" + choice + "\n0\n0\n"; }

// Menu item n stores qemu=n-1. For RAM, 1 stores 0 (ask) and 2 to 6 store the listed sizes.
// Leaving with 0 rewrites nothing for qemu. For RAM it adds ram=0 when the key is missing and
// replaces a non-number, but keeps a number like 700. Comments, other sections and LF endings are
// kept, and a new file uses CRLF.
TEST_F(OptionsProgramTest, SettingsFileAfterEachChoice) {
  const char* const qemuFile = "[options]\r\nqemu=2\r\n; kept\r\n[paths]\r\ndb=db\r\n";
  const SettingsCase cases[] = {
      {"auto", qemuFile, SelectQemu("1"), "[options]\r\nqemu=0\r\n; kept\r\n[paths]\r\ndb=db\r\n"},
      {"kqemu", qemuFile, SelectQemu("2"), "[options]\r\nqemu=1\r\n; kept\r\n[paths]\r\ndb=db\r\n"},
      {"qemu 1", qemuFile, SelectQemu("3"), "[options]\r\nqemu=2\r\n; kept\r\n[paths]\r\ndb=db\r\n"},
      {"qemu 2", qemuFile, SelectQemu("4"), "[options]\r\nqemu=3\r\n; kept\r\n[paths]\r\ndb=db\r\n"},
      {"qemu menu 0", "[Options]\nQEMU = 2 \n[qemu]", SelectQemu("0"), "[Options]\nQEMU = 2 \n[qemu]"},
      {"ask", "[qemu]\nram=64\n", RamSetup("1"), "[qemu]\nram=0\n"},
      {"128", "[qemu]\nram=64\n", RamSetup("2"), "[qemu]\nram=128\n"},
      {"256", "[qemu]\nram=64\n", RamSetup("3"), "[qemu]\nram=256\n"},
      {"384", "[qemu]\nram=64\n", RamSetup("4"), "[qemu]\nram=384\n"},
      {"512", "[qemu]\nram=64\n", RamSetup("5"), "[qemu]\nram=512\n"},
      {"1024", "[qemu]\nram=64\n", RamSetup("6"), "[qemu]\nram=1024\n"},
      {"ram 0, key missing", "[options]\nqemu=0\n", RamSetup("0"),
       "[options]\nqemu=0\n[qemu]\nram=0\n"},
      {"ram 0, no file", nullptr, RamSetup("0"), "[qemu]\r\nram=0\r\n"},
      {"ram 0, no number", "[qemu]\nram=lots\n", RamSetup("0"), "[qemu]\nram=0\n"},
      {"ram 0, hand-edited", "[qemu]\nram=700\n", RamSetup("0"), "[qemu]\nram=700\n"},
  };
  for (const auto& c : cases) {
    // Each case starts from its own file, or from none.
    if (c.before) root_.Write("options.ini", c.before);
    else std::remove(root_.Path("options.ini").c_str());
    auto r = Run(c.input);
    EXPECT_EQ(r.ExitCode, 0) << c.what << "\n" << r.Output;
    EXPECT_EQ(root_.Read("options.ini"), c.after) << c.what;
  }
}

TEST_F(OptionsProgramTest, ReadOnlySettingsFileEndsTheProgramAndStaysAsItWas) {
  const std::string before = "[options]\nqemu=0\n[qemu]\nram=64\n";
  root_.Write("options.ini", before);
  ::chmod(root_.Path("options.ini").c_str(), 0444);
  auto r = Run(RamSetup("3"));
  EXPECT_EQ(r.ExitCode, 217) << r.Output;
  EXPECT_NE(r.Output.find("options.ini"), std::string::npos) << r.Output;
  EXPECT_EQ(root_.Read("options.ini"), before);
  struct stat st;
  ASSERT_EQ(::stat(root_.Path("options.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  // The rewrite's temporary name must not be left behind after it fails.
  EXPECT_FALSE(root_.Exists("options.ini.tmp~"));
}

TEST_F(OptionsProgramTest, SelectQemuShowsTheKqemuItemAndItsFootnote) {
  auto r = Run(SelectQemu("0"));
  EXPECT_NE(r.Output.find("\n  1) Auto\n  2) Qemu 0.9.1 + kqemu   (*)\n  3) Qemu 0.9.1\n"
                          "  4) Qemu 0.15.0\n\n  0) Go to Options Menu\n\n"
                          "  * - kqemu is disabled on 64-bit systems \n\n > 0\n"),
            std::string::npos)
      << r.Output;
}

// The start-up setting qemu=2 uses the qemu1 build. Choosing item 4 stores qemu=3, but the run
// later in the same session still uses qemu1. Only the next process uses qemu2.
TEST_F(OptionsProgramTest, NewQemuChoiceAtTheNextStart) {
  root_.Write("options.ini", "[options]\nqemu=2\n[qemu]\nram=128\n");
  // Qemu 2 chosen, then the entry run in the same session.
  auto first = Run("3\n4\n1\n4\n0\n2\n1\n\n0\n");
  EXPECT_EQ(first.ExitCode, 0) << first.Output;
  EXPECT_TRUE(root_.Exists("qemu1.run")) << first.Output;
  EXPECT_FALSE(root_.Exists("qemu2.run"));
  auto next = Run("2\n1\n\n0\n");
  EXPECT_EQ(next.ExitCode, 0) << next.Output;
  EXPECT_TRUE(root_.Exists("qemu2.run")) << next.Output;
}

// Item 3 (256) is used by the very next run. Then item 1 (ask) makes the following run prompt, and
// the answer 1 gives 128. The file ends with ram=0 because "ask" was the last choice.
TEST_F(OptionsProgramTest, NewRamSizeAtTheVeryNextRun) {
  root_.Write("options.ini", "[options]\nqemu=2\n[qemu]\nram=0\n");
  // 256 MB, a run; then "Always ask", a run that asks (128 MB).
  auto r = Run("3\n4\n2\n3\n0\n2\n1\n\n3\n4\n2\n1\n0\n2\n1\n1\n\n0\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  const size_t stored = r.Output.find(" Ram for qemu: 256mb [ OK ]");
  const size_t asked = r.Output.find(" Select RAM for QEMU");
  EXPECT_NE(stored, std::string::npos) << r.Output;
  EXPECT_NE(asked, std::string::npos) << r.Output;
  EXPECT_LT(stored, asked);
  EXPECT_NE(r.Output.find(" Ram for qemu: 128mb [ OK ]", asked), std::string::npos);
  EXPECT_EQ(root_.Read("options.ini"), "[options]\nqemu=2\n[qemu]\nram=0\n");
}

// Ten thousand round trips between Options and QEMU settings, with the stack limited to 1 MB. The
// run must still exit 0 and draw the settings screen every time. On failure, only the last 2000
// characters of output are printed.
TEST_F(OptionsProgramTest, TenThousandPassesInAOneMegabyteStack) {
  std::string input = "3\n";
  for (int i = 0; i < 10000; ++i) input += "4\n0\n";
  input += "0\n0\n";
  auto r = RunWithInput("/bin/sh", {"-c", "ulimit -s 1024 && exec ./vantorel.exe"}, root_.Dir(),
                        input, 120);
  EXPECT_EQ(r.ExitCode, 0) << r.Output.substr(r.Output.size() > 2000 ? r.Output.size() - 2000 : 0);
  EXPECT_EQ(CountOf(r.Output, "QEMU SETTINGS"), 10000);
}

// Item 3 in Options starts the updater with the updater folder as its working directory and ends
// the program with exit code 0.
TEST_F(OptionsProgramTest, CheckForUpdatesStartsTheUpdaterAndEnds) {
  InstallRecorder(root_, "updater/updater.exe", "updater.started");
  auto r = Run("3\n3\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find("\n Starting updater ... [ OK ]\n"), std::string::npos) << r.Output;
  // Nothing after it: no menu drawn again.
  EXPECT_EQ(r.Output.substr(r.Output.rfind("[ OK ]")), "[ OK ]\n");
  EXPECT_EQ(root_.Read("updater.started"), "cwd:" + root_.Path("updater") + "\n");
}

// When the updater is missing, an error is shown that waits for Enter. After that the main menu is
// drawn again as screen 4, and the final 0 exits.
TEST_F(OptionsProgramTest, CheckForUpdatesWithoutTheUpdaterWaitsAndShowsTheMainMenu) {
  std::remove(root_.Path("updater/updater.exe").c_str());
  auto r = Run("3\n3\n\n0\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  const auto screens = ScreensOf(r.Output);
  ASSERT_EQ(screens.size(), 5u) << r.Output;
  EXPECT_NE(screens[3].find("\n Starting updater ... [ ERROR ]\n\n Press <Enter> to continue"),
            std::string::npos)
      << screens[3];
  EXPECT_NE(screens[4].find("  3) Options"), std::string::npos);
}

// The Help item in the main menu is 4 here. An index with no version line shows 0.
TEST_F(OptionsProgramTest, HelpItemShowsTheCatalogueVersionOrZero) {
  const struct {
    std::string index;
    const char* shown;
  } cases[] = {{CatalogueIndex({"Linux"}, "2026.4"), "2026.4"},
               {"[categories]\ncount=1\n1=Linux\n", "0"}};
  for (const auto& c : cases) {
    root_.Write("db/db.ini", c.index);
    auto r = Run("4\n0\n0\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find(std::string("\n Vantorel\n Version: 2.2.1 - April 2012\n DB version: ") +
                            c.shown + "\n"),
              std::string::npos)
        << r.Output;
  }
}

}  // namespace
