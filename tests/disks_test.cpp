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
  // The first sector of a VMDK disk, as the machine reads it.
  std::string FirstSector(const std::string& disk) const {
    const std::string raw = root_.Path("sector.raw");
    const std::string cmd = "qemu-img dd -f vmdk -O raw bs=512 count=1 if='" + disk + "' of='" +
                            raw + "'";
    if (std::system(cmd.c_str()) != 0) return "";
    return root_.Read("sector.raw");
  }
  // A VMDK disk of 10 MB outside the root, the user's own, and a link to it
  // in the root's disk folder.
  std::string LinkedDisk(const TTempFolder& outside, const std::string& disk) const {
    const std::string target = outside.Path(disk);
    if (std::system(("qemu-img create -q -f vmdk '" + target + "' 10M").c_str()) != 0) return "";
    std::filesystem::create_symlink(target, root_.Path("images/hdd/" + disk));
    return target;
  }
  static bool HasBootRecord(const std::string& sector) {
    return sector.size() == 512 && sector.substr(510) == "\x55\xaa" &&
           sector.find(kBooted) != std::string::npos;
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
  EXPECT_TRUE(HasBootRecord(FirstSector(root_.Path("images/hdd/hdd-demo.img"))));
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

// A global disk that is a link to the user's disk outside the root is
// attached as any disk: the partition manager writes its boot record into
// that disk, which then boots, and the link stays a link.
TEST_F(DiskRoadTest, ALinkedGlobalDiskIsPreparedAndBooted) {
  TTempFolder outside("vantorel-outside");
  const std::string disk = LinkedDisk(outside, "hdb.img");
  ASSERT_FALSE(disk.empty());
  // Options, Virtual HDD setup, Global, Manage with 128 MB, Enter; the
  // options menu's 0; Boot virtual HDD with 128 MB, Enter; Exit.
  auto r = demo_.Run("4\n1\n1\n2\n1\n\n0\n1\n1\n\n0\n", 60);
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  ExpectInOrder(r.Output, {"Vantorel demo partition manager",
                           "Found the virtual hard disk (BIOS disk 80h).", kPrepared,
                           " Booting from HDD...", kBooted, "  1) Boot virtual HDD"});
  EXPECT_EQ(r.Output.find("QEMU ERROR"), std::string::npos) << r.Output;
  EXPECT_TRUE(std::filesystem::is_symlink(root_.Path("images/hdd/hdb.img")));
  EXPECT_TRUE(HasBootRecord(FirstSector(disk)));
}

// The image run attaches a linked global disk and a linked per-OS disk: the
// entry's image is the partition manager's CD, which writes its boot record
// into the first hard disk it finds.
TEST_F(DiskRoadTest, LinkedDisksAreWrittenByTheImageRun) {
  std::filesystem::copy_file(BuildDir() + "/demo/demo-partman.iso",
                             root_.Path("images/demo-partman.iso"));
  demo_.SetEntry({{"filename", "demo-partman.iso"}, {"ostype", "cdrom"}, {"md5", ""},
                  {"other", ""}});
  for (const char* name : {"hdb.img", "hdd-demo-partman.img"}) {
    TTempFolder outside("vantorel-outside");
    const std::string disk = LinkedDisk(outside, name);
    ASSERT_FALSE(disk.empty()) << name;
    // Demo, its entry with 128 MB, Enter; Exit.
    auto r = demo_.Run("2\n1\n1\n\n0\n", 60);
    ASSERT_EQ(r.ExitCode, 0) << name << "\n" << r.Output;
    ExpectInOrder(r.Output, {" Vantorel demo is now running,", kPrepared, "  1) Boot virtual HDD"});
    EXPECT_TRUE(std::filesystem::is_symlink(root_.Path(std::string("images/hdd/") + name)));
    EXPECT_TRUE(HasBootRecord(FirstSector(disk))) << name;
    std::filesystem::remove(root_.Path(std::string("images/hdd/") + name));
  }
  EXPECT_TRUE(demo_.Server().Requests().empty());
}

// A per-OS disk that is a link: the partition manager writes into the
// user's disk; a new disk made in its place replaces the link, and deleting
// a link deletes the link: that disk is left as QEMU wrote it.
TEST_F(DiskRoadTest, ALinkedPerOsDiskIsPreparedAndLeftAloneByCreateAndDelete) {
  TTempFolder outside("vantorel-outside");
  const std::string disk = LinkedDisk(outside, "hdd-demo.img");
  ASSERT_FALSE(disk.empty());
  const std::string link = root_.Path("images/hdd/hdd-demo.img");
  // Options, Virtual HDD setup, for 1 OS, the demo entry, Manage with
  // 128 MB, Enter; the options menu's 0; Exit.
  auto managed = demo_.Run("4\n1\n2\n1\n2\n1\n\n0\n0\n", 60);
  ASSERT_EQ(managed.ExitCode, 0) << managed.Output;
  ExpectInOrder(managed.Output, {"          HDD SETUP - Vantorel demo",
                                 "Found the virtual hard disk (BIOS disk 80h).", kPrepared});
  ASSERT_TRUE(HasBootRecord(FirstSector(disk)));
  const std::string prepared = outside.Read("hdd-demo.img");

  // The same entry's Add / Edit with 10M, Enter, No; the menus' 0; Exit.
  auto created = demo_.Run("4\n1\n2\n1\n1\n10M\n\n2\n0\n0\n", 60);
  ASSERT_EQ(created.ExitCode, 0) << created.Output;
  ExpectInOrder(created.Output, {" Formatting 'images//hdd//hdd-demo.img', fmt=vmdk",
                                 " HDD was created succefully!"});
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  EXPECT_EQ(root_.Read("images/hdd/hdd-demo.img").substr(0, 4), "KDMV");
  EXPECT_FALSE(HasBootRecord(FirstSector(link)));
  EXPECT_EQ(outside.Read("hdd-demo.img"), prepared);

  // The link again; Delete, Yes, Enter; the menus' 0; Exit.
  std::filesystem::remove(link);
  std::filesystem::create_symlink(disk, link);
  auto deleted = demo_.Run("4\n1\n2\n1\n3\n1\n\n0\n0\n", 60);
  ASSERT_EQ(deleted.ExitCode, 0) << deleted.Output;
  ExpectInOrder(deleted.Output, {" Virtual HDD was deleted"});
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
  EXPECT_EQ(outside.Read("hdd-demo.img"), prepared);
}

}  // namespace
