/*
 * Runs the category readers against ini files written into a temporary root, with the settings
 * globals pointed at it and the console captured in memory. The tests cover count clamping and how
 * many missing-file lines each reader prints. They also cover which list elements stay untouched
 * and the entry defaults. Finally, they check that a TCategoryFile keeps what it loaded after the
 * file changes.
 */
#include "main/catalogue.h"

#include <gtest/gtest.h>

#include "tests/support/console_memory.h"
#include "tests/support/settings_guard.h"
#include "tests/support/temp_folder.h"

namespace {

// A root with a catalogue folder; the readers take their paths from the globals.
class CatalogueTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, and console_ stands before scope_, so the console
  // exists before the scope takes it.
  CatalogueTest() : scope_(console_) {
    root_.MakeDir("db");
    RootDir = root_.Dir();
    DbDir = "db";
    CategoryCount = 3;
    // Index 0 is unused; category 2 has an empty name, and "Own" at 3 is what FindOwnCategory
    // looks for.
    Categories = {"", "Linux", "", "Own"};
  }

  void WriteCategory(const std::string& name, const std::string& contents) {
    root_.Write("db/" + name + ".ini", contents);
  }
  std::string MissingLine(const std::string& name) {
    // The expected path has a backslash between the catalogue folder and the file name.
    return " * ERROR File " + RootDir + "db\\" + name + ".ini not exists!";
  }

  TSettingsGuard settings_;
  TTempFolder root_{"vantorel-cat"};
  TMemoryConsole console_{250, 100};
  TScopedMemoryConsole scope_;
};

TEST_F(CatalogueTest, CountsAndTheirLimits) {
  struct Case {
    std::string main;
    // count and old are the clamped results expected for the [main] body in main.
    int count, old;
  } cases[] = {
      {"count=3\nold_count=2\n", 3, 2},
      {"", 0, kNoValue},
      {"count=abc\nold_count=-99\n", 0, kNoValue},
      {"count=250\nold_count=101\n", 100, 100},
      {"count=-4\nold_count=0\n", 0, 0},
      {"old_count=-7\n", 0, 0},
  };
  // Each case rewrites the same file and reads through fresh TCategoryFile objects, so each read
  // sees the case just written.
  for (const auto& c : cases) {
    WriteCategory("Linux", "[main]\n" + c.main);
    EXPECT_EQ(GetCategoryCount(TCategoryFile(1)), c.count) << c.main;
    EXPECT_EQ(GetOldCount(TCategoryFile(1)), c.old) << c.main;
  }
  // The file exists in every case, so no missing-file line may appear.
  EXPECT_EQ(console_.Text().find("ERROR"), std::string::npos);
}

TEST_F(CatalogueTest, MissingFileLineStandsOnceTwiceOrThreeTimes) {
  TStringArray list;
  list[0] = "kept";
  // One reader on a missing file prints exactly one line.
  EXPECT_EQ(GetCategoryCount(TCategoryFile(1)), kNoValue);
  EXPECT_EQ(console_.Row(0), MissingLine("Linux"));
  TMemoryConsole second(250, 100);
  TScopedMemoryConsole secondScope(second);
  // ReadCategoryList reaches Ini() twice, through GetCategoryCount and IniForList, hence two lines
  // and an empty third row.
  ReadCategoryList(TCategoryFile(1), list);
  EXPECT_EQ(list[0], "ERROR");
  EXPECT_EQ(second.Row(0), MissingLine("Linux"));
  EXPECT_EQ(second.Row(1), MissingLine("Linux"));
  EXPECT_EQ(second.Row(2), "");
  TMemoryConsole third(250, 100);
  TScopedMemoryConsole thirdScope(third);
  // ReadOldList prints two lines and ReadOsEntry one; the fourth row is the trailing empty row.
  ReadOldList(TCategoryFile(1), list);
  ReadOsEntry(TCategoryFile(1), 1, false, list);
  EXPECT_EQ(third.Rows().size(), 4u);
}

TEST_F(CatalogueTest, ListReadWritesOnlyTheElementsItFills) {
  WriteCategory("Linux",
                "[main]\ncount=3\nold_count=1\n[1]\nname=A\nversion=1\n[2]\nname=B\n"
                "[3]\nname=C\nversion=\n[old1]\nname=O\nversion=0.9\n");
  TStringArray list;
  // Twelve marked elements show which ones a read leaves alone.
  for (int i = 0; i < 12; ++i) list[static_cast<size_t>(i)] = "old" + std::to_string(i);
  ReadCategoryList(TCategoryFile(1), list);
  EXPECT_EQ(list[0], "A 1");
  // Section 2 has no version, so the version default "ERROR" is appended.
  EXPECT_EQ(list[1], "B ERROR");
  // An empty version stays empty rather than taking the default.
  EXPECT_EQ(list[2], "C ");
  for (int i = 3; i < 12; ++i) EXPECT_EQ(list[static_cast<size_t>(i)], "old" + std::to_string(i));
  // old_count=1 rewrites only element 0; element 1 keeps the main list's text.
  ReadOldList(TCategoryFile(1), list);
  EXPECT_EQ(list[0], "O 0.9");
  EXPECT_EQ(list[1], "B ERROR");
}

