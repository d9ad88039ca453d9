// The clean mode's file logic and the status request's command line, run
// in a temporary root.

#include <gtest/gtest.h>

#include <filesystem>

#include "main/addresses.h"
#include "tests/support/console_memory.h"
#include "tests/support/restore.h"
#include "tests/support/temp_folder.h"
#include "updater/update_run.h"
#include "updater/updater.h"

namespace fs = std::filesystem;

namespace {

class UpdaterRootTest : public ::testing::Test {
 protected:
  UpdaterRootTest() {
    root_.MakeDir("updater");
    updater::RootDir = root_.Path("updater\\..\\");
  }

  void Write(const std::string& relative, const std::string& text) { root_.Write(relative, text); }
  void Make(const std::string& relative) { Write(relative, "x"); }
  bool Has(const std::string& relative) const { return root_.Exists(relative); }

  TRestore<std::string> rootDir_{updater::RootDir};
  TRestore<std::string> server_{UpdateServerBase};
  TRestore<bool> portable_{updater::PortableEdition};
  TTempFolder root_{"vt-upd"};
  TMemoryConsole console_;
  TScopedMemoryConsole scoped_{console_};
};

TEST_F(UpdaterRootTest, CleanModeDeletesEachNamedFileThatIsThere) {
  Make("needclean");
  Make("updater/temp/status.dat");
  Make("updater/temp/sub/prg.exe");
  updater::CleanMode();
  EXPECT_FALSE(Has("needclean"));
  EXPECT_FALSE(Has("updater/temp"));
  EXPECT_TRUE(Has("updater"));
  EXPECT_EQ(console_.Rows(), (std::vector<std::string>{"  Cleaning...", ""}));
  EXPECT_EQ(console_.InputLeft(), 0u);
}

TEST_F(UpdaterRootTest, CleanModeWithNothingToDelete) {
  updater::CleanMode();
  EXPECT_EQ(console_.Rows(), (std::vector<std::string>{"  Cleaning...", ""}));
  EXPECT_TRUE(Has("updater"));
}

TEST_F(UpdaterRootTest, CleanModeKeepsTheOnlyCopyOfTheProgram) {
  struct Case {
    bool vantorel;
    bool tresvaleStays;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    Make("tresvale.exe");
    if (c.vantorel) Make("vantorel.exe");
    updater::CleanMode();
    EXPECT_EQ(Has("tresvale.exe"), c.tresvaleStays) << c.vantorel;
    EXPECT_EQ(Has("vantorel.exe"), c.vantorel);
    fs::remove(root_.Path("tresvale.exe"));
    fs::remove(root_.Path("vantorel.exe"));
  }
}

TEST_F(UpdaterRootTest, CleanModeDeletesTheOldUpdaterWithItsVersionFile) {
  struct Case {
    bool oldUpdater;
    bool versionFile;
    bool versionFileStays;
  } cases[] = {{true, true, false}, {false, true, true}, {true, false, false}};
  for (const auto& c : cases) {
    if (c.oldUpdater) Make("updater/upt.exe");
    if (c.versionFile) Make("updater/ver.ini");
    updater::CleanMode();
    EXPECT_FALSE(Has("updater/upt.exe"));
    EXPECT_EQ(Has("updater/ver.ini"), c.versionFileStays) << c.oldUpdater << c.versionFile;
    fs::remove(root_.Path("updater/ver.ini"));
  }
}

TEST_F(UpdaterRootTest, StatusRequestCarriesTheValuesAsReadButNeverAsExtraArguments) {
  UpdateServerBase = "http://127.0.0.1:1/quelmo/vantorel2";
  Write("ver.ini", "[version]\nversion=2.2 beta&x\naver=-3\n");
  Write("db/db.ini", "[version]\nversion=1\t-O\"x\naver=1\n");
  updater::ReadInstallation();
  EXPECT_EQ(updater::StatusRequestLine(),
            updater::RootDir + "wget\\wget.exe -q -O temp\\status.dat "
            "http://127.0.0.1:1/quelmo/vantorel2/status.php?p=vantorel&v=2.2%20beta&x&av=-3"
            "&dbv=1%09-O%22x&dbav=1");
  // A root with a blank in it is quoted as a program path.
  updater::RootDir = "C:\\Program Files\\V\\updater\\..\\";
  EXPECT_EQ(updater::StatusRequestLine().substr(0, 46),
            "\"C:\\Program Files\\V\\updater\\..\\wget\\wget.exe\" ");
}

TEST_F(UpdaterRootTest, ServerBaseComesFromTheSettingsFileOnlyWhenNamed) {
  const std::string base = UpdateServerBase;
  struct Case {
    std::string settings;
    std::string expected;
  } cases[] = {
      {"", base},
      {"[update]\nserver=\n", base},
      {"[paths]\ndb=db\n", base},
      {"[update]\nserver=http://127.0.0.1:8080/quelmo/vantorel2\n",
       "http://127.0.0.1:8080/quelmo/vantorel2"},
  };
  for (const auto& c : cases) {
    UpdateServerBase = base;
    Write("options.ini", c.settings);
    updater::ReadUpdateServer();
    EXPECT_EQ(UpdateServerBase, c.expected) << c.settings;
  }
}

}  // namespace
