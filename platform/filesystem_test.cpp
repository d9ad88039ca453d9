/*
 * Tests the portable file functions inside a fresh temporary folder. Paths are built with
 * backslash separators through P, and NativePath turns them into the host's form before any
 * std::filesystem call. Each test sets up files with Make or CreateDir, then checks both the
 * result of the call and what it leaves behind. The tests cover moves that refuse to replace a
 * target, read-only files that resist erasing until MakeWritable, listings that include "." and
 * "..", whole-file writes that leave no temporary, and the edges of head reads and resolved paths.
 */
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
  // Joins a relative name onto the temporary folder with a backslash. Nested names such as
  // "images\\new.iso" are written with backslashes too.
  std::string P(const std::string& rel) const { return tmp_.Folder() + "\\" + rel; }
  void Make(const std::string& rel, const std::string& text = "x") const {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the next check. NativePath puts the path into the host's form before the standard library
    // opens it.
    std::ofstream(NativePath(P(rel))) << text;
  }

  // Holds every file a test makes. The listing-size checks depend on it starting with no entries
  // of its own.
  TTempFolder tmp_{"vantorel-fs"};
};

TEST_F(FileSystemTest, FileAndFolderTestsKeepApart) {
  Make("f.txt", "12345");
  ASSERT_TRUE(CreateDir(P("sub")));
  EXPECT_TRUE(FileExists(P("f.txt")));
  EXPECT_FALSE(FileExists(P("sub")));
  EXPECT_TRUE(DirectoryExists(P("sub")));
  EXPECT_FALSE(DirectoryExists(P("f.txt")));
  // A five-byte file gives 5, while a missing path and a folder both give -1, so -1 never stands
  // for an empty file.
  EXPECT_EQ(FileSizeOf(P("f.txt")), 5);
  EXPECT_EQ(FileSizeOf(P("none")), -1);
  EXPECT_EQ(FileSizeOf(P("sub")), -1);
  // The parent "a" does not exist, so CreateDir fails rather than making both levels.
  EXPECT_FALSE(CreateDir(P("a\\b")));  // one level only
  EXPECT_EQ(PathKindOf(P("f.txt")), TPathKind::File);
  EXPECT_EQ(PathKindOf(P("sub")), TPathKind::Folder);
  EXPECT_EQ(PathKindOf(P("none")), TPathKind::Missing);
}

TEST_F(FileSystemTest, RenameAndMoveNeverReplaceTheTarget) {
  Make("old.iso", "old");
  Make("new.iso", "new");
  // Both files exist, so the rename must fail instead of overwriting new.iso. MoveFileTo below is
  // held to the same rule.
  EXPECT_FALSE(RenameFile(P("old.iso"), P("new.iso")));
  ASSERT_TRUE(CreateDir(P("images")));
  Make("images\\new.iso", "there");
  EXPECT_FALSE(MoveFileTo(P("new.iso"), P("images\\new.iso")));
  EXPECT_TRUE(FileExists(P("old.iso")));
  EXPECT_TRUE(FileExists(P("new.iso")));
  std::string text;
  // The target still reads "there", so the refused move left it untouched.
  ASSERT_TRUE(ReadWholeFile(P("images\\new.iso"), text));
  EXPECT_EQ(text, "there");
  EXPECT_TRUE(MoveFileTo(P("old.iso"), P("images\\old.iso")));
  EXPECT_FALSE(FileExists(P("old.iso")));
  EXPECT_TRUE(RenameFile(P("new.iso"), P("newer.iso")));
}

