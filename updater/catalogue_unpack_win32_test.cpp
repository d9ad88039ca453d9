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

struct TRefusedArchive {
  const char* what;
  std::set<UINT> codePages;  // where the archive shows the fault; empty: everywhere
  TEntries entries;
  std::string named, why;  // the line: what it names (its start), and why
};

class WindowsUnpackTest : public ::testing::TestWithParam<TRefusedArchive> {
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
    if (updater::UnpackCatalogue(updater::RootDir + "db")) return "";
    std::vector<std::string> rows = console_.Rows();
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows.empty() ? "(no line)" : rows.back();
  }

  TTempFolder outer_{"vt-unpack"};
  fs::path cwd_;
  TRestore<std::string> rootDir_{updater::RootDir};
  TMemoryConsole console_{1000, 20};
  TScopedMemoryConsole scoped_{console_};
};

const char kNotInCodePage[] = ", whose name the system's code page cannot hold";

const TRefusedArchive kRefusedArchives[] = {
    // Greek's best fit of U+00B4 is "/": one file of that name, given back
    // as a path five folders up, to the victim beside the root.
    {"Greek", {1253}, {{u8"x\u00B4..\u00B4..\u00B4..\u00B4..\u00B4..\u00B4victim.txt", "bad"}},
     "x?..?..?..?..?..?victim.txt", kNotInCodePage},
    // Fullwidth letters come back as "Demo.ini", Cyrillic ones as "?".
    {"Fullwidth", {1252, 1253}, {{"db.ini", "new index"}, {u8"\uFF24\uFF45\uFF4D\uFF4F.ini", "bad"}},
     "????.ini", kNotInCodePage},
    {"Cyrillic", {1252, 1253}, {{u8"\u041B\u0438\u043D\u0443\u043A\u0441.ini", "bad"}},
     "??????.ini", kNotInCodePage},
    // Refused at the first folder whose path passes the limit.
    {"Deep", {}, {{"db.ini", "new index"}, {DeepEntry(), "deep"}}, "d123456789\\d123456789\\",
     ", whose path is too long for this system"},
    {"Case", {}, {{"Demo.ini", "new demo"}, {"demo.ini", "other demo"}}, "demo.ini",
     ", which names the same file as Demo.ini"},
};

TEST_P(WindowsUnpackTest, IsRefusedTouchesNothingLeavesNothingAndBlocksNoUpdate) {
  const TRefusedArchive& c = GetParam();
  if (!c.codePages.empty() && !c.codePages.count(::GetACP()))
    GTEST_SKIP() << "a fault of other code pages than " << ::GetACP()
                 << " (scripts/run-wine-tests.sh runs these tests under them)";
  const std::string holds = " > Error: the catalogue archive holds " + c.named;
  const std::string why = c.why + "; the catalogue is unchanged.";
  const std::string line = Unpack(c.entries);
  EXPECT_EQ(line.rfind(holds, 0), 0u) << line;
  EXPECT_TRUE(line.size() > why.size() && line.substr(line.size() - why.size()) == why) << line;
  EXPECT_EQ(ReadFileText(outer_.Path("victim.txt")), "the user's");
  EXPECT_EQ(ReadFileText(Root("db/Demo.ini")), "old demo");
  EXPECT_EQ(ReadFileText(Root("db/db.ini")), "old index");
  // The next run's first step takes the stopped unpack away, and the hand
  // back, Vantorel's start and the clean mode the whole folder.
  updater::RemoveCatalogueLeftovers();
  EXPECT_FALSE(fs::exists(Root("updater/temp/newdb")));
  DeleteTreeIfThere(UpdaterTempDir(updater::RootDir));
  EXPECT_FALSE(fs::exists(Root("updater/temp")));
  EXPECT_EQ(Unpack({{"Demo.ini", "new demo"}}), "");
  EXPECT_EQ(ReadFileText(Root("db/Demo.ini")), "new demo");
}

INSTANTIATE_TEST_SUITE_P(Archives, WindowsUnpackTest, ::testing::ValuesIn(kRefusedArchives),
                         [](const ::testing::TestParamInfo<TRefusedArchive>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace
