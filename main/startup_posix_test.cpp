// "Check for updates" as its screen shows it. POSIX only: a started updater
// here waits for the end of the test program, which never runs it.

#include <gtest/gtest.h>

#include "main/mainmenu.h"
#include "main/settings.h"
#include "main/startup.h"
#include "tests/support/console_memory.h"
#include "tests/support/env_guard.h"
#include "tests/support/settings_guard.h"
#include "tests/support/temp_folder.h"

namespace {

// Members are torn down in reverse order, so the console is restored first and the environment
// last.
class UpdaterMenuTest : public ::testing::Test {
 protected:
  UpdaterMenuTest() {
    env_.UnsetDesktop();
    // The updater folder exists but holds no updater.exe unless a test writes one, so by default
    // the start is refused.
    root_.MakeDir("updater");
    RootDir = root_.Dir();
    ExitRequested = false;
  }

  TEnvGuard env_;
  TSettingsGuard settings_;
  TRestore<bool> exit_{ExitRequested};
  TTempFolder root_{"vt-menu"};
  TMemoryConsole console_;
  TScopedMemoryConsole scoped_{console_};
};

TEST_F(UpdaterMenuTest, RefusedStartWaitsAndStays) {
  // One empty line answers the Enter wait that follows a refused start.
  console_.AddInput("");
  UpdaterMenu();
  const auto rows = console_.Rows();
  // The last four rows are the status, a blank line, the prompt, and the empty row after it.
  ASSERT_GE(rows.size(), 4u);
  EXPECT_NE(console_.Text().find("UPDATER"), std::string::npos);
  EXPECT_EQ(std::vector<std::string>(rows.end() - 4, rows.end()),
            (std::vector<std::string>{" Starting updater ... [ ERROR ]", "",
                                      " Press <Enter> to continue", ""}));
  EXPECT_EQ(console_.InputLeft(), 0u);
  EXPECT_FALSE(ExitRequested);
}

TEST_F(UpdaterMenuTest, StartedUpdaterEndsTheProgram) {
  root_.Script("updater/updater.exe", "");
  console_.AddInput("");
  UpdaterMenu();
  const auto rows = console_.Rows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[rows.size() - 2], " Starting updater ... [ OK ]");
  // The queued Enter is left unread, which shows that a successful start does not wait.
  EXPECT_EQ(console_.InputLeft(), 1u);
  EXPECT_TRUE(ExitRequested);
}

}  // namespace
