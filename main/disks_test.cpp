// The pure rules of the virtual disks: sizes, names and command lines.
#include "main/disks.h"

#include <gtest/gtest.h>

#include "main/bootdisk.h"
#include "main/run.h"
#include "main/settings.h"
#include "tests/support/settings_guard.h"

namespace {

class DiskLineTest : public ::testing::Test {
 protected:
  DiskLineTest() {
    RootDir = "C:\\V\\";
    ImagesDir = "images";
  }

  TSettingsGuard settings_;
};

TEST_F(DiskLineTest, RefusedSizesAreComparedWholeAndCaseSensitive) {
  for (const char* size : {"", "0k", "0M", "0G", "0T", "k", "M", "G", "T"})
    EXPECT_TRUE(IsRefusedHddSize(size)) << "'" << size << "'";
  for (const char* size : {"0", "0K", "0m", "1g", " 1G", "1G ", "m", "K", "0MB", "100M"})
    EXPECT_FALSE(IsRefusedHddSize(size)) << "'" << size << "'";
}

// qemu-img reads a size without a unit as bytes, and rounds it up to whole
// sectors of 512 bytes.
TEST_F(DiskLineTest, SizesBelowOneMegabyteAreTypos) {
  for (const char* size : {"10", "00", " 0", "0K", "512k", "1023K", "1023.5k", "1048575", "10b",
                           "10B", "0.5M", "0.99m", "0.0009G", "5.", "10 ", "\t10",
                           // qemu-img takes a "+" and hex too, and gets the
                           // size without the quotes around it.
                           "+10", "+0.5M", "0x10", "0X1f", "+0x10", "0xfffff", "0x10b", "0x3ffK",
                           "0x10k", "\"10\"",
                           "\" 10\"", "\"10\"K", "1\"0\""})
    EXPECT_TRUE(IsTooSmallHddSize(size)) << "'" << size << "'";
  // The tool gets the size up to a NUL, which a terminal sends for Ctrl+@.
  for (const std::string& size : {std::string("10\0M", 4), std::string("1\0", 2)})
    EXPECT_TRUE(IsTooSmallHddSize(size)) << "'" << size << "'";
  EXPECT_FALSE(IsTooSmallHddSize(std::string("10M\0", 4)));
  // Sizes of 1 MB and more, and what is no size: qemu-img judges it.
  for (const char* size : {"1024K", "1024k", "1048576", "1M", "1m", "10M", "100M", "1G", "1g",
                           " 1G", "5G", "1T", "1.5M", "0.001G", "1P", "1E", "99999999999999999999",
                           "abc", "", " ", "1e3", "0x100000", "+10M", "0x", "0x400k", "0x1g", "0x1M",
                           "++10", "+", "\"10M\"", "\"1 0\"", "-1", ".5M", "1,5M", "10kB",
                           "10KiB", "1 0", "K", "1MM", "1X"})
    EXPECT_FALSE(IsTooSmallHddSize(size)) << "'" << size << "'";
}

TEST_F(DiskLineTest, QemuImgLineWithDoubledSeparators) {
  EXPECT_EQ(QemuImgCommand("hdb.img", "1G"),
            "C:\\V\\qemu1\\qemu-img create -f vmdk images\\\\hdd\\\\hdb.img 1G");
  EXPECT_EQ(HddFilePath("hdd-x.img"), "images\\hdd\\hdd-x.img");
  // A root with a blank: the program path is quoted so that it stays whole.
  RootDir = "C:\\My V\\";
  EXPECT_EQ(QemuImgCommand("hdd-x.img", "0K"),
            "\"C:\\My V\\qemu1\\qemu-img\" create -f vmdk images\\\\hdd\\\\hdd-x.img 0K");
}

TEST_F(DiskLineTest, ManagerPieceOnlyForAPerOsDisk) {
  EXPECT_EQ(ManagerDiskPiece("hdb.img"), "");
  EXPECT_EQ(ManagerDiskPiece("hdd-x.img"), " -hda images\\\\hdd\\\\hdd-x.img");
  // Only the exact name is the global disk.
  EXPECT_EQ(ManagerDiskPiece("HDB.IMG"), " -hda images\\\\hdd\\\\HDB.IMG");
  // A name with a blank stays one argument.
  EXPECT_EQ(ManagerDiskPiece("hdd-my os.img"), " -hda \"images\\\\hdd\\\\hdd-my os.img\"");
  EXPECT_EQ(QemuImgCommand("hdd-my os.img", "1G"),
            "C:\\V\\qemu1\\qemu-img create -f vmdk \"images\\\\hdd\\\\hdd-my os.img\" 1G");
}

TEST_F(DiskLineTest, BootLineOfSevenPieces) {
  TQemuVariant v;
  v.Program = "qemu1\\qemu";
  v.Options = "-L .\\qemu1 -kernel-kqemu -soundhw ac97 -localtime ";
  EXPECT_EQ(BootHddCommandLine(v, 512),
            "C:\\V\\qemu1\\qemu -L .\\qemu1 -kernel-kqemu -soundhw ac97 -localtime -m 512 "
            "-hdb images\\\\hdd\\\\hdb.img -boot once=c");
  EXPECT_EQ(BootHddCommandLine(QemuVariantFor(3, true), 64),
            "C:\\V\\qemu2\\qemu -L .\\qemu2 -soundhw ac97 -localtime -m 64 "
            "-hdb images\\\\hdd\\\\hdb.img -boot once=c");
}

TEST(BootMemoryTest, TheSumIsDividedNotEachValue) {
  const uint64_t halfMb = 1049100288;  // 1000.5 MB
  EXPECT_EQ(SummedFreeMemoryMb(halfMb, halfMb), 2001);
  EXPECT_EQ(FreeMemoryMb(halfMb, halfMb), 2000);
  EXPECT_TRUE(RamCheckPasses(2001, SummedFreeMemoryMb(halfMb, halfMb)));
  EXPECT_FALSE(RamCheckPasses(2002, SummedFreeMemoryMb(halfMb, halfMb)));
  // Figures past 2 GB each, as a 64-bit reading gives them.
  EXPECT_EQ(SummedFreeMemoryMb(uint64_t{3} << 30, uint64_t{1} << 40), 3072 + 1048576);
}

}  // namespace
