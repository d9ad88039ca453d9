// Runs in the real QEMU (qemu-system-i386, headless) through the launcher,
// in a root laid out by make-root.sh: the demo image boots, prints its
// lines on the serial port and ends the machine by itself.
#include <gtest/gtest.h>

#include "tests/catalogue_fixture.h"
#include "tests/demo_root.h"
#include "tests/support/file_text.h"

namespace {

const char kBooted[] = "Vantorel demo: this image has booted in QEMU.";

class RunProgramTest : public ::testing::Test {
 protected:
  RunProgramTest() : noDisplay_("DISPLAY", nullptr), noWayland_("WAYLAND_DISPLAY", nullptr) {}
  TEnvGuard noDisplay_, noWayland_;
  TDemoRoot demo_;
  const TTempRoot& root_ = demo_.Root();
};

TEST_F(RunProgramTest, DownloadCheckRunAndBackToTheMenu) {
  // Demo category, its entry, "1) Download and run", 128 MB, Enter, Exit.
  auto r = demo_.Run("2\n1\n1\n1\n\n0\n");
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  const size_t check = r.Output.find("Checking file ..... [ OK ]");
  const size_t ram = r.Output.find(" Select RAM for QEMU");
  const size_t running = r.Output.find(
      " Host OS: 64-bit\n QEMU: 7.");
  const size_t ok = r.Output.find(" Ram for qemu: 128mb [ OK ]\n\n Vantorel demo is now running,\n"
                                  " do NOT close this window \n\n");
  const size_t booted = r.Output.find(kBooted);
  const size_t wait = r.Output.find("\n Press <Enter> to continue \n");
  EXPECT_NE(check, std::string::npos) << r.Output;
  EXPECT_LT(check, ram);
  EXPECT_LT(ram, running);
  EXPECT_LT(running, ok);
  EXPECT_LT(ok, booted);
  EXPECT_LT(booted, wait);
  EXPECT_NE(wait, std::string::npos) << r.Output;
  EXPECT_EQ(r.Output.find("QEMU ERROR"), std::string::npos) << r.Output;
  // The main menu comes back after the run.
  const auto screens = ScreensOf(r.Output);
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_NE(screens[3].find("  2) Demo"), std::string::npos);
  EXPECT_EQ(root_.Read("qemu1/stderr.txt"), "");
}

// An own entry has no extra QEMU arguments, so no debug-exit device: the
// image ends the machine by an ACPI power-off.
TEST_F(RunProgramTest, TheDemoImageAsAnOwnEntryEndsByItself) {
  // Options, OS Database setup, Add OS with the demo image's link, back to
  // the main menu; Own, the entry, "1) Download and run", 128 MB, Enter, Exit.
  const std::string added = "4\n2\n1\nMine\n1.0\ndemo.img\n" + demo_.Server().Url() +
                            "/demo.img\nfdd\n\n\n0\n";
  auto r = demo_.Run(added + "3\n1\n1\n1\n\n0\n", 40);
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(root_.Read("db/Own.ini").find("other"), std::string::npos);
  const size_t booted = r.Output.find(kBooted);
  const size_t ends = r.Output.find("The machine ends by itself in two seconds.", booted);
  const size_t wait = r.Output.find("\n Press <Enter> to continue ", ends);
  EXPECT_NE(booted, std::string::npos) << r.Output;
  EXPECT_NE(wait, std::string::npos) << r.Output;
  EXPECT_EQ(r.Output.find("QEMU ERROR"), std::string::npos) << r.Output;
}

// The README's example of an own entry: the demo image under its second
// name is downloaded and run, and deleting the entry leaves the Demo
// entry's image where it is.
TEST_F(RunProgramTest, TheReadmesOwnEntryHasAnImageOfItsOwn) {
  std::filesystem::copy_file(DemoImagePath(), root_.Path("images/demo.img"));
  const std::string added = "4\n2\n1\nMy demo\n1.0\nown-demo.img\n" + demo_.Server().Url() +
                            "/own-demo.img\nfdd\n\n\n0\n";
  // Added, then Own, the entry, "1) Download and run", 128 MB, Enter, Exit.
  auto r = demo_.Run(added + "3\n1\n1\n1\n\n0\n", 40);
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(demo_.Server().Requests(), std::vector<std::string>{"/own-demo.img"});
  EXPECT_NE(r.Output.find(" Downloading My demo 1.0\n\n"), std::string::npos) << r.Output;
  const size_t booted = r.Output.find(kBooted);
  EXPECT_NE(booted, std::string::npos) << r.Output;
  EXPECT_NE(r.Output.find("\n Press <Enter> to continue ", booted), std::string::npos);
  EXPECT_EQ(root_.Read("images/own-demo.img"), ReadFileText(DemoImagePath()));

  // Options, OS Database setup, Delete OS, the entry, Enter, back, Exit.
  auto deleted = demo_.Run("4\n2\n3\n1\n\n0\n0\n");
  ASSERT_EQ(deleted.ExitCode, 0) << deleted.Output;
  EXPECT_NE(deleted.Output.find("\n Deleting My demo 1.0 ...... [ OK ]\n"), std::string::npos)
      << deleted.Output;
  EXPECT_FALSE(root_.Exists("images/own-demo.img"));
  EXPECT_EQ(root_.Read("images/demo.img"), ReadFileText(DemoImagePath()));
  EXPECT_EQ(root_.Read("db/Own.ini"), "[main]\ncount=0\n");
}

TEST_F(RunProgramTest, BlanksInTheImagesFolderAndTheFileName) {
  TTempRoot served;
  std::filesystem::copy_file(DemoImagePath(), served.Path("my demo.img"));
  TLocalServer server(served.Dir());
  demo_.SetEntry({{"download", server.Url() + "/my%20demo.img"}, {"filename", "my demo.img"}});
  demo_.SetOptions("[paths]\nimages=my images\n");
  root_.MakeDir("my images");
  auto r = demo_.Run("2\n1\n1\n1\n\n0\n");
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find("Checking file ..... [ OK ]"), std::string::npos) << r.Output;
  EXPECT_NE(r.Output.find(kBooted), std::string::npos) << r.Output;
  EXPECT_EQ(r.Output.find("QEMU ERROR"), std::string::npos) << r.Output;
  EXPECT_EQ(root_.Read("my images/my demo.img"), served.Read("my demo.img"));
  EXPECT_FALSE(root_.Exists("my images/temp/my demo.img"));
}

