// Booting the global virtual disk, as the screens show it, with recording
// stand-ins for QEMU and qemu-img in a root that is the working folder.
#include "main/bootdisk.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "main/settings.h"
#include "tests/support/console_memory.h"
#include "tests/support/standin_root.h"

namespace {


class BootHddTest : public ::testing::Test {
 protected:
  // root_ is declared first, so its folder exists before cwd_ enters it; scope_ sends output to
  // console_, which is built before it.
  BootHddTest() : console_(200, 400), scope_(console_), cwd_(root_.Dir()) {
    console_.KeepScreens();
    DbDir = "db";
    QemuChoice = 0;
    QemuRam = 512;
    DisableRamCheck = false;
    Qemu1Version = "0.9.1";
    Qemu2Version = "1.0";
    root_.RunRecorder("qemu1/qemu.exe", "qemu-args.txt");
    root_.Script("qemu1/qemu-img.exe", "printf vmdk > \"$4\"");
  }
  // QemuRam is global, so it is reset to 0 to keep a stored size from reaching other tests.
  ~BootHddTest() override { QemuRam = 0; }

  void AddDisk() { root_.Write("images/hdd/hdb.img", "disk"); }
  std::vector<std::vector<std::string>> Runs() const { return root_.Runs("qemu-args.txt"); }
  std::vector<std::string> Rows() const { return console_.Rows(); }

