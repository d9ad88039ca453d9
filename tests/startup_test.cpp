// Vantorel's start-up checks: folders, leftovers, the tool lines, the wait
// for a missing tool and the updater started for a marker file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/catalogue_fixture.h"
#include "tests/support/env_guard.h"
#include "tests/tools_fixture.h"

namespace {

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    // A started updater must take over this terminal, never open a window.
    env_.UnsetDesktop();
    root_.InstallVantorel();
    root_.Write("db/db.ini", CatalogueIndex({"Linux"}));
    root_.Write("updater/3ver.ini", "[qemu1]\nversion=0.9.0\n");
    InstallRecorder(root_, "updater/updater.exe", "updater.started");
    InstallToolFiles(root_);
  }

  TProgramResult Run(const std::string& input) {
    return RunWithInput(root_.Path("vantorel.exe"), {}, root_.Dir(), input);
  }
  // The lines the checks wrote: from the one after the catalogue's to the
  // first screen.
  std::vector<std::string> CheckLines(const TProgramResult& r) {
    const std::string before = ScreensOf(r.Output)[0];
    const size_t from = before.find("\n > Linux\n");
    return from == std::string::npos ? std::vector<std::string>{}
                                     : SplitLines(before.substr(from + 10));
  }
  void Remove(const std::string& relative) { std::remove(root_.Path(relative).c_str()); }
  std::string UpdaterFolder() const { return root_.Dir() + "updater"; }

  TEnvGuard env_;
  TTempRoot root_;
};

std::vector<std::string> ToolLines(const std::vector<std::string>& status) {
  const char* labels[] = {"  Updater ...", "  Qemu 0.9.0 ...", "  Qemu Unknown ...",
                          "  KQemu ...",   "  WGet ...",       "  MD5sum ..."};
  std::vector<std::string> lines = {"", "Checking files ..."};
  for (size_t i = 0; i < 6; ++i) lines.push_back(labels[i] + status[i]);
  lines.push_back("");
  return lines;
}

