// The virtual disk road of the demo in a root laid out by make-root.sh:
// the real qemu-img creates the disk, the real QEMU (headless) runs the
// demo partition manager, which writes a boot record onto it, and then
// boots the prepared disk, which ends the machine by itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/demo_root.h"
#include "tests/support/temp_folder.h"

namespace {

const char kPrepared[] = "Wrote a boot record onto it: boot the virtual HDD to see it run.";
const char kBooted[] = "Vantorel demo: the virtual HDD has booted.";

class DiskRoadTest : public ::testing::Test {
 protected:
  DiskRoadTest() : noDisplay_("DISPLAY", nullptr), noWayland_("WAYLAND_DISPLAY", nullptr) {}
  // Positions of the texts in the output, each after the one before.
  static void ExpectInOrder(const std::string& output, const std::vector<std::string>& texts) {
    size_t at = 0;
    for (const auto& t : texts) {
      const size_t p = output.find(t, at);
      ASSERT_NE(p, std::string::npos) << "missing after " << at << ": " << t << "\n" << output;
      at = p + t.size();
    }
  }
  TEnvGuard noDisplay_, noWayland_;
  TDemoRoot demo_;
  const TTempRoot& root_ = demo_.Root();
};

TEST_F(DiskRoadTest, OptionsPrepareTheGlobalDiskAndTheMainMenuBootsIt) {
  // Options, Virtual HDD setup, Global, Add / Edit, 10M, Enter, Yes; 128 MB
  // for the partition manager, Enter; the options menu's 0; Boot virtual
  // HDD with 128 MB, Enter; Exit.
  auto r = demo_.Run("4\n1\n1\n1\n10M\n\n1\n1\n\n0\n1\n1\n\n0\n", 120);
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  ExpectInOrder(r.Output, {
      "  1) Virtual HDD setup",
      "  1) Global virtual HDD (for all OS)",
      "               GLOBAL HDD SETUP",
      " Creating 10M HDD\n Formatting 'images//hdd//hdb.img', fmt=vmdk",
      " Do you want to create partitions on it and/or format it?",
      "Checking file ..... [ OK ]",
      "Found the virtual hard disk (BIOS disk 80h).",
      kPrepared,
      " Press <Enter> to continue ",
      "  1) Virtual HDD setup",
      "  1) Boot virtual HDD",
      " Booting from HDD...",
      kBooted,
      " Press <Enter> to continue ",
      "  1) Boot virtual HDD",
  });
  EXPECT_EQ(r.Output.find("QEMU ERROR"), std::string::npos) << r.Output;
}

TEST_F(DiskRoadTest, APerOsDiskIsPreparedOnceAndThenLeftAsItIs) {
  // Options, Virtual HDD setup, for 1 OS, the demo entry, Add / Edit, 10M,
  // Enter, Yes, 128 MB, Enter; then the same entry's Manage, 128 MB, Enter;
  // the options menu's 0; Exit.
  auto r = demo_.Run("4\n1\n2\n1\n1\n10M\n\n1\n1\n\n1\n2\n1\n2\n1\n\n0\n0\n", 120);
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  ExpectInOrder(r.Output, {
      " Choose OS:\n\n---------Demo-------------\n  1) Vantorel demo 1.0\n"
      "---------Own-------------\n  0) Go to Options Menu\n",
      "Working ...",
      "          HDD SETUP - Vantorel demo",
      " Formatting 'images//hdd//hdd-demo.img', fmt=vmdk",
      "Found the virtual hard disk (BIOS disk 80h).",
      kPrepared,
      "          HDD SETUP - Vantorel demo",
      "Found the virtual hard disk (BIOS disk 80h).",
      "It already has a boot record: nothing was written.",
  });
  EXPECT_FALSE(root_.Exists("images/hdd/hdb.img"));
  // The boot record's signature in the disk's first sector.
  const std::string raw = root_.Path("sector.raw");
  const std::string cmd = "qemu-img dd -f vmdk -O raw bs=512 count=1 if='" +
                          root_.Path("images/hdd/hdd-demo.img") + "' of='" + raw + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string sector = root_.Read("sector.raw");
  ASSERT_EQ(sector.size(), 512u);
  EXPECT_EQ(sector.substr(510), "\x55\xaa");
  EXPECT_NE(sector.find("Vantorel demo: the virtual HDD has booted."), std::string::npos);
}

TEST_F(DiskRoadTest, MissingDiskCreatedPreparedAndBooted) {
  // Boot virtual HDD, Yes, 10M, Enter, Yes: the partition manager is
  // downloaded and runs with 128 MB; Enter; the boot with 128 MB; Enter; Exit.
  auto r = demo_.Run("1\n1\n10M\n\n1\n1\n\n1\n\n0\n", 120);
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  ExpectInOrder(r.Output, {
      " Your HDD not exists",
      " Creating 10M HDD\n Formatting 'images//hdd//hdb.img', fmt=vmdk",
      " HDD was created succefully!",
      " Do you want to create partitions on it and/or format it?",
      " Downloading Partition manager \n",
      "Checking file ..... [ OK ]",
      " Partition manager is now running,",
      "Vantorel demo partition manager",
      "Found the virtual hard disk (BIOS disk 80h).",
      kPrepared,
      " Press <Enter> to continue ",
      " Booting from HDD...\n do NOT close this window \n\n",
      kBooted,
      "The machine ends by itself in two seconds.",
      " Press <Enter> to continue ",
      "  1) Boot virtual HDD",
  });
  EXPECT_EQ(r.Output.find("QEMU ERROR"), std::string::npos) << r.Output;
  EXPECT_EQ(demo_.Server().Requests(), std::vector<std::string>{"/demo-partman.iso"});
  // qemu-img's VMDK disk, with the boot record in it.
  EXPECT_EQ(root_.Read("images/hdd/hdb.img").substr(0, 4), "KDMV");
  EXPECT_TRUE(root_.Exists("images/demo-partman.iso"));
}

// Started with SIGCHLD ignored, every wait for a tool failed: qemu-img's
// end never counted. Vantorel takes SIGCHLD back first.
TEST_F(DiskRoadTest, StartedWithChildEndsIgnoredADiskIsStillCreated) {
  // Options, Virtual HDD setup, Global, Add / Edit, 10M, Enter, No; the
  // menus' 0 back to Exit.
  auto r = RunWithInput("/usr/bin/perl",
                        {"-e", "$SIG{CHLD} = 'IGNORE'; exec @ARGV or exit 126",
                         root_.Path("vantorel.exe")},
                        root_.Dir(), "4\n1\n1\n1\n10M\n\n2\n0\n0\n0\n0\n", 60);
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  ExpectInOrder(r.Output, {" Creating 10M HDD\n Formatting 'images//hdd//hdb.img', fmt=vmdk",
                           " HDD was created succefully!",
                           " Do you want to create partitions on it and/or format it?"});
  EXPECT_EQ(root_.Read("images/hdd/hdb.img").substr(0, 4), "KDMV");
}

// A creation that never ended left the user's disk set aside, with no disk
// in its place: the disk menu puts it back, as it was, and says so.
TEST_F(DiskRoadTest, ADiskLeftAsideIsPutBackByTheDiskMenu) {
  const std::string aside = root_.Path("images/hdd/hdb.img.old~");
  ASSERT_EQ(std::system(("qemu-img create -q -f vmdk '" + aside + "' 10M").c_str()), 0);
  const std::string before = root_.Read("images/hdd/hdb.img.old~");
  // Options, Virtual HDD setup, Global; the menus' 0 back to Exit.
  auto r = demo_.Run("4\n1\n1\n0\n0\n0\n", 60);
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  ExpectInOrder(r.Output, {"GLOBAL HDD SETUP", "\n\n"
                           " The old HDD was put back from images\\hdd\\hdb.img.old~.\n\n"
                           "  1) Add / Edit virtual HDD\n"});
  EXPECT_EQ(root_.Read("images/hdd/hdb.img"), before);
  EXPECT_FALSE(root_.Exists("images/hdd/hdb.img.old~"));
}

// A disk that is a link to the user's disk outside the root: neither the
// partition manager nor the boot starts QEMU with it, and that disk stays
// as it was, byte for byte.
TEST_F(DiskRoadTest, ALinkedDiskIsRefusedOnTheManagerAndTheBootRoads) {
  TTempFolder outside("vantorel-outside");
  const std::string disk = outside.Path("disk.img");
  ASSERT_EQ(std::system(("qemu-img create -q -f vmdk '" + disk + "' 10M").c_str()), 0);
  const std::string before = outside.Read("disk.img");
  std::filesystem::create_symlink(disk, root_.Path("images/hdd/hdb.img"));
  const struct {
    const char* road;
    const char* input;
    const char* after;
  } cases[] = {
      // Options, Virtual HDD setup, Global, Manage; Enter; the options
      // menu's 0; Exit.
      {"manager", "4\n1\n1\n2\n\n0\n0\n", " Operation was not succesful"},
      // Boot virtual HDD with 128 MB; Enter; Exit.
      {"boot", "1\n1\n\n0\n", " Press <Enter> to continue "},
  };
  for (const auto& c : cases) {
    auto r = demo_.Run(c.input, 60);
    ASSERT_EQ(r.ExitCode, 0) << c.road << "\n" << r.Output;
    ExpectInOrder(r.Output, {" * ERROR : virtual HDD images\\hdd\\hdb.img is a link\n", c.after,
                             "  1) Boot virtual HDD"});
    EXPECT_EQ(r.Output.find("Vantorel demo partition manager"), std::string::npos) << c.road;
    EXPECT_EQ(r.Output.find(kBooted), std::string::npos) << c.road;
    EXPECT_EQ(outside.Read("disk.img"), before) << c.road;
  }
  EXPECT_TRUE(demo_.Server().Requests().empty());
}

}  // namespace
