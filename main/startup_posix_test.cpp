// "Check for updates" as its screen shows it. POSIX only: a started updater
// here waits for the end of the test program, which never runs it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "main/mainmenu.h"
#include "main/settings.h"
#include "main/startup.h"
#include "platform/console_memory.h"

namespace fs = std::filesystem;

namespace {

class UpdaterMenuTest : public ::testing::Test {
 protected:
  UpdaterMenuTest() {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("vt-menu-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root_ / "updater");
    RootDir = root_.string() + "/";
    ExitRequested = false;
  }
  ~UpdaterMenuTest() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path root_;
  MemoryConsole console_;
  ScopedMemoryConsole scoped_{console_};
};

TEST_F(UpdaterMenuTest, RefusedStartWaitsAndStays) {
  console_.AddInput("");
  UpdaterMenu();
  const auto rows = console_.Rows();
  ASSERT_GE(rows.size(), 4u);
  EXPECT_NE(console_.Text().find("UPDATER"), std::string::npos);
  EXPECT_EQ(std::vector<std::string>(rows.end() - 4, rows.end()),
            (std::vector<std::string>{" Starting updater ... [ ERROR ]", "",
                                      " Press <Enter> to continue", ""}));
  EXPECT_EQ(console_.InputLeft(), 0u);
  EXPECT_FALSE(ExitRequested);
}

TEST_F(UpdaterMenuTest, StartedUpdaterEndsTheProgram) {
  const fs::path updater = root_ / "updater" / "updater.exe";
  std::ofstream(updater) << "#!/bin/sh\n";
  fs::permissions(updater, fs::perms::owner_all);
  console_.AddInput("");
  UpdaterMenu();
  const auto rows = console_.Rows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[rows.size() - 2], " Starting updater ... [ OK ]");
  EXPECT_EQ(console_.InputLeft(), 1u);
  EXPECT_TRUE(ExitRequested);
}

}  // namespace