TEST_F(StartupTest, AllToolsPresentNoWait) {
  auto r = Run("0\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(CheckLines(r), ToolLines(std::vector<std::string>(6, " [ OK ]"))) << r.Output;
  EXPECT_TRUE(root_.Exists("images/hdd"));
  EXPECT_FALSE(root_.Exists("updater.started"));
}

TEST_F(StartupTest, MissingToolsAndTheWait) {
  struct Case {
    const char* missing;
    size_t row;
    const char* status;
    bool waits;
  } cases[] = {
      {"updater/updater.exe", 0, " [ ERROR ] - updater is outdated or missing.", false},
      {"qemu1/qemu.exe", 1, " [ ERROR ]", true},
      {"qemu2/qemu.exe", 2, " [ ERROR ]", true},
      // A 64-bit host needs no kqemu.
      {"kqemu/USB-Kqemu.exe", 3, " [ WARN! ]", false},
      {"wget/wget.exe", 4, " [ ERROR ]", true},
      {"md5sum/md5.exe", 5, " [ ERROR ]", true},
  };
  for (const auto& c : cases) {
    const std::string kept = root_.Read(c.missing);
    Remove(c.missing);
    std::vector<std::string> status(6, " [ OK ]");
    status[c.row] = c.status;
    std::vector<std::string> expected = ToolLines(status);
    // The wait shows as the empty line that was typed.
    if (c.waits) expected.insert(expected.end() - 1, "");
    auto r = Run(c.waits ? "\n0\n" : "0\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(CheckLines(r), expected) << r.Output;
    root_.Write(c.missing, kept);
  }
}

TEST_F(StartupTest, LeftoversGoAndTheOldImageIsRenamed) {
  root_.Write("temp/part.iso", "x");
  root_.Write("temp/sub/file", "x");
  root_.Write("updater/temp/status.dat", "OK");
  root_.Write("images/Selbrun_Codename_Orbel101.iso", "old");
  auto r = Run("0\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_FALSE(root_.Exists("temp"));
  EXPECT_FALSE(root_.Exists("updater/temp"));
  EXPECT_TRUE(root_.Exists("updater/updater.exe"));
  EXPECT_FALSE(root_.Exists("images/Selbrun_Codename_Orbel101.iso"));
  EXPECT_EQ(root_.Read("images/Selbrun_Extended.4.0-i686.iso"), "old");

  // The newer name taken: both stay.
  root_.Write("images/Selbrun_Codename_Orbel101.iso", "older");
  EXPECT_EQ(Run("0\n").ExitCode, 0);
  EXPECT_EQ(root_.Read("images/Selbrun_Codename_Orbel101.iso"), "older");
  EXPECT_EQ(root_.Read("images/Selbrun_Extended.4.0-i686.iso"), "old");
}

// A start that deleted what a link points to would lose files outside the
// root: each leftover folder that is a link goes as a link.
TEST_F(StartupTest, LinkedLeftoverFoldersGoAsLinks) {
  root_.Write("elsewhere/keep.txt", "keep");
  for (const char* link : {"temp", "updater/temp"})
    std::filesystem::create_directory_symlink(root_.Path("elsewhere"), root_.Path(link));
  auto r = Run("0\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_FALSE(std::filesystem::is_symlink(root_.Path("temp")));
  EXPECT_FALSE(std::filesystem::is_symlink(root_.Path("updater/temp")));
  EXPECT_EQ(root_.Read("elsewhere/keep.txt"), "keep");
  EXPECT_TRUE(root_.Exists("updater/updater.exe"));
}

// A FIFO would hold the start at "Reading db ..." for ever, and a folder
// read as an empty file would hide the fault.
TEST_F(StartupTest, SettingsOrCatalogueFileThatIsNoFileEndsTheProgram) {
  const struct {
    const char* file;
    const char* named;  // as the report names it under the root
    bool fifo;
    const char* input;
  } cases[] = {
      {"options.ini", "options.ini", true, "0\n"},
      {"options.ini", "options.ini", false, "0\n"},
      {"updater/3ver.ini", "updater\\3ver.ini", true, "0\n"},
      {"db/db.ini", "db\\db.ini", true, "0\n"},
      // The category Linux, opened from the main menu.
      {"db/Linux.ini", "db\\Linux.ini", true, "2\n0\n0\n"},
  };
  for (const auto& c : cases) {
    const std::string path = root_.Path(c.file);
    const std::string kept = root_.Exists(c.file) ? root_.Read(c.file) : "";
    std::filesystem::remove(path);
    if (c.fifo)
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << c.file;
    else
      std::filesystem::create_directory(path);
    auto r = RunWithInput(root_.Path("vantorel.exe"), {}, root_.Dir(), c.input, 20);
    EXPECT_EQ(r.ExitCode, 217) << c.file << "\n" << r.Output;
    EXPECT_NE(r.Output.find("\nAn unhandled error occurred: Unable to read file " +
                            root_.Dir() + c.named + ": not a file\n"),
              std::string::npos)
        << c.file << "\n" << r.Output;
    std::filesystem::remove(path);
    if (!kept.empty()) root_.Write(c.file, kept);
  }
}

TEST_F(StartupTest, MarkersStartTheUpdater) {
  struct Case {
    std::vector<const char*> markers;
    const char* record;
  } cases[] = {
      {{"needupdate"}, ""},
      {{"needclean"}, "arg:-c\n"},
      // The update run first; the clean mode waits for the next start.
      {{"needupdate", "needclean"}, ""},
  };
  for (const auto& c : cases) {
    for (const char* m : c.markers) root_.Write(m, "");
    Remove("updater.started");
    auto r = Run("0\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    auto lines = CheckLines(r);
    ASSERT_FALSE(lines.empty()) << r.Output;
    EXPECT_EQ(lines.back(), "Starting updater ... [ OK ]");
    EXPECT_EQ(CountOf(r.Output, "Starting updater"), 1);
    ASSERT_TRUE(root_.Exists("updater.started")) << r.Output;
    EXPECT_EQ(root_.Read("updater.started"), std::string(c.record) + "cwd:" + UpdaterFolder() + "\n");
    // Deleting them is the updater's work.
    for (const char* m : c.markers) EXPECT_TRUE(root_.Exists(m));
    for (const char* m : c.markers) Remove(m);
  }
}

// The command lines and the markers name the root's files relative to the
// working folder: started from another folder that holds files of the same
// names, Vantorel still uses only the root's.
TEST_F(StartupTest, StartedFromAnotherFolderItUsesOnlyTheRootsFiles) {
  TTempFolder other("vt-elsewhere");
  other.Write("images/hdd/hdb.img", "not the root's");
  for (const char* m : {"needupdate", "needclean"}) other.Write(m, "");
  root_.Write("images/hdd/hdb.img", "the root's");
  // Options, Virtual HDD setup, Global, Delete, Yes, Enter; back, Exit.
  auto r = RunWithInput(root_.Path("vantorel.exe"), {}, other.Dir(), "3\n1\n1\n3\n1\n\n0\n0\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find("\n Virtual HDD was deleted\n"), std::string::npos) << r.Output;
  EXPECT_FALSE(root_.Exists("images/hdd/hdb.img"));
  EXPECT_EQ(other.Read("images/hdd/hdb.img"), "not the root's");
  // The other folder's markers are not the installation's.
  EXPECT_EQ(r.Output.find("Starting updater"), std::string::npos) << r.Output;
  EXPECT_FALSE(root_.Exists("updater.started"));
}

// The updater started for a marker runs on its own; an error that ends
// Vantorel afterwards is still Vantorel's end, with its own exit code.
TEST_F(StartupTest, StartedUpdaterKeepsVantorelsOwnExitCode) {
  root_.Write("needclean", "");
  auto r = Run("");
  EXPECT_EQ(r.ExitCode, 217) << r.Output;
  EXPECT_NE(r.Output.find("An unhandled error occurred"), std::string::npos);
  ASSERT_TRUE(root_.Exists("updater.started")) << r.Output;
  EXPECT_EQ(root_.Read("updater.started"), "arg:-c\ncwd:" + UpdaterFolder() + "\n");
}

TEST_F(StartupTest, RefusedStartsAreReportedAndWaitedFor) {
  Remove("updater/updater.exe");
  root_.Write("needupdate", "");
  root_.Write("needclean", "");
  auto r = Run("\n\n0\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  auto lines = CheckLines(r);
  ASSERT_GE(lines.size(), 2u) << r.Output;
  // Each refusal waits; the typed line ends the row.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
            std::vector<std::string>(2, "Starting updater ... [ ERROR ] Please run updater manually!"));
  EXPECT_FALSE(root_.Exists("updater.started"));
}

}  // namespace
