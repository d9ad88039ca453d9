// The catalogue archive as the real 7-Zip for Windows unpacks it, with
// names the ANSI code page cannot hold, a path past what the ANSI calls
// reach and two names Windows takes for one file: each archive is refused
// before anything moves, nothing outside the updater's folder is touched,
// nothing of it stays, and the next update goes in. 7-Zip is the program
// VANTOREL_7ZA names (scripts/run-wine-tests.sh builds it); the Greek
// entry's case needs the Greek code page, which that script gives a run of
// these tests.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "common/folder_tree.h"
#include "common/paths.h"
#include "platform/filesystem.h"
#include "tests/support/console_memory.h"
#include "tests/support/file_text.h"
#include "tests/support/restore.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_writer.h"
#include "updater/catalogue_unpack.h"
#include "updater/updater.h"

namespace fs = std::filesystem;

namespace {

using TEntries = std::vector<std::pair<std::string, std::string>>;

// A deep folder path under the catalogue: past 260 characters under any
// temporary folder.
std::string DeepEntry() {
  std::string path;
  for (int i = 0; i < 26; ++i) path += "d123456789/";
  return path + "deep.ini";
}

class WindowsUnpackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* sevenZip = std::getenv("VANTOREL_7ZA");
    if (!sevenZip || !fs::exists(sevenZip))
      GTEST_SKIP() << "no 7-Zip for Windows: VANTOREL_7ZA names none";
    fs::create_directories(Root("7z"));
    fs::copy_file(sevenZip, Root("7z/7za.exe"));
    fs::create_directories(Root("updater"));
    WriteFileText(Root("db/db.ini"), "old index");
    WriteFileText(Root("db/Demo.ini"), "old demo");
    // Where an entry read back through the code page as a path leads.
    WriteFileText(outer_.Path("victim.txt"), "the user's");
    updater::RootDir = Root("updater\\..\\");
    cwd_ = fs::current_path();
    ASSERT_TRUE(SetCurrentDir(Root("updater")));
  }
  void TearDown() override {
    if (!cwd_.empty()) fs::current_path(cwd_);
  }

  std::string Root(const std::string& relative) const { return outer_.Path("root\\" + relative); }
  // The update's unpack step on this archive: "" when it went in, else the
  // line it wrote.
  std::string Unpack(const TEntries& entries) {
    fs::create_directories(Root("updater/temp"));
    WriteFileText(Root("updater/temp/db.zip"), ZipArchive(entries));
    const size_t before = console_.Text().size();
    if (updater::UnpackCatalogue(updater::RootDir + "db")) return "";
    std::string text = console_.Text().substr(before);
    while (!text.empty() && (text.back() == '\n' || text.front() == '\n'))
      text.erase(text.back() == '\n' ? text.size() - 1 : 0, 1);
    return text;
  }

  TTempFolder outer_{"vt-unpack"};
  fs::path cwd_;
  TRestore<std::string> rootDir_{updater::RootDir};
  TMemoryConsole console_{1000, 20};
  TScopedMemoryConsole scoped_{console_};
};

TEST_F(WindowsUnpackTest, RefusedArchivesTouchNothingLeaveNothingAndBlockNoUpdate) {
  const std::string holds = " > Error: the catalogue archive holds ";
  const std::string unchanged = "; the catalogue is unchanged.";
  const std::string notInCodePage = ", whose name the system's code page cannot hold";
  struct Case {
    std::set<UINT> codePages;  // where the case is one; empty: everywhere
    TEntries entries;
    std::string named, why;    // the line: holds, what it names (its start), why
  } cases[] = {
      // Greek's best fit of U+00B4 is "/": one file of that name, given back
      // as a path five folders up.
      {{1253}, {{u8"x\u00B4..\u00B4..\u00B4..\u00B4..\u00B4..\u00B4victim.txt", "bad"}},
       "x?..?..?..?..?..?victim.txt", notInCodePage},
      // Fullwidth letters come back as "Demo.ini", Cyrillic as "?".
      {{1252, 1253}, {{"db.ini", "new index"}, {u8"\uFF24\uFF45\uFF4D\uFF4F.ini", "bad"}},
       "????.ini", notInCodePage},
      {{1252, 1253}, {{u8"\u041B\u0438\u043D\u0443\u043A\u0441.ini", "bad"}},
       "??????.ini", notInCodePage},
      // Refused at the first folder whose path passes the limit.
      {{}, {{"db.ini", "new index"}, {DeepEntry(), "deep"}},
       "d123456789\\d123456789\\", ", whose path is too long for this system"},
      {{}, {{"Demo.ini", "new demo"}, {"demo.ini", "other demo"}},
       "demo.ini", ", which names the same file as Demo.ini"},
  };
  bool ran = false;
  for (const auto& c : cases) {
    if (!c.codePages.empty() && !c.codePages.count(::GetACP())) continue;
    ran = true;
    const std::string what = c.named;
    const std::string line = Unpack(c.entries);
    EXPECT_EQ(line.rfind(holds + c.named, 0), 0u) << line;
    EXPECT_TRUE(line.size() > c.why.size() + unchanged.size() &&
                line.substr(line.size() - c.why.size() - unchanged.size()) == c.why + unchanged)
        << line;
    EXPECT_EQ(ReadFileText(outer_.Path("victim.txt")), "the user's") << what;
    EXPECT_EQ(ReadFileText(Root("db/Demo.ini")), "old demo") << what;
    EXPECT_EQ(ReadFileText(Root("db/db.ini")), "old index") << what;
    // The next run's first step takes the stopped unpack away, and the
    // hand back, Vantorel's start and the clean mode the whole folder.
    updater::RemoveCatalogueLeftovers();
    EXPECT_FALSE(fs::exists(Root("updater/temp/newdb"))) << what;
    DeleteTreeIfThere(UpdaterTempDir(updater::RootDir));
    EXPECT_FALSE(fs::exists(Root("updater/temp"))) << what;
    EXPECT_EQ(Unpack({{"Demo.ini", "new demo"}}), "") << what;
    EXPECT_EQ(ReadFileText(Root("db/Demo.ini")), "new demo") << what;
    WriteFileText(Root("db/Demo.ini"), "old demo");
    DeleteTreeIfThere(UpdaterTempDir(updater::RootDir));
  }
  EXPECT_TRUE(ran);
}

}  // namespace
