/*
 * Drives the own-entry writers against an Own.ini set up by the OwnFileTest fixture and compares
 * the whole file text afterwards, reading entries back through the catalogue readers where
 * defaults matter. The cases cover appending, removal with its shift of later sections,
 * replacement that moves an entry last, counts that are missing, no number, negative or far beyond
 * the sections, indexes out of range, and a read-only file. A newly created file gets CR LF line
 * ends, while a file written with plain LF keeps them.
 */
#include "main/own_entries.h"

#include <gtest/gtest.h>

#include "main/catalogue.h"
#include "platform/runerror.h"
#include "tests/support/own_root.h"

namespace {

using OwnEntriesTest = OwnFileTest;

// Four entries with different gaps: entry 2 has no vga or md5, entry 3 has no version or vga but
// has md5 and other, and entry 4 has no md5, so each move shows which keys travel.
const char kFour[] =
    "[main]\ncount=4\n"
    "[1]\nname=A\nversion=1\ndownload=http://a\nfilename=a.iso\nostype=cdrom\nvga=std\nmd5=aa\n"
    "[2]\nname=B\nversion=2\ndownload=http://b\nfilename=b.iso\nostype=cdrom\n"
    "[3]\nname=C\ndownload=http://c\nfilename=c.img\nostype=hdd\nmd5=cc\nother=-x\n"
    "[4]\nname=D\nversion=4\ndownload=http://d\nfilename=d.img\nostype=fdd\nvga=vmware\n";

TEST_F(OwnEntriesTest, AppendToAMissingFileCreatesIt) {
  AppendOwnEntry({"My OS", "1.0", "http://x/my.iso", "my.iso", "cdrom", "std"});
  EXPECT_EQ(Own(),
            "[main]\r\ncount=1\r\n[1]\r\nname=My OS\r\nversion=1.0\r\n"
            "download=http://x/my.iso\r\nfilename=my.iso\r\nostype=cdrom\r\nvga=std\r\n");
}

// Version, download and vga are empty, so only name, filename and ostype reach section 2. Read
// back, list text 1 joins name and version, so the missing version gives Mine ERROR, and the
// missing vga and download read as cirrus and ERROR.
TEST_F(OwnEntriesTest, EmptyValuesWriteNoKey) {
  WriteOwn("[main]\ncount=1\n[1]\nname=A\n");
  AppendOwnEntry({"Mine", "", "", "mine.img", "hdd", ""});
  EXPECT_EQ(Own(), "[main]\ncount=2\n[1]\nname=A\n[2]\nname=Mine\nfilename=mine.img\nostype=hdd\n");
  TStringArray list, entry;
  ReadCategoryList(TCategoryFile(1), list);
  EXPECT_EQ(list[1], "Mine ERROR");
  ReadOsEntry(TCategoryFile(1), 2, false, entry);
  EXPECT_EQ(entry[kVga], "cirrus");
  EXPECT_EQ(entry[kDownload], "ERROR");
}

// With nothing to write, the count still rises to 2, and entry 2 is read wholly from defaults.
TEST_F(OwnEntriesTest, SixEmptyValuesRaiseTheCountWithoutASection) {
  WriteOwn("[main]\ncount=1\n[1]\nname=A\n");
  AppendOwnEntry({"", "", "", "", "", ""});
  EXPECT_EQ(Own(), "[main]\ncount=2\n[1]\nname=A\n");
  TStringArray list;
  ReadCategoryList(TCategoryFile(1), list);
  EXPECT_EQ(list[1], "ERROR ERROR");
}

// abc reads as 0 and -5 is raised to 0, so both give count 1 and write into the [1] already there:
// name is replaced in place and the new keys follow md5 and other.
TEST_F(OwnEntriesTest, ACountThatIsNoNumberOrBelowZeroGivesEntryOne) {
  for (const std::string count : {"abc", "-5"}) {
    WriteOwn("[main]\ncount=" + count +
             "\n[1]\nname=Old\nversion=0.9\nmd5=ab\nvga=std\nother=-y\n");
    AppendOwnEntry({"New", "", "http://n", "new.iso", "cdrom", ""});
    // The six keys take the new values, an empty one removes its key, the rest stay.
    EXPECT_EQ(Own(),
              "[main]\ncount=1\n[1]\nname=New\nmd5=ab\nother=-y\ndownload=http://n\n"
              "filename=new.iso\nostype=cdrom\n")
        << count;
  }
}

// Removing 2 moves 3 to 2 and 4 to 3; removing the last entry, 4, moves nothing, so entry 3 keeps
// its md5 and other.
TEST_F(OwnEntriesTest, RemovingMovesOnlyTheSixKeys) {
  struct Case {
    int index;
    std::string after;
  } cases[] = {
      // Entry 3 had no version and entry 4 no md5: ERROR is written for a
      // missing version, a missing vga stays missing, md5 and other go.
      {2,
       "[main]\ncount=3\n"
       "[1]\nname=A\nversion=1\ndownload=http://a\nfilename=a.iso\nostype=cdrom\nvga=std\nmd5=aa\n"
       "[2]\nname=C\nversion=ERROR\ndownload=http://c\nfilename=c.img\nostype=hdd\n"
       "[3]\nname=D\nversion=4\ndownload=http://d\nfilename=d.img\nostype=fdd\nvga=vmware\n"},
      {4,
       "[main]\ncount=3\n"
       "[1]\nname=A\nversion=1\ndownload=http://a\nfilename=a.iso\nostype=cdrom\nvga=std\nmd5=aa\n"
       "[2]\nname=B\nversion=2\ndownload=http://b\nfilename=b.iso\nostype=cdrom\n"
       "[3]\nname=C\ndownload=http://c\nfilename=c.img\nostype=hdd\nmd5=cc\nother=-x\n"},
  };
  for (const auto& c : cases) {
    WriteOwn(kFour);
    RemoveOwnEntry(c.index);
    EXPECT_EQ(Own(), c.after) << c.index;
  }
}

TEST_F(OwnEntriesTest, RemovingTheOnlyEntryLeavesCountZero) {
  WriteOwn("[main]\ncount=1\n[1]\nname=A\nversion=1\n");
  RemoveOwnEntry(1);
  EXPECT_EQ(Own(), "[main]\ncount=0\n");
}

TEST_F(OwnEntriesTest, AnIndexOutsideTheEntriesChangesNothing) {
  for (int index : {0, -1, 5}) {
    WriteOwn(kFour);
    RemoveOwnEntry(index);
    EXPECT_EQ(Own(), kFour) << index;
  }
  // count=x reads as 0, so index 1 lies outside 1 to 0 and the file stays as typed.
  WriteOwn("[main]\ncount=x\n[1]\nname=A\n");
  RemoveOwnEntry(1);
  EXPECT_EQ(Own(), "[main]\ncount=x\n[1]\nname=A\n");
  // Without the file the count is also 0, and the uncommitted batch creates no file.
  std::filesystem::remove(root_.Path("db/Own.ini"));
  RemoveOwnEntry(1);
  EXPECT_FALSE(root_.Exists("db/Own.ini"));
}

// A count typed by hand far beyond the entries: the walk ends at the last
// numbered section, and a missing section moves as nothing, which reads as
// the same defaults wherever it stands.
TEST_F(OwnEntriesTest, RemovingWalksOnlyTheSectionsThatAreThere) {
  const std::string one = "[1]\nname=A\nversion=1\n";
  const std::string b = "name=B\nversion=ERROR\ndownload=ERROR\nfilename=ERROR\nostype=ERROR\n";
  struct Case {
    std::string before;
    int index;
    std::string after;
  } cases[] = {
      {"[main]\ncount=2147483647\n" + one, 1, "[main]\ncount=2147483646\n"},
      {"[main]\ncount=30000\n" + one + "[2]\nname=B\n", 1, "[main]\ncount=29999\n[1]\n" + b},
      {"[main]\ncount=2147483647\n" + one + "[2147483647]\nname=B\n", 1,
       "[main]\ncount=2147483646\n[2147483646]\n" + b},
      // Section 2 is missing, and "03" or " 4x" name no entry.
      {"[main]\ncount=4\n" + one + "[03]\nname=C\n[ 4x]\nname=X\n[4]\nname=B\n", 1,
       "[main]\ncount=3\n[03]\nname=C\n[ 4x]\nname=X\n[3]\n" + b},
  };
  // The first case has nothing after [1], so only the count drops; the third moves [2147483647]
  // down to [2147483646]; the last skips the missing [2] and the names that do not read back as
  // their number.
  for (const auto& c : cases) {
    WriteOwn(c.before);
    RemoveOwnEntry(c.index);
    EXPECT_EQ(Own(), c.after) << c.before;
  }
  // The file now holds the last case: entry 2 has no section and reads as defaults, and entry 3
  // came from [4].
  TStringArray list;
  ReadCategoryList(TCategoryFile(1), list);
  EXPECT_EQ(list[1], "ERROR ERROR");
  EXPECT_EQ(list[2], "B ERROR");
}

// Removing lowers the count to 2147483646 and appending raises it back, so the entry lands in
// [2147483647], not after [1].
TEST_F(OwnEntriesTest, ReplacingUnderAHandEditedCountWritesOneSection) {
  WriteOwn("[main]\ncount=2147483647\n[1]\nname=A\nversion=1\n");
  ReplaceOwnEntry(1, {"A2", "2", "", "a.iso", "cdrom", ""});
  EXPECT_EQ(Own(),
            "[main]\ncount=2147483647\n[2147483647]\nname=A2\nversion=2\nfilename=a.iso\n"
            "ostype=cdrom\n");
}

// Remove and append leave the count at 4; C picks up version=ERROR and loses md5 and other, while
// A, which did not move, keeps its md5.
TEST_F(OwnEntriesTest, ReplacingMovesTheEntryToTheEnd) {
  WriteOwn(kFour);
  ReplaceOwnEntry(2, {"B2", "2.1", "http://b2", "b2.iso", "cdrom", ""});
  EXPECT_EQ(Own(),
            "[main]\ncount=4\n"
            "[1]\nname=A\nversion=1\ndownload=http://a\nfilename=a.iso\nostype=cdrom\nvga=std\n"
            "md5=aa\n"
            "[2]\nname=C\nversion=ERROR\ndownload=http://c\nfilename=c.img\nostype=hdd\n"
            "[3]\nname=D\nversion=4\ndownload=http://d\nfilename=d.img\nostype=fdd\nvga=vmware\n"
            "[4]\nname=B2\nversion=2.1\ndownload=http://b2\nfilename=b2.iso\nostype=cdrom\n");
}

// Each call raises EUnhandledError, and the file still reads as kFour.
TEST_F(OwnEntriesTest, ARefusedWriteRaisesAndLeavesTheFile) {
  WriteOwn(kFour);
  root_.SetReadOnly("db/Own.ini", true);
  EXPECT_THROW(RemoveOwnEntry(1), EUnhandledError);
  EXPECT_THROW(AppendOwnEntry({"E", "5", "", "e.iso", "cdrom", ""}), EUnhandledError);
  EXPECT_EQ(Own(), kFour);
}

TEST_F(OwnEntriesTest, EntryCountReadsTheFile) {
  EXPECT_EQ(OwnEntryCount(), 0);
  WriteOwn("[main]\ncount=250\n");
  EXPECT_EQ(OwnEntryCount(), 250);
  WriteOwn("[main]\ncount=many\n");
  EXPECT_EQ(OwnEntryCount(), 0);
}

}  // namespace
