// The settings guard and the settings file's reader.

#include <gtest/gtest.h>

#include "main/settings_file.h"
#include "platform/inifile.h"
#include "tests/support/file_text.h"
#include "tests/support/settings_guard.h"
#include "tests/support/temp_folder.h"

namespace {

// Gives each checked setting, and all four web addresses, a value of its own; the chained
// assignment leaves all four addresses holding the same text.
void ChangeEverySetting() {
  RootDir = "/elsewhere/";
  DbDir = "d";
  ImagesDir = "i";
  DbVersion = "9";
  QemuChoice = 3;
  Qemu1Version = "q1";
  Qemu2Version = "q2";
  DisableRamCheck = true;
  DisableMd5Check = true;
  QemuRam = 700;
  Categories[8] = "Last";
  CategoryCount = 8;
  HomePageUrl = BugReportUrl = PortableUpdatePageUrl = UpdateServerBase = "http://127.0.0.1:1";
}

}  // namespace

TEST(SettingsGuard, PutsBackEverySettingAndAddress) {
  // A copy of the whole record taken before the guard exists; the four addresses are not compared
  // against this record, so each gets a copy of its own.
  const TSettings before = Settings;
  const std::string home = HomePageUrl, bugs = BugReportUrl, portable = PortableUpdatePageUrl,
                    server = UpdateServerBase;
  {
    // The guard lives only inside these braces, so its destructor has put everything back before
    // the checks below run.
    TSettingsGuard guard;
    ChangeEverySetting();
  }
  EXPECT_EQ(RootDir, before.RootDir);
  EXPECT_EQ(DbDir, before.DbDir);
  EXPECT_EQ(ImagesDir, before.ImagesDir);
  EXPECT_EQ(DbVersion, before.DbVersion);
  EXPECT_EQ(QemuChoice, before.QemuChoice);
  EXPECT_EQ(Qemu1Version, before.Qemu1Version);
  EXPECT_EQ(Qemu2Version, before.Qemu2Version);
  EXPECT_EQ(DisableRamCheck, before.DisableRamCheck);
  EXPECT_EQ(DisableMd5Check, before.DisableMd5Check);
  EXPECT_EQ(QemuRam, before.QemuRam);
  // Compared as a whole, so the change to entry 8 alone is enough to fail this line if it were
  // kept.
  EXPECT_EQ(Categories, before.Categories);
  EXPECT_EQ(CategoryCount, before.CategoryCount);
  EXPECT_EQ(HomePageUrl, home);
  EXPECT_EQ(BugReportUrl, bugs);
  EXPECT_EQ(PortableUpdatePageUrl, portable);
  EXPECT_EQ(UpdateServerBase, server);
}

// Each name reaches the record's own part, so that what the guard saves is
// what the program changes.
TEST(SettingsGuard, EachNameIsItsPartOfTheRecord) {
  // Held for the whole test so that the changes made here do not carry over into later tests.
  TSettingsGuard guard;
  ChangeEverySetting();
  // Read back through the Settings record rather than the names, which shows that each name writes
  // into the record.
  EXPECT_EQ(Settings.RootDir, "/elsewhere/");
  EXPECT_EQ(Settings.DbDir, "d");
  EXPECT_EQ(Settings.ImagesDir, "i");
  EXPECT_EQ(Settings.DbVersion, "9");
  EXPECT_EQ(Settings.QemuChoice, 3);
  EXPECT_EQ(Settings.Qemu1Version, "q1");
  EXPECT_EQ(Settings.Qemu2Version, "q2");
  EXPECT_TRUE(Settings.DisableRamCheck);
  EXPECT_TRUE(Settings.DisableMd5Check);
  EXPECT_EQ(Settings.QemuRam, 700);
  EXPECT_EQ(Settings.Categories[8], "Last");
  EXPECT_EQ(Settings.CategoryCount, 8);
}

namespace {

// The three flags share one argument because both cases turn them all on or all off together.
TSettingsFile Expected(const char* db, const char* images, int32_t qemu, bool checksOff,
                       int32_t ram, const char* server, const char* key) {
  TSettingsFile s;
  s.Db = db;
  s.Images = images;
  s.Qemu = qemu;
  s.DisableRamCheck = s.DisableMd5Check = s.Portable = checksOff;
  s.Ram = ram;
  s.UpdateServer = server;
  s.UpdateKeyFile = key;
  return s;
}

}  // namespace

// Every key of the file, as both programs read it: missing keys at their
// defaults, present ones as they stand.
TEST(SettingsFile, EveryKeyAndItsDefault) {
  // A null file means no options.ini is written; the full file uses CRLF line ends and a negative
  // ram, which must come back as -5 unchanged.
  const struct {
    const char* file;
    TSettingsFile expected;
  } cases[] = {
      {nullptr, Expected("db", "images", 0, false, 0, "", "")},
      {"[paths]\r\ndb=cat\r\nimages=img\r\n[options]\r\nqemu=2\r\ndisableramcheck=1\r\n"
       "disablemd5check=1\r\nportable=1\r\n[qemu]\r\nram=-5\r\n[update]\r\n"
       "server=http://127.0.0.1:1/u\r\nkey=keys\\k.pem\r\n",
       Expected("cat", "img", 2, true, -5, "http://127.0.0.1:1/u", "keys\\k.pem")},
  };
  for (const auto& c : cases) {
    // A fresh folder per case, so the no-file case cannot find an options.ini left behind by the
    // other case.
    TTempFolder tmp;
    if (c.file != nullptr) WriteFileText(tmp.Path("options.ini"), c.file);
    // The reader is given the folder, not the file, and is expected to look for options.ini inside
    // it.
    const TSettingsFile got = ReadSettingsFile(tmp.Dir());
    // Added to each failure message to tell which case failed.
    const std::string which = c.file != nullptr ? "all keys" : "no file";
    EXPECT_EQ(got.Db, c.expected.Db) << which;
    EXPECT_EQ(got.Images, c.expected.Images) << which;
    EXPECT_EQ(got.Qemu, c.expected.Qemu) << which;
    EXPECT_EQ(got.DisableRamCheck, c.expected.DisableRamCheck) << which;
    EXPECT_EQ(got.DisableMd5Check, c.expected.DisableMd5Check) << which;
    EXPECT_EQ(got.Portable, c.expected.Portable) << which;
    EXPECT_EQ(got.Ram, c.expected.Ram) << which;
    EXPECT_EQ(got.UpdateServer, c.expected.UpdateServer) << which;
    EXPECT_EQ(got.UpdateKeyFile, c.expected.UpdateKeyFile) << which;
  }
}
