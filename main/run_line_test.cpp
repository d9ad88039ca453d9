// The QEMU build table, disk names, memory figures and command lines.
#include <gtest/gtest.h>

#include "main/run_line.h"
#include "main/settings.h"
#include "tests/support/settings_guard.h"

namespace {

// Sets the root, image folder and build versions that the expected lines below are written
// against.
class RunLineTest : public ::testing::Test {
 protected:
  RunLineTest() {
    RootDir = "D:\\Tools\\";
    ImagesDir = "images";
    Qemu1Version = "0.9.1";
    Qemu2Version = "1.0";
  }

  TSettingsGuard settings_;
};

// Run a: choice 0 on a 32-bit host loads kqemu and has only the global disk; run b: choice 3 on a
// 64-bit host, with only the image's own disk and an Other option.
TEST_F(RunLineTest, TheTwoExampleLines) {
  TQemuRun a;
  a.Variant = QemuVariantFor(0, false);
  a.Ram = 512;
  a.Vga = "cirrus";
  a.OsType = "cdrom";
  a.Filename = "demo.iso";
  a.GlobalDisk = true;
  std::string line;
  ASSERT_TRUE(QemuCommandLine(a, line));
  // Two blanks after -localtime come from the empty Other; two before -boot come from the empty
  // PerOsPiece after the global disk.
  EXPECT_EQ(line,
            "D:\\Tools\\qemu1\\qemu -L .\\qemu1 -kernel-kqemu -soundhw ac97 -localtime  -m 512 "
            "-vga cirrus -cdrom images\\\\demo.iso -hdb images\\\\hdd\\\\hdb.img  -boot once=d");

  TQemuRun b;
  b.Variant = QemuVariantFor(3, true);
  b.Other = "-usb";
  b.Ram = 256;
  b.Vga = "std";
  b.OsType = "hdd";
  b.Filename = "disk.img";
  b.PerOsPiece = "-hdd images\\\\hdd\\\\hdd-disk.img";
  // line is reused: QemuCommandLine replaces it rather than appending.
  ASSERT_TRUE(QemuCommandLine(b, line));
  EXPECT_EQ(line,
            "D:\\Tools\\qemu2\\qemu -L .\\qemu2 -soundhw ac97 -localtime -usb -m 256 -vga std "
            "-hdd images\\\\hdd\\\\hdd-disk.img -hda images\\\\disk.img -boot once=c");
}

// Choice 2 on a 32-bit host is the first build without kqemu.
TEST_F(RunLineTest, BlanksComeFromThePiecesAlone) {
  TQemuRun r;
  r.Variant = QemuVariantFor(2, false);
  r.Ram = 128;
  r.Vga = "std";
  r.OsType = "fdd";
  r.Filename = "f.img";
  std::string line;
  ASSERT_TRUE(QemuCommandLine(r, line));
  // No global disk, no own disk: two blanks before the media option.
  EXPECT_EQ(line, "D:\\Tools\\qemu1\\qemu -L .\\qemu1 -soundhw ac97 -localtime  -m 128 -vga std"
                  "  -fda images\\\\f.img -boot once=a");
  // With both disks the order is media, image, -hdb, -hdd, boot, each with a single blank.
  r.GlobalDisk = true;
  r.PerOsPiece = "-hdd images\\\\hdd\\\\hdd-f.img";
  ASSERT_TRUE(QemuCommandLine(r, line));
  EXPECT_EQ(line, "D:\\Tools\\qemu1\\qemu -L .\\qemu1 -soundhw ac97 -localtime  -m 128 -vga std"
                  " -fda images\\\\f.img -hdb images\\\\hdd\\\\hdb.img -hdd "
                  "images\\\\hdd\\\\hdd-f.img -boot once=a");
}

// Only the program path gains quotes; the relative folder after -L stays as it was.
TEST_F(RunLineTest, ARootWithABlankQuotesTheProgramOnly) {
  RootDir = "C:\\Program Files\\Vantorel\\";
  TQemuRun r;
  r.Variant = QemuVariantFor(3, true);
  r.Ram = 64;
  r.Vga = "cirrus";
  r.OsType = "cdrom";
  r.Filename = "x.iso";
  std::string line;
  ASSERT_TRUE(QemuCommandLine(r, line));
  EXPECT_EQ(line, "\"C:\\Program Files\\Vantorel\\qemu2\\qemu\" -L .\\qemu2 -soundhw ac97 "
                  "-localtime  -m 64 -vga cirrus  -cdrom images\\\\x.iso -boot once=d");
}

TEST_F(RunLineTest, AnImageWithABlankIsQuoted) {
  TQemuRun r;
  r.Variant = QemuVariantFor(3, true);
  r.Ram = 64;
  r.Vga = "cirrus";
  r.OsType = "cdrom";
  r.Filename = "my os.iso";
  r.GlobalDisk = true;
  std::string line;
  ASSERT_TRUE(QemuCommandLine(r, line));
  EXPECT_EQ(line, "D:\\Tools\\qemu2\\qemu -L .\\qemu2 -soundhw ac97 -localtime  -m 64 -vga cirrus"
                  " -cdrom \"images\\\\my os.iso\" -hdb images\\\\hdd\\\\hdb.img  -boot once=d");
  // A blank in ImagesDir also quotes the global disk path, which lies under that folder.
  ImagesDir = "my images";
  ASSERT_TRUE(QemuCommandLine(r, line));
  EXPECT_EQ(line, "D:\\Tools\\qemu2\\qemu -L .\\qemu2 -soundhw ac97 -localtime  -m 64 -vga cirrus"
                  " -cdrom \"my images\\\\my os.iso\" -hdb \"my images\\\\hdd\\\\hdb.img\"  "
                  "-boot once=d");
}

// Matching is exact: a change of case, a prefix, an empty word or a leading blank are all refused.
TEST_F(RunLineTest, OnlyTheThreeOsTypesAsWritten) {
  const struct {
    const char* ostype;
    const char* media;
    const char* boot;
  } known[] = {{"cdrom", " -cdrom ", " -boot once=d"},
               {"hdd", " -hda ", " -boot once=c"},
               {"fdd", " -fda ", " -boot once=a"}};
  for (const auto& k : known) {
    std::string media, boot;
    ASSERT_TRUE(MediaOptions(k.ostype, media, boot)) << k.ostype;
    EXPECT_EQ(media, k.media);
    EXPECT_EQ(boot, k.boot);
  }
  for (const char* bad : {"CDROM", "Hdd", "cd", "", " cdrom", "ERROR"}) {
    TQemuRun r;
    r.Variant = QemuVariantFor(0, true);
    r.OsType = bad;
    // The sentinel shows that a refused ostype leaves line unwritten.
    std::string line = "untouched";
    EXPECT_FALSE(QemuCommandLine(r, line)) << bad;
    EXPECT_EQ(line, "untouched");
  }
}

TEST_F(RunLineTest, VariantTableForEachChoiceAndHost) {
  const std::string withKqemu = "qemu1\\qemu -L .\\qemu1 -kernel-kqemu -soundhw ac97 -localtime ";
  const std::string qemu1 = "qemu1\\qemu -L .\\qemu1 -soundhw ac97 -localtime ";
  const std::string qemu2 = "qemu2\\qemu -L .\\qemu2 -soundhw ac97 -localtime ";
  const struct {
    int choice;
    bool host64;
    // The references bind to the three named strings, which outlive the table.
    const std::string& base;
    const char* version;
    const char* errorFile;
    bool kqemu;
  } rows[] = {
      {0, false, withKqemu, "0.9.1", "qemu1\\stderr.txt", true},
      {1, false, withKqemu, "0.9.1", "qemu1\\stderr.txt", true},
      {2, false, qemu1, "0.9.1", "qemu1\\stderr.txt", false},
      {3, false, qemu2, "1.0", "qemu2\\stderr.txt", false},
      {0, true, qemu1, "0.9.1", "qemu1\\stderr.txt", false},
      {1, true, qemu1, "0.9.1", "qemu1\\stderr.txt", false},
      {2, true, qemu1, "0.9.1", "qemu1\\stderr.txt", false},
      {3, true, qemu2, "1.0", "qemu2\\stderr.txt", false},
      // Hand-edited values outside 0 to 3 are taken as the automatic choice.
      {4, false, withKqemu, "0.9.1", "qemu1\\stderr.txt", true},
      {-1, true, qemu1, "0.9.1", "qemu1\\stderr.txt", false},
      {99, true, qemu1, "0.9.1", "qemu1\\stderr.txt", false},
  };
  // at names the choice and host width in each failure message.
  for (const auto& r : rows) {
    const TQemuVariant v = QemuVariantFor(r.choice, r.host64);
    const std::string at = std::to_string(r.choice) + (r.host64 ? " 64" : " 32");
    // Options begin with -L, so Program, a blank and Options give the base as written.
    EXPECT_EQ(v.Program + " " + v.Options, r.base) << at;
    EXPECT_EQ(BaseCommandLine(v), "D:\\Tools\\" + r.base) << at;
    EXPECT_EQ(v.Version, r.version) << at;
    EXPECT_EQ(v.ErrorFile, std::string("D:\\Tools\\") + r.errorFile) << at;
    EXPECT_EQ(v.Kqemu, r.kqemu) << at;
  }
  // The 14-character gap, 61 against 47, is just "-kernel-kqemu ".
  EXPECT_EQ(withKqemu.size(), 61u);
  EXPECT_EQ(qemu1.size(), 47u);
}

// E.g. "disk.qcow2" loses "ow2" and gives "hdd-disk.qcimg"; "abcd" keeps only "a".
TEST(PerOsDisk, LastThreeCharactersBecomeImg) {
  const struct {
    const char* file;
    const char* disk;
  } cases[] = {{"x.iso", "hdd-x.img"},          {"x.vmdk", "hdd-x.vimg"},
               {"ab", "hdd-img"},               {"abc", "hdd-img"},
               {"disk.qcow2", "hdd-disk.qcimg"}, {"", "hdd-img"},
               {"abcd", "hdd-aimg"}};
  for (const auto& c : cases) EXPECT_EQ(PerOsDisk(c.file), c.disk) << c.file;
}

TEST(RamCheck, BoundsAndPerValueRounding) {
  // About a million megabytes, so only the bounds decide the first seven cases.
  const int64_t plenty = 1 << 20;
  const struct {
    int32_t ram;
    int64_t freeMb;
    bool passes;
  } cases[] = {
      {9, plenty, false},  {10, plenty, true},  {2047, plenty, true}, {2048, plenty, false},
      {0, plenty, false},  {-5, plenty, false}, {4096, plenty, false},
      {512, 512, true},    {513, 512, false},   {10, 9, false},       {10, -1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RamCheckPasses(c.ram, c.freeMb), c.passes) << c.ram << " of " << c.freeMb;

  const uint64_t mb = 1024 * 1024;
  // 1.5 MB on each side: rounded apart they give 2 MB, too little for the 10 MB minimum.
  const uint64_t oneAndAHalf = mb + mb / 2;
  EXPECT_EQ(FreeMemoryMb(oneAndAHalf, oneAndAHalf), 2);
  EXPECT_FALSE(RamCheckPasses(10, FreeMemoryMb(oneAndAHalf, oneAndAHalf)));
  // 1000.5 MB twice: 1000 + 1000, not 2001.
  EXPECT_EQ(FreeMemoryMb(1049100288u, 1049100288u), 2000);
  EXPECT_EQ(FreeMemoryMb(2047 * mb, 0), 2047);
  // Just under 1 MB on each side rounds to 0 each, where the sum would give 1.
  EXPECT_EQ(FreeMemoryMb(mb - 1, mb - 1), 0);
  // Signed 64-bit arithmetic: a figure past the signed range counts as negative.
  EXPECT_LT(FreeMemoryMb(~uint64_t{0} - mb * 4, 0), 0);
}

}  // namespace