  TStandInRoot root_;
  TMemoryConsole console_;
  TScopedMemoryConsole scope_;
  TScopedWorkingFolder cwd_;
};

// The arguments every plain boot expects: the first QEMU folder, 512 MB, the disk as -hdb with
// doubled slashes, and a single boot from c.
const std::vector<std::string> kBootArgs = {
    "-L", "./qemu1", "-soundhw", "ac97", "-localtime", "-m", "512",
    "-hdb", "images//hdd//hdb.img", "-boot", "once=c"};

TEST_F(BootHddTest, ThePresentDiskBootsWithTheStoredSize) {
  AddDisk();
  // One Enter for the prompt after the run.
  console_.AddInput("");
  BootVirtualHdd();
  const std::vector<std::string> screen = {
      "",
      " +----------------------------------------+",
      " |             Boot from HDD              |",
      " +----------------------------------------+",
      "",
      " Host OS: 64-bit",
      " QEMU: 0.9.1",
      " Ram for qemu: 512mb [ OK ]",
      "",
      " Booting from HDD...",
      " do NOT close this window",
      "",
      "",
      " Press <Enter> to continue",
  };
  auto rows = Rows();
  // The rows are cut to the expected length, so nothing after the prompt counts.
  rows.resize(screen.size());
  EXPECT_EQ(rows, screen);
  // Two clears, one before SelectRam and one before the host screen; with a size stored, SelectRam
  // asks nothing.
  EXPECT_EQ(console_.Clears(), 2);
  ASSERT_EQ(Runs().size(), 1u);
  EXPECT_EQ(Runs()[0], kBootArgs);
  EXPECT_EQ(console_.InputLeft(), 0u);
}

TEST_F(BootHddTest, RamMenuAndItsCancel) {
  AddDisk();
  // With no stored size SelectRam shows its menu; 2 picks 256 MB.
  QemuRam = 0;
  console_.AddInput({"2", ""});
  BootVirtualHdd();
  EXPECT_TRUE(HasRun(Runs()[0], {"-m", "256", "-hdb"}));
  EXPECT_NE(AllScreens(console_)[1].find(" Select RAM for QEMU\n"), std::string::npos);
  // 0 at the menu cancels: there is no second run, and the host screen is never drawn.
  console_.AddInput("0");
  BootVirtualHdd();
  EXPECT_EQ(Runs().size(), 1u);
  EXPECT_FALSE(HasLine(Rows(), " Host OS: 64-bit"));
}

TEST_F(BootHddTest, MemoryCheckBoundsAndNoCheck) {
  AddDisk();
  // 9 and 2048 are refused while 10 and 2047 are accepted, so the check's bounds lie between each
  // pair.
  for (int32_t size : {9, 2048}) {
    QemuRam = size;
    console_.AddInput("");
    BootVirtualHdd();
    EXPECT_TRUE(HasRun(Rows(), {" Ram for qemu: " + std::to_string(size) + "mb [ ERROR ]",
                                " Press <Enter> to exit"}))
        << size;
    EXPECT_FALSE(HasLine(Rows(), " Booting from HDD..."));
  }
  // Refused sizes never reach QEMU, so the argument file was never written.
  EXPECT_FALSE(root_.Exists("qemu-args.txt"));
  for (int32_t size : {10, 2047}) {
    QemuRam = size;
    console_.AddInput("");
    BootVirtualHdd();
    EXPECT_TRUE(HasLine(Rows(), " Ram for qemu: " + std::to_string(size) + "mb [ OK ]"));
  }
  EXPECT_EQ(Runs().size(), 2u);
  // With the check off even 4096 goes through, and no Ram line appears between the QEMU line and
  // the boot line.
  DisableRamCheck = true;
  QemuRam = 4096;
  console_.AddInput("");
  BootVirtualHdd();
  // Reset at once, because the global outlives this test.
  DisableRamCheck = false;
  EXPECT_TRUE(HasRun(Rows(), {" QEMU: 0.9.1", "", " Booting from HDD..."}));
  EXPECT_TRUE(HasRun(Runs()[2], {"-m", "4096"}));
}

TEST_F(BootHddTest, AChoiceOutsideTheTableIsTheAutomaticOne) {
  AddDisk();
  root_.Write("qemu1/stderr.txt", "qemu: something\n");
  // 7 is outside the choice table, and the run must match the one made with 0.
  QemuChoice = 7;
  console_.AddInput("");
  BootVirtualHdd();
  QemuChoice = 0;
  ASSERT_EQ(Runs().size(), 1u);
  EXPECT_EQ(Runs()[0], kBootArgs);
  EXPECT_TRUE(HasRun(Rows(), {" QEMU: 0.9.1", " Ram for qemu: 512mb [ OK ]"}));
  // The build's error file is reported after the run.
  EXPECT_TRUE(HasRun(Rows(), {" Qemu .... [ ERROR ]", "  QEMU ERROR:   qemu: something", "", "",
                              " Press <Enter> to continue"}));
}

TEST_F(BootHddTest, AMissingDiskAnsweredNoOrZeroBootsNothing) {
  // Both 2 and 0 decline the offer, and each is the only input consumed.
  for (const char* answer : {"2", "0"}) {
    console_.AddInput(answer);
    BootVirtualHdd();
    EXPECT_TRUE(HasRun(Rows(), {" |             Boot from HDD              |",
                                " +----------------------------------------+", "", "",
                                " Your HDD not exists", " Do you want to create it?", "",
                                "     1) Yes", "     2) No", "", std::string(" > ") + answer}))
        << answer;
    EXPECT_EQ(console_.InputLeft(), 0u);
  }
  EXPECT_FALSE(root_.Exists("qemu-args.txt"));
}

TEST_F(BootHddTest, ADiskCreatedButNotPreparedIsNotBooted) {
  // Yes, a size, Enter, then No or 0 at the partition question; or a
  // creation cancelled with the size 0.
  for (auto input : {std::vector<std::string>{"1", "1G", "", "2"},
                     std::vector<std::string>{"1", "1G", "", "0"},
                     std::vector<std::string>{"1", "0"}}) {
    // Removed on each pass, since a pass that created the disk would otherwise make the next pass
    // find one.
    std::filesystem::remove(root_.Dir() + "images/hdd/hdb.img");
    for (const auto& line : input) console_.AddInput(line);
    BootVirtualHdd();
    EXPECT_EQ(console_.InputLeft(), 0u);
    EXPECT_FALSE(HasLine(Rows(), " Booting from HDD..."));
  }
  EXPECT_FALSE(root_.Exists("qemu-args.txt"));
}

TEST_F(BootHddTest, ADiskCreatedAndPreparedBootsAfterThePartitionManager) {
  // A db.ini naming the partition manager's image, with the image already in images.
  root_.Write("db/db.ini", "[hddmanager]\ndownload=http://h/pm.iso\nfilename=pm.iso\n");
  root_.Write("images/pm.iso", "cd");
  // Yes, 1G, Enter, Yes; the partition manager's run and its Enter; the boot's Enter.
  console_.AddInput({"1", "1G", "", "1", "", ""});
  BootVirtualHdd();
  EXPECT_EQ(console_.InputLeft(), 0u);
  // Two QEMU runs: the partition manager first, booting once from its CD with the new disk as
  // -hdb, then the plain boot.
  ASSERT_EQ(Runs().size(), 2u);
  EXPECT_TRUE(HasRun(Runs()[0], {"-vga", "vmware", "-cdrom", "images//pm.iso", "-hdb",
                                 "images//hdd//hdb.img", "-boot", "once=d"}));
  EXPECT_EQ(Runs()[1], kBootArgs);
  EXPECT_TRUE(HasLine(Rows(), " Booting from HDD..."));
}

// A disk that a creation which never ended left aside is the user's disk:
// it goes back and boots, with no offer to create one.
TEST_F(BootHddTest, ADiskLeftAsideGoesBackAndBoots) {
  // The name a creation sets a disk aside under; it must be put back before the existence check.
  root_.Write("images/hdd/hdb.img.old~", "disk");
  console_.AddInput("");
  BootVirtualHdd();
  EXPECT_TRUE(HasRun(Rows(), {" +----------------------------------------+", "",
                              " The old HDD was put back from images\\hdd\\hdb.img.old~.",
                              " Host OS: 64-bit"}));
  EXPECT_FALSE(HasLine(Rows(), " Your HDD not exists"));
  ASSERT_EQ(Runs().size(), 1u);
  EXPECT_EQ(Runs()[0], kBootArgs);
  EXPECT_EQ(root_.Read("images/hdd/hdb.img"), "disk");
  EXPECT_FALSE(root_.Exists("images/hdd/hdb.img.old~"));
  EXPECT_EQ(console_.InputLeft(), 0u);
}

// A disk that is a link boots as any disk. One that points nowhere is a
// missing disk: the offer to create one, which replaces the link and never
// writes where it points.
TEST_F(BootHddTest, ADiskThatIsALinkBootsAndADanglingOneIsMissing) {
  TTempFolder outside("vantorel-outside");
  outside.Write("disk.img", "outside");
  const std::string link = root_.Path("images/hdd/hdb.img");
  std::filesystem::create_symlink(outside.Path("disk.img"), link);
  console_.AddInput("");
  BootVirtualHdd();
  ASSERT_EQ(Runs().size(), 1u);
  EXPECT_EQ(Runs()[0], kBootArgs);
  EXPECT_FALSE(HasLine(Rows(), " Your HDD not exists"));
  // The link stays a link, and the file it names outside the root is unchanged.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(outside.Read("disk.img"), "outside");
  EXPECT_EQ(console_.InputLeft(), 0u);

  std::filesystem::remove(link);
  std::filesystem::remove(root_.Path("qemu-args.txt"));
  // Relinked to a name that does not exist, so the link dangles.
  std::filesystem::create_symlink(outside.Path("gone.img"), link);
  // Yes, 1G, Enter, No at the partition question: nothing boots.
  console_.AddInput({"1", "1G", "", "2"});
  BootVirtualHdd();
  std::string shown;
  for (const std::string& screen : AllScreens(console_)) shown += screen;
  EXPECT_NE(shown.find("\n Your HDD not exists\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\n HDD was created succefully!\n"), std::string::npos) << shown;
  EXPECT_FALSE(root_.Exists("qemu-args.txt"));
  // The created disk replaced the link itself; nothing was written at the dangling target, and no
  // aside copy is left.
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  EXPECT_EQ(root_.Read("images/hdd/hdb.img"), "vmdk");
  EXPECT_FALSE(outside.Exists("gone.img"));
  EXPECT_FALSE(root_.Exists("images/hdd/hdb.img.old~"));
  EXPECT_EQ(console_.InputLeft(), 0u);
}

TEST_F(BootHddTest, ADiskOnlyUnderTheRootIsMissingFromAnotherWorkingFolder) {
  AddDisk();
  root_.Write("elsewhere/images/hdd/.keep", "");
  // The disk path is relative to the working folder, so from elsewhere the disk under the root is
  // not found.
  TScopedWorkingFolder other(root_.Dir() + "elsewhere");
  // 2 declines the offer to create a disk.
  console_.AddInput("2");
  BootVirtualHdd();
  EXPECT_TRUE(HasLine(Rows(), " Your HDD not exists"));
  EXPECT_FALSE(root_.Exists("qemu-args.txt"));
}

}  // namespace