TEST_F(RunProgramTest, VgaOfMoreThanOneWordIsRefused) {
  std::filesystem::copy_file(DemoImagePath(), root_.Path("images/demo.img"));
  demo_.SetEntry({{"vga", "std -plugin x"}});
  auto r = demo_.Run("2\n1\n1\n\n0\n");
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find(" do NOT close this window \n\n * ERROR : bad vga - the display card "
                          "is one word of letters and digits\n\n Press <Enter> to continue "),
            std::string::npos)
      << r.Output;
  EXPECT_EQ(r.Output.find(kBooted), std::string::npos) << r.Output;
  EXPECT_FALSE(root_.Exists("qemu1/stderr.txt"));
}

TEST_F(RunProgramTest, NegativeStoredRamAsksForTheSize) {
  std::filesystem::copy_file(DemoImagePath(), root_.Path("images/demo.img"));
  demo_.SetOptions("[qemu]\nram=-99\n");
  auto r = demo_.Run("2\n1\n0\n0\n");
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find(" Select RAM for QEMU"), std::string::npos) << r.Output;
}

TEST_F(RunProgramTest, PresentImageRunsAtOnceWithStoredSizeAndBothDisks) {
  std::filesystem::copy_file(DemoImagePath(), root_.Path("images/demo.img"),
                             std::filesystem::copy_options::overwrite_existing);
  // Disks of the run: created by qemu-img, as the disk screens do.
  for (const char* disk : {"images/hdd/hdb.img", "images/hdd/hdd-demo.img"}) {
    const std::string cmd = "qemu-img create -q -f qcow2 '" + root_.Path(disk) + "' 1M";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  demo_.SetOptions("[options]\nqemu=3\n[qemu]\nram=64\n");
  auto r = demo_.Run("2\n1\n\n0\n");
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(r.Output.find("You don`t have"), std::string::npos);
  EXPECT_EQ(r.Output.find("Select RAM"), std::string::npos);
  EXPECT_NE(r.Output.find(" QEMU: 7.2"), std::string::npos);
  EXPECT_NE(r.Output.find(" Ram for qemu: 64mb [ OK ]"), std::string::npos);
  EXPECT_NE(r.Output.find(kBooted), std::string::npos) << r.Output;
  EXPECT_EQ(r.Output.find("QEMU ERROR"), std::string::npos) << r.Output;
  EXPECT_TRUE(root_.Exists("qemu2/stderr.txt"));
  EXPECT_TRUE(demo_.Server().Requests().empty());
}

TEST_F(RunProgramTest, QemusOwnErrorIsShownAfterTheRun) {
  std::filesystem::copy_file(DemoImagePath(), root_.Path("images/demo.img"));
  demo_.SetEntry({{"other", "-device no-such-card"}});
  auto r = demo_.Run("2\n1\n1\n\n0\n");
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find("\n Qemu .... [ ERROR ]\n  QEMU ERROR:   qemu-system-i386: -device "
                          "no-such-card: 'no-such-card' is not a valid device model name\n\n\n"
                          " Press <Enter> to continue "),
            std::string::npos)
      << r.Output;
}

TEST_F(RunProgramTest, ErrorFileWithTwoLines) {
  std::filesystem::copy_file(DemoImagePath(), root_.Path("images/demo.img"));
  // A QEMU that fails with two lines, found by the launcher on the search path.
  root_.Script("fakebin/qemu-system-i386", "echo 'first line' >&2\necho 'second' >&2\nexit 1");
  const std::string path = root_.Path("fakebin") + ":" + std::getenv("PATH");
  TEnvGuard env("PATH", path.c_str());
  auto r = demo_.Run("2\n1\n1\n\n0\n");
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find(" do NOT close this window \n\n Qemu .... [ ERROR ]\n"
                          "  QEMU ERROR:   first line\n  second\n\n\n Press <Enter> to continue "),
            std::string::npos)
      << r.Output;
  EXPECT_EQ(root_.Read("qemu1/stderr.txt"), "first line\nsecond\n");
}

TEST_F(RunProgramTest, MissingQemuBuildEndsTheProgram) {
  std::filesystem::copy_file(DemoImagePath(), root_.Path("images/demo.img"));
  std::filesystem::remove(root_.Path("qemu1/qemu.exe"));
  // The start-up checks miss the build and wait for Enter first.
  auto r = demo_.Run("\n2\n1\n1\n\n0\n");
  EXPECT_EQ(r.ExitCode, 217) << r.Output;
  EXPECT_NE(r.Output.find("Failed to execute " + root_.Dir() + "qemu1\\qemu -L .\\qemu1 "
                          "-soundhw ac97 -localtime -device isa-debug-exit"),
            std::string::npos)
      << r.Output;
}

}  // namespace
