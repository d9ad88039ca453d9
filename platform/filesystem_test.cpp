#include "platform/filesystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder, named the programs' way with "\" separators.
class FileSystemTest : public ::testing::Test {
 protected:
  std::string P(const std::string& rel) const { return tmp_.Folder() + "\\" + rel; }
  void Make(const std::string& rel, const std::string& text = "x") const {
    std::ofstream(NativePath(P(rel))) << text;
  }

  TTempFolder tmp_{"vantorel-fs"};
};

TEST_F(FileSystemTest, FileAndFolderTestsKeepApart) {
  Make("f.txt", "12345");
  ASSERT_TRUE(CreateDir(P("sub")));
  EXPECT_TRUE(FileExists(P("f.txt")));
  EXPECT_FALSE(FileExists(P("sub")));
  EXPECT_TRUE(DirectoryExists(P("sub")));
  EXPECT_FALSE(DirectoryExists(P("f.txt")));
  EXPECT_EQ(FileSizeOf(P("f.txt")), 5);
  EXPECT_EQ(FileSizeOf(P("none")), -1);
  EXPECT_EQ(FileSizeOf(P("sub")), -1);
  EXPECT_FALSE(CreateDir(P("a\\b")));  // one level only
}

TEST_F(FileSystemTest, RenameAndMoveNeverReplaceTheTarget) {
  Make("old.iso", "old");
  Make("new.iso", "new");
  EXPECT_FALSE(RenameFile(P("old.iso"), P("new.iso")));
  ASSERT_TRUE(CreateDir(P("images")));
  Make("images\\new.iso", "there");
  EXPECT_FALSE(MoveFileTo(P("new.iso"), P("images\\new.iso")));
  EXPECT_TRUE(FileExists(P("old.iso")));
  EXPECT_TRUE(FileExists(P("new.iso")));
  std::string text;
  ASSERT_TRUE(ReadWholeFile(P("images\\new.iso"), text));
  EXPECT_EQ(text, "there");
  EXPECT_TRUE(MoveFileTo(P("old.iso"), P("images\\old.iso")));
  EXPECT_FALSE(FileExists(P("old.iso")));
  EXPECT_TRUE(RenameFile(P("new.iso"), P("newer.iso")));
}

TEST_F(FileSystemTest, ReadOnlyFileCannotBeErased) {
  Make("ro.txt");
  fs::permissions(NativePath(P("ro.txt")), fs::perms::owner_write | fs::perms::group_write |
                                               fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(EraseFile(P("ro.txt")));
  EXPECT_TRUE(FileExists(P("ro.txt")));
  auto entries = ListFolder(tmp_.Folder());
  auto ro = std::find_if(entries.begin(), entries.end(),
                         [](const TDirEntry& e) { return e.Name == "ro.txt"; });
  ASSERT_NE(ro, entries.end());
  EXPECT_TRUE(ro->ReadOnly);
  Make("rw.txt");
  EXPECT_TRUE(EraseFile(P("rw.txt")));
  EXPECT_FALSE(EraseFile(P("rw.txt")));
}

TEST_F(FileSystemTest, ListingHasEveryEntryAndFoldersMarked) {
  Make("a");
  ASSERT_TRUE(CreateDir(P("d")));
  auto entries = ListFolder(tmp_.Folder());
  std::vector<std::string> names;
  for (const auto& e : entries) {
    names.push_back(e.Name);
    if (e.Name == "d" || e.Name == "." || e.Name == "..") {
      EXPECT_TRUE(e.IsFolder) << e.Name;
    }
    if (e.Name == "a") {
      EXPECT_FALSE(e.IsFolder);
    }
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a", "d"}));
  EXPECT_TRUE(ListFolder(P("missing")).empty());
  EXPECT_TRUE(RemoveDir(P("d")));
  EXPECT_FALSE(RemoveDir(P("d")));
}

TEST_F(FileSystemTest, WholeFileWriteLeavesNoTemporaryFile) {
  ASSERT_TRUE(WriteWholeFile(P("w.ini"), "one"));
  ASSERT_TRUE(WriteWholeFile(P("w.ini"), "two"));
  std::string text;
  ASSERT_TRUE(ReadWholeFile(P("w.ini"), text));
  EXPECT_EQ(text, "two");
  EXPECT_EQ(ListFolder(tmp_.Folder()).size(), 3u);
  EXPECT_FALSE(WriteWholeFile(P("no\\such\\folder.ini"), "x"));
}

TEST_F(FileSystemTest, WholeFileWriteRefusesAReadOnlyFile) {
  Make("ro.ini", "old");
  fs::permissions(NativePath(P("ro.ini")),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(WriteWholeFile(P("ro.ini"), "new"));
  std::string text;
  ASSERT_TRUE(ReadWholeFile(P("ro.ini"), text));
  EXPECT_EQ(text, "old");
  EXPECT_EQ((fs::status(NativePath(P("ro.ini"))).permissions() & fs::perms::owner_write),
            fs::perms::none);
  EXPECT_EQ(ListFolder(tmp_.Folder()).size(), 3u);
}

}  // namespace
