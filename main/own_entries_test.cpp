#include "main/own_entries.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "main/catalogue.h"
#include "main/standin_testing.h"
#include "platform/console_memory.h"
#include "platform/runerror.h"

namespace {

using standin::TestRoot;

class OwnEntriesTest : public ::testing::Test {
 protected:
  OwnEntriesTest() : scope_(console_) {
    DbDir = "db";
    CategoryCount = 1;
    Categories = {"", "Own"};
    root_.Write("db/db.ini", "");
  }
  void WriteOwn(const std::string& text) { root_.Write("db/Own.ini", text); }
  std::string Own() const { return root_.Read("db/Own.ini"); }

  TestRoot root_;
  MemoryConsole console_;
  ScopedMemoryConsole scope_;
};

const char kFour[] =
    "[main]\ncount=4\n"
    "[1]\nname=A\nversion=1\ndownload=http://a\nfilename=a.iso\nostype=cdrom\nvga=std\nmd5=aa\n"
    "[2]\nname=B\nversion=2\ndownload=http://b\nfilename=b.iso\nostype=cdrom\n"
    "[3]\nname=C\ndownload=http://c\nfilename=c.img\nostype=hdd\nmd5=cc\nother=-x\n"
    "[4]\nname=D\nversion=4\ndownload=http://d\nfilename=d.img\nostype=fdd\nvga=vmware\n";

TEST_F(OwnEntriesTest, AppendToAMissingFileCreatesIt) {
  AppendOwnEntry("My OS", "1.0", "http://x/my.iso", "my.iso", "cdrom", "std");
  EXPECT_EQ(Own(),
            "[main]\r\ncount=1\r\n[1]\r\nname=My OS\r\nversion=1.0\r\n"
            "download=http://x/my.iso\r\nfilename=my.iso\r\nostype=cdrom\r\nvga=std\r\n");
}

TEST_F(OwnEntriesTest, EmptyValuesWriteNoKey) {
  WriteOwn("[main]\ncount=1\n[1]\nname=A\n");
  AppendOwnEntry("Mine", "", "", "mine.img", "hdd", "");
  EXPECT_EQ(Own(), "[main]\ncount=2\n[1]\nname=A\n[2]\nname=Mine\nfilename=mine.img\nostype=hdd\n");
  TStringArray list, entry;
  ReadCategoryList(1, list);
  EXPECT_EQ(list[1], "Mine ERROR");
  ReadOsEntry(1, 2, false, entry);
  EXPECT_EQ(entry[kVga], "cirrus");
  EXPECT_EQ(entry[kDownload], "ERROR");
}

TEST_F(OwnEntriesTest, SixEmptyValuesRaiseTheCountWithoutASection) {
  WriteOwn("[main]\ncount=1\n[1]\nname=A\n");
  AppendOwnEntry("", "", "", "", "", "");
  EXPECT_EQ(Own(), "[main]\ncount=2\n[1]\nname=A\n");
  TStringArray list;
  ReadCategoryList(1, list);
  EXPECT_EQ(list[1], "ERROR ERROR");
}

TEST_F(OwnEntriesTest, ACountThatIsNoNumberOrBelowZeroGivesEntryOne) {
  for (const std::string count : {"abc", "-5"}) {
    WriteOwn("[main]\ncount=" + count +
             "\n[1]\nname=Old\nversion=0.9\nmd5=ab\nvga=std\nother=-y\n");
    AppendOwnEntry("New", "", "http://n", "new.iso", "cdrom", "");
    // The six keys take the new values, an empty one removes its key, the rest stay.
    EXPECT_EQ(Own(),
              "[main]\ncount=1\n[1]\nname=New\nmd5=ab\nother=-y\ndownload=http://n\n"
              "filename=new.iso\nostype=cdrom\n")
        << count;
  }
}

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
  WriteOwn("[main]\ncount=x\n[1]\nname=A\n");
  RemoveOwnEntry(1);
  EXPECT_EQ(Own(), "[main]\ncount=x\n[1]\nname=A\n");
  ::unlink((root_.Dir() + "db/Own.ini").c_str());
  RemoveOwnEntry(1);
  EXPECT_FALSE(root_.Exists("db/Own.ini"));
}

TEST_F(OwnEntriesTest, ReplacingMovesTheEntryToTheEnd) {
  WriteOwn(kFour);
  ReplaceOwnEntry(2, "B2", "2.1", "http://b2", "b2.iso", "cdrom", "");
  EXPECT_EQ(Own(),
            "[main]\ncount=4\n"
            "[1]\nname=A\nversion=1\ndownload=http://a\nfilename=a.iso\nostype=cdrom\nvga=std\n"
            "md5=aa\n"
            "[2]\nname=C\nversion=ERROR\ndownload=http://c\nfilename=c.img\nostype=hdd\n"
            "[3]\nname=D\nversion=4\ndownload=http://d\nfilename=d.img\nostype=fdd\nvga=vmware\n"
            "[4]\nname=B2\nversion=2.1\ndownload=http://b2\nfilename=b2.iso\nostype=cdrom\n");
}

// The process is killed at the first write that would make a file larger
// than the file it started with: a crash in the middle of the call.
void CrashAtFirstGrowth(const std::string& path, void (*change)()) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) std::_Exit(3);
  rlimit limit{static_cast<rlim_t>(st.st_size), static_cast<rlim_t>(st.st_size)};
  ::signal(SIGXFSZ, SIG_DFL);
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(4);
  change();
  std::_Exit(0);
}

TEST_F(OwnEntriesTest, ACrashInTheMiddleLeavesTheOldFileWhole) {
  // Removing the small entry 1 makes the file larger overall (two versions
  // are written out), but only after entry 2 has left its section.
  const std::string before =
      "[main]\ncount=3\n[1]\nname=a\n"
      "[2]\nname=Second\nfilename=s.iso\n[3]\nname=Third\nfilename=t.iso\n";
  struct Case {
    const char* what;
    void (*change)();
  } cases[] = {
      {"remove", [] { RemoveOwnEntry(1); }},
      {"append", [] { AppendOwnEntry("Fourth", "4", "http://f", "f.iso", "cdrom", "std"); }},
      {"edit", [] { ReplaceOwnEntry(1, "a", "1", "http://a", "a.iso", "cdrom", "std"); }},
  };
  const std::string path = root_.Dir() + "db/Own.ini";
  for (const auto& c : cases) {
    WriteOwn(before);
    EXPECT_EXIT(CrashAtFirstGrowth(path, c.change), ::testing::KilledBySignal(SIGXFSZ), "")
        << c.what;
    EXPECT_EQ(Own(), before) << c.what;
  }
}

TEST_F(OwnEntriesTest, ARefusedWriteRaisesAndLeavesTheFile) {
  WriteOwn(kFour);
  ::chmod((root_.Dir() + "db/Own.ini").c_str(), 0444);
  EXPECT_THROW(RemoveOwnEntry(1), EUnhandledError);
  EXPECT_THROW(AppendOwnEntry("E", "5", "", "e.iso", "cdrom", ""), EUnhandledError);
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