TEST_F(CatalogueTest, OldListOfNoOlderVersionsIsAnErrorWithoutALine) {
  // Each gives a count below 1: 0, kNoValue for an absent key, and -3 clamped to 0.
  for (const char* main : {"old_count=0\n", "", "old_count=-3\n"}) {
    WriteCategory("Linux", std::string("[main]\ncount=1\n") + main);
    TStringArray list;
    ReadOldList(TCategoryFile(1), list);
    EXPECT_EQ(list[0], "ERROR") << main;
  }
  // Only the empty row: no missing-file line was printed.
  EXPECT_EQ(console_.Text(), "\n");
}

TEST_F(CatalogueTest, EntryFieldsAndDefaults) {
  WriteCategory("Linux",
                "[main]\ncount=2\n[1]\nname=Demo\nversion=1.0\ndownload=http://h/d.iso\n"
                "filename=d.iso\nostype=cdrom\nmd5=abc\nother=-usb\n"
                "[2]\nname=Two\nvga=\n[old2]\nname=Older\n");
  TStringArray e;
  // Element 8 lies past the fields the keys name, so ReadOsEntry must leave it.
  e[8] = "untouched";
  ReadOsEntry(TCategoryFile(1), 1, false, e);
  const std::string first[8] = {"Demo", "1.0", "http://h/d.iso", "d.iso",
                                "cdrom", "cirrus", "abc", "-usb"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(e[static_cast<size_t>(i)], first[i]) << i;
  EXPECT_EQ(e[8], "untouched");
  ReadOsEntry(TCategoryFile(1), 2, false, e);
  // An empty vga value stays empty instead of taking "cirrus".
  EXPECT_EQ(e[kVga], "");
  ReadOsEntry(TCategoryFile(1), 2, true, e);
  EXPECT_EQ(e[kName], "Older");
  // Section 7 does not exist, so every field takes its key's default.
  ReadOsEntry(TCategoryFile(1), 7, false, e);
  const std::string defaults[8] = {"ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "cirrus", "", ""};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(e[static_cast<size_t>(i)], defaults[i]) << i;
  EXPECT_EQ(console_.Text(), "\n");
}

TEST_F(CatalogueTest, MissingFileKeepsTheEntryFieldsAfterTheFirst) {
  TStringArray e;
  e[1] = "v";
  e[7] = "o";
  // With no file, only element 0 becomes "ERROR".
  ReadOsEntry(TCategoryFile(1), 1, false, e);
  EXPECT_EQ(e[0], "ERROR");
  EXPECT_EQ(e[1], "v");
  EXPECT_EQ(e[7], "o");
  EXPECT_EQ(console_.Row(0), MissingLine("Linux"));
}

TEST_F(CatalogueTest, AScreensReadKeepsWhatItReadAndANewReadSeesTheChange) {
  WriteCategory("Linux",
                "[main]\ncount=1\nold_count=1\n[1]\nname=A\nversion=1\n[old1]\nname=O\nversion=0\n");
  // The file is loaded here, and the rewrite below does not reach this object.
  const TCategoryFile file(1);
  WriteCategory("Linux", "[main]\ncount=2\n[1]\nname=B\nversion=2\n");
  TStringArray list;
  EXPECT_EQ(GetCategoryCount(file), 1);
  ReadCategoryList(file, list);
  EXPECT_EQ(list[0], "A 1");
  EXPECT_EQ(GetOldCount(file), 1);
  ReadOldList(file, list);
  EXPECT_EQ(list[0], "O 0");
  // A new object sees the rewritten file, which has no old_count.
  const TCategoryFile again(1);
  EXPECT_EQ(GetCategoryCount(again), 2);
  EXPECT_EQ(GetOldCount(again), kNoValue);
  ReadOsEntry(again, 1, false, list);
  EXPECT_EQ(list[kName], "B");
  EXPECT_EQ(console_.Text(), "\n");
}

TEST_F(CatalogueTest, OwnCategoryIsTheFirstExactMatch) {
  // Only Categories[3] is "Own" in the fixture.
  EXPECT_EQ(FindOwnCategory(), 3);
  Categories = {"", "own", "Own", "Own"};
  // Matching is case-sensitive, and the first exact match, 2, wins over 3.
  EXPECT_EQ(FindOwnCategory(), 2);
  Categories = {"", "own", "OWN", "x"};
  EXPECT_EQ(FindOwnCategory(), kNoValue);
  Categories = {"", "Own"};
  // A count of 0 stops the scan before index 1, even though it matches.
  CategoryCount = 0;
  EXPECT_EQ(FindOwnCategory(), kNoValue);
}

TEST_F(CatalogueTest, UnnamedCategoryLooksForDotIni) {
  // Category 2's name is empty, so its file name is just ".ini".
  EXPECT_EQ(CategoryFile(2), RootDir + "db\\.ini");
  WriteCategory("", "[main]\ncount=4\n");
  EXPECT_EQ(GetCategoryCount(TCategoryFile(2)), 4);
}

}  // namespace