TEST_F(FileSystemTest, ReadOnlyFileCannotBeErased) {
  Make("ro.txt");
  // Removing every write permission bit makes the file read-only for the checks that follow.
  fs::permissions(NativePath(P("ro.txt")), fs::perms::owner_write | fs::perms::group_write |
                                               fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(EraseFile(P("ro.txt")));
  EXPECT_TRUE(FileExists(P("ro.txt")));
  // ListFolder reports the read-only flag for each entry, and the entry is found here by its name.
  auto entries = ListFolder(tmp_.Folder());
  auto ro = std::find_if(entries.begin(), entries.end(),
                         [](const TDirEntry& e) { return e.Name == "ro.txt"; });
  ASSERT_NE(ro, entries.end());
  EXPECT_TRUE(ro->ReadOnly);
  Make("rw.txt");
  EXPECT_TRUE(EraseFile(P("rw.txt")));
  // Erasing a file that is already gone fails.
  EXPECT_FALSE(EraseFile(P("rw.txt")));
}

TEST_F(FileSystemTest, AReadOnlyFileMadeWritableCanBeReplacedAndErased) {
  Make("ro.txt");
  Make("new.txt");
  fs::permissions(NativePath(P("ro.txt")), fs::perms::owner_write | fs::perms::group_write |
                                               fs::perms::others_write,
                  fs::perm_options::remove);
  // MoveFileOver refuses a read-only target, so the replacement succeeds only after MakeWritable.
  ASSERT_FALSE(MoveFileOver(P("new.txt"), P("ro.txt")));
  EXPECT_TRUE(MakeWritable(P("ro.txt")));
  // A second call on a file that is already writable still succeeds. Only a missing file makes it
  // fail, as the last check shows.
  EXPECT_TRUE(MakeWritable(P("ro.txt")));
  EXPECT_TRUE(MoveFileOver(P("new.txt"), P("ro.txt")));
  EXPECT_TRUE(EraseFile(P("ro.txt")));
  EXPECT_FALSE(MakeWritable(P("ro.txt")));
}

TEST_F(FileSystemTest, ListingHasEveryEntryAndFoldersMarked) {
  Make("a");
  ASSERT_TRUE(CreateDir(P("d")));
  auto entries = ListFolder(tmp_.Folder());
  std::vector<std::string> names;
  for (const auto& e : entries) {
    names.push_back(e.Name);
    // The listing includes "." and "..", and both count as folders.
    if (e.Name == "d" || e.Name == "." || e.Name == "..") {
      EXPECT_TRUE(e.IsFolder) << e.Name;
    }
    if (e.Name == "a") {
      EXPECT_FALSE(e.IsFolder);
    }
  }
  std::sort(names.begin(), names.end());
  // Sorting first keeps the check independent of listing order. Because the expected list is
  // exact, no other entry may appear.
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a", "d"}));
  // A missing folder gives an empty listing rather than an error.
  EXPECT_TRUE(ListFolder(P("missing")).empty());
  EXPECT_TRUE(RemoveDir(P("d")));
  // Removing a folder that is already removed fails.
  EXPECT_FALSE(RemoveDir(P("d")));
}

// The key tells two names apart exactly when the host's file system does.
TEST_F(FileSystemTest, NamesThatOneEntryAnswersToShareTheirKey) {
  // Only Demo.ini exists, so whether reading another spelling succeeds shows whether the host
  // treats it as the same entry. The key must agree in each case; "Demo.ini2" and "Dem.ini" never
  // match.
  Make("Demo.ini");
  for (const char* other :
       {"Demo.ini", "demo.ini", "DEMO.INI", "Demo.inI", "Demo.ini2", "Dem.ini"}) {
    std::string text;
    const bool sameEntry = ReadWholeFile(P(other), text);
    EXPECT_EQ(EntryNameKey(other) == EntryNameKey("Demo.ini"), sameEntry) << other;
  }
#ifdef _WIN32
  // Windows keys fold case; other hosts keep it.
  EXPECT_EQ(EntryNameKey("DB.INI"), EntryNameKey("db.ini"));
#else
  EXPECT_NE(EntryNameKey("DB.INI"), EntryNameKey("db.ini"));
#endif
}

TEST_F(FileSystemTest, WholeFileWriteLeavesNoTemporaryFile) {
  ASSERT_TRUE(WriteWholeFile(P("w.ini"), "one"));
  ASSERT_TRUE(WriteWholeFile(P("w.ini"), "two"));
  std::string text;
  ASSERT_TRUE(ReadWholeFile(P("w.ini"), text));
  EXPECT_EQ(text, "two");
  // Two entries are "." and ".." and the third is w.ini, so the second write's temporary file took
  // the file's place instead of staying beside it.
  EXPECT_EQ(ListFolder(tmp_.Folder()).size(), 3u);
  // Writing into folders that do not exist fails.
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
  // The refused write leaves the old text, the read-only state and no temporary file: only ".",
  // ".." and ro.ini remain.
  EXPECT_EQ(ListFolder(tmp_.Folder()).size(), 3u);
}

TEST_F(FileSystemTest, MoveOverReplacesAWritableFileOnly) {
  // Each case sets up the target old.ini in one way and states whether new.ini should replace it.
  struct Case {
    const char* what;
    bool target;
    bool readOnly;
    bool folder;
    bool moves;
  } cases[] = {
      {"no target", false, false, false, true},
      {"a writable target", true, false, false, true},
      {"a read-only target", true, true, false, false},
      {"a folder", false, false, true, false},
  };
  for (const auto& c : cases) {
    Make("new.ini", "new");
    if (c.target) Make("old.ini", "old");
    if (c.folder) {
      ASSERT_TRUE(CreateDir(P("old.ini")));
    }
    if (c.readOnly) {
      fs::permissions(NativePath(P("old.ini")), fs::perms::owner_write | fs::perms::group_write |
                                                    fs::perms::others_write,
                      fs::perm_options::remove);
    }
    EXPECT_EQ(MoveFileOver(P("new.ini"), P("old.ini")), c.moves) << c.what;
    std::string text;
    if (!c.folder) {
      ASSERT_TRUE(ReadWholeFile(P("old.ini"), text)) << c.what;
      EXPECT_EQ(text, c.moves ? "new" : "old") << c.what;
    }
    EXPECT_EQ(FileExists(P("new.ini")), !c.moves) << c.what;
    // Write permission is restored first, so a read-only target from this case cannot stop the
    // cleanup. remove_all also clears the folder case.
    fs::permissions(NativePath(P("old.ini")), fs::perms::owner_write, fs::perm_options::add);
    fs::remove_all(NativePath(P("old.ini")));
    fs::remove(NativePath(P("new.ini")));
  }
}

TEST_F(FileSystemTest, HeadReadStopsAtItsLimit) {
  Make("big.dat", std::string(1 << 20, 'x'));
  Make("small.dat", "OK!");
  struct Case {
    const char* file;
    size_t limit;
    size_t size;
  } cases[] = {{"big.dat", 256, 256}, {"small.dat", 256, 3}, {"big.dat", 0, 0}};
  for (const auto& c : cases) {
    std::string head;
    ASSERT_TRUE(ReadFileHead(P(c.file), c.limit, head)) << c.file;
    EXPECT_EQ(head.size(), c.size) << c.file << " " << c.limit;
  }
  std::string head = "left";
  EXPECT_FALSE(ReadFileHead(P("none.dat"), 10, head));
}

// What the key check compares: a file's resolved path lies under its
// folder's, whichever way the folder is named.
TEST_F(FileSystemTest, ResolvedPathNamesTheSameFileUnderItsFolder) {
  ASSERT_TRUE(CreateDir(P("sub")));
  Make("sub\\k.pem");
  // Both paths pass through "sub\\..", so resolving must collapse the ".." parts. The folder is
  // named with a trailing separator.
  const std::string folder = ResolvedPath(P("sub\\..\\"));
  const std::string file = ResolvedPath(P("sub\\..\\sub\\k.pem"));
  ASSERT_FALSE(folder.empty());
  ASSERT_GT(file.size(), folder.size());
  EXPECT_EQ(file.compare(0, folder.size(), folder), 0) << file << " " << folder;
  // The remainder after the folder is exactly "\\sub\\k.pem", so the resolved folder carries no
  // trailing separator.
  EXPECT_EQ(file.substr(folder.size()), NativePath("\\sub\\k.pem")) << file << " " << folder;
  // A missing file resolves to an empty string.
  EXPECT_EQ(ResolvedPath(P("none.pem")), "");
}

}  // namespace
