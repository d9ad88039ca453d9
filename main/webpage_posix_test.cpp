// The web pages of the options and help menus, opened through a recording
// stand-in for xdg-open, and given to the user where there is none.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "main/addresses.h"
#include "main/help.h"
#include "main/options.h"
#include "main/screens.h"
#include "platform/shell.h"
#include "tests/support/console_memory.h"
#include "tests/support/env_guard.h"
#include "tests/support/shell_recorder.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class WebPageTest : public ::testing::Test {
 protected:
  WebPageTest() {
    fs::create_directories(dir_ + "/bin");
    env_.Set("PATH", dir_ + "/bin");
    InitConsole();
  }

  void InstallOpener() const {
    const std::string opener = dir_ + "/bin/xdg-open";
    std::ofstream(opener) << "#!/bin/sh\necho \"$*\" > '" << dir_ << "/opened.tmp'\n/bin/mv '" << dir_
                          << "/opened.tmp' '" << dir_ << "/opened'\n";
    ::chmod(opener.c_str(), 0755);
  }
  // What the stand-in was given; it runs on its own, so wait a little.
  std::string Opened() const {
    for (int i = 0; i < 100 && !fs::exists(dir_ + "/opened"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(dir_ + "/opened");
    std::string line;
    std::getline(in, line);
    return line;
  }

  TTempFolder tmp_{"vt-webpage"};
  TEnvGuard env_;
  const std::string dir_ = tmp_.Folder();
};

struct PageCase {
  const char* what;
  void (*menu)();
  const char* choice;
  const std::string* url;
};

const PageCase kPages[] = {
    {"options homepage", OptionsMenu, "5", &HomePageUrl},
    {"options bug report", OptionsMenu, "6", &BugReportUrl},
    {"help homepage", HelpMenu, "3", &HomePageUrl},
};

TEST_F(WebPageTest, EachPageOpensWithOpenAndTheMenuReturnsAtOnce) {
  InstallOpener();
  for (const auto& c : kPages) {
    fs::remove(dir_ + "/opened");
    TMemoryConsole con;
    TScopedMemoryConsole scope(con);
    TShellRecorder shell;
    con.AddInput({c.choice, "0"});
    c.menu();
    // Back to the main menu: the second line stays unread.
    EXPECT_EQ(con.InputLeft(), 1u) << c.what;
    EXPECT_EQ(shell.LastVerb(), "open") << c.what;
    EXPECT_EQ(Opened(), *c.url) << c.what;
  }
}

// Without an opener the address is written on a line of its own and
// stays until Enter; then the main menu follows.
TEST_F(WebPageTest, WithoutAnOpenerTheAddressIsWrittenForTheUser) {
  for (const auto& c : kPages) {
    TMemoryConsole con;
    TScopedMemoryConsole scope(con);
    con.AddInput({c.choice, ""});
    c.menu();
    const auto rows = con.Rows();
    ASSERT_GE(rows.size(), 4u) << c.what;
    EXPECT_EQ(std::vector<std::string>(rows.end() - 4, rows.end()),
              (std::vector<std::string>{std::string(" > ") + c.choice, " " + *c.url,
                                        " Press <Enter> to continue", ""}))
        << c.what;
    EXPECT_EQ(con.InputLeft(), 0u) << c.what;
  }
}

}  // namespace
