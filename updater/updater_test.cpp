// The clean mode's file logic, the status request's command line, the
// trusted key, the status line, digests and the catalogue's moves, run in a
// temporary root.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>

#ifdef _WIN32
#include <windows.h>
#endif

#include "common/addresses.h"
#include "common/bare_name.h"
#include "common/catalogue_journal.h"
#include "common/paths.h"
#include "platform/crypto.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "platform/runerror.h"
#include "tests/support/code_page.h"
#include "tests/support/console_memory.h"
#include "tests/support/crypto_testing.h"
#include "tests/support/env_guard.h"
#include "tests/support/restore.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_child.h"
#include "updater/catalogue_move.h"
#include "updater/catalogue_unpack.h"
#include "updater/digest.h"
#include "updater/key_trust.h"
#include "updater/server_request.h"
#include "updater/update_run.h"
#include "updater/updater.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a root of its own: a temporary folder with an updater folder in it, and RootDir
// built as UpdaterMain builds it, that folder followed by "..\", so every path under the root
// passes through the updater folder.
class UpdaterRootTest : public ::testing::Test {
 protected:
  UpdaterRootTest() {
    root_.MakeDir("updater");
    // Members are built before the body runs, so rootDir_ is given RootDir as it was before this
    // assignment.
    updater::RootDir = root_.Path("updater\\..\\");
  }

  void Write(const std::string& relative, const std::string& text) { root_.Write(relative, text); }
  // Make writes the single character "x", which DigestMatchesInEitherCaseButNeverWhenMissing
  // relies on when it compares with Sha256Hex("x").
  void Make(const std::string& relative) { Write(relative, "x"); }
  bool Has(const std::string& relative) const { return root_.Exists(relative); }

  // Declared before root_, so these are built first and destroyed last, after the temporary folder
  // has gone.
  TRestore<std::string> rootDir_{updater::RootDir};
  TRestore<std::string> server_{UpdateServerBase};
  TRestore<bool> portable_{updater::PortableEdition};
  TTempFolder root_{"vt-upd"};
  TMemoryConsole console_;
  // Declared after console_, so it is built after the console it takes and destroyed before it.
  TScopedMemoryConsole scoped_{console_};
};

// A marker and a temporary tree with a subfolder: the whole tree goes and the updater folder
// stays. The console holds only the clean mode's own line, so no line about an entry that could
// not be deleted was written.
TEST_F(UpdaterRootTest, CleanModeDeletesEachNamedFileThatIsThere) {
  Make("needclean");
  Make("updater/temp/status.dat");
  Make("updater/temp/sub/prg.exe");
  updater::CleanMode();
  EXPECT_FALSE(Has("needclean"));
  EXPECT_FALSE(Has("updater/temp"));
  EXPECT_TRUE(Has("updater"));
  EXPECT_EQ(console_.Rows(), (std::vector<std::string>{"  Cleaning...", ""}));
  EXPECT_EQ(console_.InputLeft(), 0u);
}

// With no marker, no temporary folder and no program copies, every check in CleanMode finds
// nothing and it writes only its first line.
TEST_F(UpdaterRootTest, CleanModeWithNothingToDelete) {
  updater::CleanMode();
  EXPECT_EQ(console_.Rows(), (std::vector<std::string>{"  Cleaning...", ""}));
  EXPECT_TRUE(Has("updater"));
}

// Each case makes the portable-named copy, and the main program only in the first; the portable
// copy goes only when the main program is there. Both are removed after each case so the next
// starts empty.
TEST_F(UpdaterRootTest, CleanModeKeepsTheOnlyCopyOfTheProgram) {
  struct Case {
    bool vantorel;
    bool tresvaleStays;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    Make("tresvale.exe");
    if (c.vantorel) Make("vantorel.exe");
    updater::CleanMode();
    EXPECT_EQ(Has("tresvale.exe"), c.tresvaleStays) << c.vantorel;
    EXPECT_EQ(Has("vantorel.exe"), c.vantorel);
    fs::remove(root_.Path("tresvale.exe"));
    fs::remove(root_.Path("vantorel.exe"));
  }
}

// The version file goes only with the old updater: alone, in the second case, it stays. In the
// third the old updater goes although there is no version file to erase.
TEST_F(UpdaterRootTest, CleanModeDeletesTheOldUpdaterWithItsVersionFile) {
  struct Case {
    bool oldUpdater;
    bool versionFile;
    bool versionFileStays;
  } cases[] = {{true, true, false}, {false, true, true}, {true, false, false}};
  for (const auto& c : cases) {
    if (c.oldUpdater) Make("updater/upt.exe");
    if (c.versionFile) Make("updater/ver.ini");
    updater::CleanMode();
    EXPECT_FALSE(Has("updater/upt.exe"));
    EXPECT_EQ(Has("updater/ver.ini"), c.versionFileStays) << c.oldUpdater << c.versionFile;
    fs::remove(root_.Path("updater/ver.ini"));
  }
}

// The blank, tab and quote come out percent-encoded, "&" passes unchanged and the negative aver
// goes through std::to_string. The line's words are therefore only those of the Wget command, -O
// naming the status file relative to the updater's folder.
TEST_F(UpdaterRootTest, StatusRequestCarriesTheValuesAsReadButNeverAsExtraArguments) {
  UpdateServerBase = "http://127.0.0.1:1/quelmo/vantorel2";
  Write("ver.ini", "[version]\nversion=2.2 beta&x\naver=-3\n");
  Write("db/db.ini", "[version]\nversion=1\t-O\"x\naver=1\n");
  updater::TUpdateRun run;
  updater::ReadInstallation(run);
  EXPECT_EQ(updater::StatusRequestLine(run),
            updater::RootDir + "wget\\wget.exe -q -T 20 -t 2 -O temp\\status.dat "
            "http://127.0.0.1:1/quelmo/vantorel2/status.php?p=vantorel&v=2.2%20beta&x&av=-3"
            "&dbv=1%09-O%22x&dbav=1");
  // A root with a blank in it is quoted as a program path.
  updater::RootDir = "C:\\Program Files\\V\\updater\\..\\";
  // 46 characters: the opening quote, the 43 characters of the program path, the closing quote and
  // the blank after it.
  EXPECT_EQ(updater::StatusRequestLine(run).substr(0, 46),
            "\"C:\\Program Files\\V\\updater\\..\\wget\\wget.exe\" ");
}

// UpdateServerBase is reset before each case, so no case inherits the one before. An empty file,
// an empty server key and a file without an update section all keep the built-in base.
TEST_F(UpdaterRootTest, ServerBaseComesFromTheSettingsFileOnlyWhenNamed) {
  const std::string base = UpdateServerBase;
  struct Case {
    std::string settings;
    std::string expected;
  } cases[] = {
      {"", base},
      {"[update]\nserver=\n", base},
      {"[paths]\ndb=db\n", base},
      {"[update]\nserver=http://127.0.0.1:8080/quelmo/vantorel2\n",
       "http://127.0.0.1:8080/quelmo/vantorel2"},
  };
  for (const auto& c : cases) {
    UpdateServerBase = base;
    Write("options.ini", c.settings);
    updater::ReadUpdateServer();
    EXPECT_EQ(UpdateServerBase, c.expected) << c.settings;
  }
}

// A device name counts only as a whole stem: CONSOLE.ini and the two-digit port COM10 are taken,
// while COM1, con.ini and Aux are refused in any letter case. Separators, dot names and control
// characters are refused too.
TEST(BareNames, OnlyANameThatMeansOneFileInTheFolder) {
  for (const char* name : {"db.ini", "Linux.ini", "icons", "a b.ini", "CONSOLE.ini", "COM10"})
    EXPECT_TRUE(IsBareName(name)) << name;
  for (const char* name : {"", ".", "..", "..\\..\\canary.txt", "a\\b", "a/b", "x\x1b]0;t\a",
                           "tab\t", "NUL", "con.ini", "Aux", "COM1", "lpt9.txt",
                           // Devices too, blanks before the dot or not.
                           "CON .ini", "nul  .txt", "COM1 .ini", "PRN. .ini", "CONIN$",
                           "conout$.txt",
                           // What Windows reads as Demo.ini, or as a stream of it.
                           "Demo.ini.", "Demo.ini ", "Demo.ini:x", "C:",
                           // Port 0 is reserved too.
                           "COM0", "lpt0.txt", "Com0 .ini"})
    EXPECT_FALSE(IsBareName(name)) << name;
}

// The superscript digits one to three (U+00B9, U+00B2, U+00B3) after COM or
// LPT name devices too, in the host's encoding: the ANSI code page's bytes
// on Windows (B9, B2, B3 in 1252), UTF-8 on POSIX.
TEST(BareNames, PortsWithSuperscriptDigitsAreDevices) {
  // Gives one character's bytes in the host's encoding. On Windows WC_NO_BEST_FIT_CHARS and the
  // lost flag make a character the ANSI code page lacks come back empty rather than as a
  // look-alike; on POSIX any character not matched earlier falls to the last branch.
  auto host = [](wchar_t c) {
#ifdef _WIN32
    char out[8] = {0};
    BOOL lost = FALSE;
    const int n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &c, 1, out, sizeof out,
                                        nullptr, &lost);
    return n > 0 && !lost ? std::string(out, static_cast<size_t>(n)) : std::string();
#else
    return c == L'\u00b9' ? std::string("\xc2\xb9")
           : c == L'\u00b2' ? std::string("\xc2\xb2")
           : c == L'\u2074' ? std::string("\xe2\x81\xb4")
                            : std::string("\xc2\xb3");
#endif
  };
  for (wchar_t digit : {L'\u00b9', L'\u00b2', L'\u00b3'}) {
    const std::string d = host(digit);
    if (d.empty()) continue;  // a code page without it names no such file
    // With the superscript as the port digit the name is a device, with an extension or with
    // blanks before the dot.
    for (const std::string& name : {"COM" + d, "lpt" + d + ".ini", "LPT" + d + " .txt"})
      EXPECT_FALSE(IsBareName(name)) << name;
    // Only a single port digit right after COM or LPT makes a device: a digit after it, a plain
    // digit before it, or LP in place of LPT leaves a file name.
    for (const std::string& name : {"COM" + d + "0", "COM1" + d, "LP" + d})
      EXPECT_TRUE(IsBareName(name)) << name;
  }
  // Superscript four is no port.
  const std::string four = host(L'\u2074');
  // Skipped where the code page has no superscript four.
  if (!four.empty()) {
    EXPECT_TRUE(IsBareName("COM" + four)) << four;
  }
}

#ifdef _WIN32
// The host opens each of these under a folder as a device, not a file in it.
TEST(BareNames, WhatTheHostOpensAsADeviceIsNoBareName) {
  // Each name is tried under a real folder, so the expectation follows what the host opens rather
  // than a list.
  TTempFolder folder("vt-dev");
  for (const char* name : {"CON .ini", "nul  .txt", "COM1 .ini", "PRN. .ini", "conout$.txt"}) {
    EXPECT_NE(PathKindOf(folder.Folder() + "\\" + name), TPathKind::File) << name;
    EXPECT_FALSE(IsBareName(name)) << name;
  }
}
#endif

// Cases on either side of the caps: 10000 entries are taken and 10001 refused; one entry of 256 <<
// 20 bytes is taken and one byte more refused. The header's Physical Size of about a terabyte is
// present in the first, taken case, so it does not count. In the last case each size is 4 << 30,
// exactly 2^32, which a 32-bit count would hold as 0.
TEST(ArchiveListing, AnArchivePastTheCapsIsRefused) {
  auto listing = [](int entries, long long size) {
    // The archive's properties, a line of dashes, then one block per entry with its path, folder
    // flag and size.
    std::string text = "Path = temp/db.zip\nType = zip\nPhysical Size = 999999999999\n\n----------\n";
    for (int i = 0; i < entries; ++i)
      text += "Path = f" + std::to_string(i) + ".ini\nFolder = -\nSize = " +
              std::to_string(size) + "\n\n";
    return text;
  };
  const std::string refused =
      " > Error: the catalogue archive unpacks to more than a catalogue needs; the catalogue "
      "is unchanged.";
  struct Case {
    int entries;
    long long size;
    bool taken;
  } cases[] = {{3, 1000, true}, {10000, 10, true}, {10001, 10, false},
               {1, 256LL << 20, true}, {1, (256LL << 20) + 1, false},
               {2, 4LL << 30, false}};
  for (const auto& c : cases)
    EXPECT_EQ(updater::ListingProblem(listing(c.entries, c.size)), c.taken ? "" : refused)
        << c.entries << " " << c.size;
}

// A listing is taken only when its header names one type, zip, and a dashes line opens the
// entries; warnings after the entries do not count against it. Each entry needs a size made only
// of decimal digits, and a size past any number is refused as too big, not as missing. An
// attribute whose mode starts with l, c, b, p or s is refused as no plain file.
TEST(ArchiveListing, OnlyAZipWhoseEntriesGiveTheirSizesIsTaken) {
  const std::string zipHead =
      "--\nPath = temp/db.zip\nType = zip\nPhysical Size = 299\n\n----------\n";
  // The size line is passed in whole, so a case can leave it empty or out.
  auto entry = [](const std::string& size, const std::string& mode) {
    return "Path = db.ini\nFolder = -\n" + size + "Packed Size = 10\nAttributes = " + mode +
           "\nCRC = 15636160\n\n";
  };
  const std::string unchanged = "; the catalogue is unchanged.";
  const std::string notZip = " > Error: the catalogue archive is no zip archive" + unchanged;
  const std::string noSize =
      " > Error: the catalogue archive does not give the size of db.ini" + unchanged;
  const std::string notPlain =
      " > Error: the catalogue archive holds db.ini, which is no plain file or folder name" +
      unchanged;
  struct Case {
    const char* what;
    std::string listing;
    std::string problem;
  } cases[] = {
      {"a zip", zipHead + entry("Size = 10\n", "A -rw-r--r--"), ""},
      {"Python's zipfile", zipHead + entry("Size = 10\n", "V 01800000 0rw-------"), ""},
      {"a folder", zipHead + entry("Size = 0\n", "D drwxr-xr-x"), ""},
      {"an empty zip", zipHead, ""},
      {"7-Zip's remarks after the entries", zipHead + entry("Size = 10\n", "A") + "\nWarnings: 1\n",
       ""},
      // 7-Zip takes the format from the content, whatever the name says.
      {"a bzip2 stream",
       "--\nPath = temp/db.zip\nOpen WARNING: Cannot open the file as [zip] archive\n"
       "Type = bzip2\n\n----------\nSize = \nPacked Size = \n\n\nWarnings: 1\n",
       notZip},
      {"no type", "--\nPath = temp/db.zip\n\n----------\n" + entry("Size = 10\n", "A"), notZip},
      {"two types", "--\nType = zip\nType = gzip\n\n----------\n", notZip},
      {"no entries part", "--\nPath = temp/db.zip\nType = zip\n", notZip},
      {"an empty size", zipHead + entry("Size = \n", "A"), noSize},
      {"no size", zipHead + entry("", "A"), noSize},
      {"a size that is no number", zipHead + entry("Size = 1e9\n", "A"), noSize},
      {"a negative size", zipHead + entry("Size = -5\n", "A"), noSize},
      {"a size past any number",
       zipHead + entry("Size = 99999999999999999999999999\n", "A"),
       " > Error: the catalogue archive unpacks to more than a catalogue needs" + unchanged},
      {"a link", zipHead + entry("Size = 10\n", "lrwxrwxrwx"), notPlain},
      {"a device", zipHead + entry("Size = 10\n", "crw-r--r--"), notPlain},
      {"a block device", zipHead + entry("Size = 10\n", "brw-r--r--"), notPlain},
      {"a FIFO", zipHead + entry("Size = 10\n", "prw-r--r--"), notPlain},
      {"a socket", zipHead + entry("Size = 10\n", "srwxr-xr-x"), notPlain},
  };
  for (const auto& c : cases)
    EXPECT_EQ(updater::ListingProblem(c.listing), c.problem) << c.what;
}

// Whether the host's file system tells names apart without case.
#ifdef _WIN32
constexpr bool kCaseless = true;
#else
constexpr bool kCaseless = false;
#endif

TEST(ArchiveListing, NamesTheMoveKeepsAndTheUsersOwnFileAreRefused) {
  const std::string kept = ", a name the update keeps for itself; the catalogue is unchanged.";
  const std::string own = ", the user's own category file; the catalogue is unchanged.";
  // On POSIX a "\" is part of the name.
  const std::string bad = ", which is no plain file or folder name; the catalogue is unchanged.";
  struct Case {
    std::string path;
    std::string refusal;  // after the path; "" when taken
  } cases[] = {
      {"Demo.ini.old~", kept},
      {"sub/icon.txt.old~", kept},
      {"update.undo~", kept},
      {"sub\\update.undo~", kCaseless ? kept : bad},
      // A folder at a whole-file write's temporary file stops the write.
      {"Own.ini.tmp~/x.ini", kept},
      {"update.undo~.tmp~/x.ini", kept},
      {"sub/Linux.ini.tmp~", kept},
      {"Own.ini.TMP~", kCaseless ? kept : ""},
      {"tmp~", ""},
      // Windows' ports beyond the plain ones (the superscripts in the host's
      // encoding: PortsWithSuperscriptDigitsAreDevices).
      {"COM0", bad},
      {"sub/lpt0.ini", bad},
#ifndef _WIN32
      {"COM\xc2\xb9.ini", bad},
#endif
      {"Own.ini", own},
      {"Demo.ini.OLD~", kCaseless ? kept : ""},
      {"UPDATE.UNDO~", kCaseless ? kept : ""},
      {"own.INI", kCaseless ? own : ""},
      // Only the category file of that name, at the top.
      {"sub/Own.ini", ""},
      {"Own.ini.bak", ""},
      {"old~", ""},
      {"Demo.old~.ini", ""},
  };
  for (const auto& c : cases) {
    // A one-entry zip listing of size 1, so only the name can make it refused.
    const std::string listing = "--\nType = zip\n\n----------\nPath = " + c.path +
                                "\nFolder = -\nSize = 1\nAttributes = A\n\n";
    EXPECT_EQ(updater::ListingProblem(listing),
              c.refusal.empty() ? "" : " > Error: the catalogue archive holds " + c.path + c.refusal)
        << c.path;
  }
}

// 7-Zip writes the second entry over the first: the last one won.
TEST(ArchiveListing, TwoEntriesThatNameOneFileAreRefused) {
  // The refusal names the later entry and the earlier one it clashes with. On a caseless host
  // names differing only in case clash, the third case showing that folders in the path are
  // compared that way; the same name under another folder or with another extension is taken.
  struct Case {
    std::vector<std::string> paths;
    std::string refusal;  // "" when taken
  } cases[] = {
      {{"Demo.ini", "Demo.ini"}, "Demo.ini, which names the same file as Demo.ini"},
      {{"Demo.ini", "demo.ini"}, kCaseless ? "demo.ini, which names the same file as Demo.ini" : ""},
      {{"sub", "SUB/x.ini", "Sub/X.INI"},
       kCaseless ? "Sub/X.INI, which names the same file as SUB/x.ini" : ""},
      {{"Demo.ini", "Demo.ini.bak", "sub/Demo.ini"}, ""},
  };
  for (const auto& c : cases) {
    std::string listing = "--\nType = zip\n\n----------\n";
    for (const std::string& path : c.paths)
      listing += "Path = " + path + "\nFolder = -\nSize = 1\nAttributes = A\n\n";
    EXPECT_EQ(updater::ListingProblem(listing),
              c.refusal.empty() ? "" : " > Error: the catalogue archive holds " + c.refusal +
                                           "; the catalogue is unchanged.")
        << c.paths.back();
  }
}

// A relative path is taken while no .. climbs above the root, so keys/../update.pem stays;
// absolute paths, a leading backslash, a drive, a climb out and an alternate stream are refused.
TEST_F(UpdaterRootTest, KeyPathStaysUnderTheRoot) {
  for (const char* path : {"update.pem", "keys\\update.pem", "keys/../update.pem", "./a"})
    EXPECT_TRUE(updater::StaysUnderRoot(path)) << path;
  for (const char* path : {"../update.pem", "keys\\..\\..\\x.pem", "..\\..\\..\\dev\\zero",
                           "/dev/zero", "\\x", "C:\\x.pem", "update.pem:stream"})
    EXPECT_FALSE(updater::StaysUnderRoot(path)) << path;
}

// A named key file that does not count leaves no key, and the line that
// names it says why.
TEST_F(UpdaterRootTest, TrustedKeyIsTheInstallationsOrElseTheBuilds) {
  TRestore<std::string> key(updater::BuiltInUpdateKey);
  Write("mine.pem", kKeyB);
  Write("junk.pem", "not a key");
  // A valid key followed by 1 MiB of newlines, past the 16 KB the refusal names.
  Write("big.pem", std::string(kKeyB) + std::string(1 << 20, '\n'));
  // filename() gives mine.pem, so the path is keys/../../mine.pem: keys/.. returns to the root and
  // the second .. leaves it.
  const std::string outside =
      "keys/../../" + fs::path(root_.Path("mine.pem")).filename().string();
  // A named key file replaces the built-in key and an empty key= falls back to it. A named file
  // that fails leaves no key at all, not the built-in one, plus a refusal. A built-in key that is
  // no key, the last case, leaves neither a key nor a refusal.
  struct Case {
    std::string builtIn;
    std::string settings;
    std::string trusted;
    std::string why;
  } cases[] = {
      {"", "", "", ""},
      {kKeyA, "", kKeyA, ""},
      {kKeyA, "[update]\nkey=\n", kKeyA, ""},
      {kKeyA, "[update]\nkey=mine.pem\n", kKeyB, ""},
      {"", "[update]\nkey=mine.pem\n", kKeyB, ""},
      // A named key that is not there, or is no key, leaves none.
      {kKeyA, "[update]\nkey=missing.pem\n", "", "is not there"},
      {kKeyA, "[update]\nkey=junk.pem\n", "", "holds no P-256 public key"},
      // Out of the root, or no file that holds data.
      {kKeyA, "[update]\nkey=" + outside + "\n", "", "is no path under the root"},
      {kKeyA, "[update]\nkey=updater\n", "", "is no regular file"},
      {kKeyA, "[update]\nkey=big.pem\n", "", "is larger than 16 KB"},
      {"junk", "", "", ""},
  };
  for (const auto& c : cases) {
    updater::BuiltInUpdateKey = c.builtIn;
    Write("options.ini", c.settings);
    // Starts filled, so an expected empty refusal shows ReadTrustedKey clears it.
    std::string refusal = "left over";
    EXPECT_EQ(updater::ReadTrustedKey(refusal), c.trusted) << c.builtIn << "|" << c.settings;
    // For "[update]\nkey=big.pem\n" the text after the first = is "big.pem\n", and dropping its
    // last character below gives big.pem. Used only where a reason is expected, and each such case
    // has an =.
    const std::string file = c.settings.substr(c.settings.find('=') + 1);
    EXPECT_EQ(refusal, c.why.empty() ? ""
                                     : " > Error: the update key file " +
                                           file.substr(0, file.size() - 1) + " " + c.why +
                                           "; no update is taken.")
        << c.settings;
  }
}

// Only the first line is the status, a CRLF's CR dropped, whatever follows; an empty reply gives
// an empty status, and the file is deleted after every read.
TEST_F(UpdaterRootTest, StatusIsTheFirstLineOfAReplyOfAnySize) {
  struct Case {
    std::string reply;
    std::string status;
  } cases[] = {
      {"OK\n" + std::string(1 << 20, 'x'), "OK"},
      {"Err1\r\n" + std::string(1 << 20, '\n'), "Err1"},
      {"OK", "OK"},
      {"", ""},
  };
  for (const auto& c : cases) {
    Make("updater/temp/status.dat");
    Write("updater/temp/status.dat", c.reply);
    EXPECT_EQ(updater::ReadStatusLine(), c.status) << c.reply.size();
    EXPECT_FALSE(Has("updater/temp/status.dat"));
  }
  // A first line of a megabyte is no answer the updater acts on; it is not
  // read whole to find that out.
  Write("updater/temp/status.dat", std::string(1 << 20, 'O'));
  // A single 1 MiB line yields at most 256 characters.
  EXPECT_LE(updater::ReadStatusLine().size(), 256u);
}

// The file holds "x", so Sha256Hex("x") is its digest. Upper-case hex matches too; an empty
// digest, another digest, or a path with no file never matches.
TEST_F(UpdaterRootTest, DigestMatchesInEitherCaseButNeverWhenMissing) {
  Make("updater/temp/db.zip");
  const std::string path = updater::RootDir + "updater\\temp\\db.zip";
  std::string upper = Sha256Hex("x");
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_TRUE(updater::MatchesDigest(path, Sha256Hex("x")));
  EXPECT_TRUE(updater::MatchesDigest(path, upper));
  EXPECT_FALSE(updater::MatchesDigest(path, ""));
  EXPECT_FALSE(updater::MatchesDigest(path, Sha256Hex("y")));
  EXPECT_FALSE(updater::MatchesDigest(path + "2", Sha256Hex("x")));
}

// A key pair's public half, and a version file signed with its private
// half (scripts/sign-update.sh): a newer catalogue whose archive is the
// text "the whole catalogue archive".
const char* const kSigningKey =
    "-----BEGIN PUBLIC KEY-----\n"
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEmJR1yhMA/R28OkXX3swAm/k/1M5A\n"
    "/RKga/cCKCYsj8f9e8qjUIU2ZKN4/m0YmeibL2cpZyuZxX4Kywj5Mg/Nug==\n"
    "-----END PUBLIC KEY-----\n";
const char* const kSignedVersions =
    "[version]\naver=1\n[db]\nversion=2026.9\naver=9\n"
    "dbsha256=37e278fbb2b44d532a5b2315f0f13f6c2fe05f8e8f31db0046bb43924cc08f48\n";
const char* const kVersionsSignature =
    "3046022100daf3bc590db6e45efdee3c651c20b78c9d32a77957a06b5130e40526c4a17011022100853bd3d6a5"
    "9aa78952145e1d042d48a7d7461d8f6d05a832ed1c2c02263c2229";

// Each pair of hex digits becomes one byte, so the signature is written as raw bytes; a lone digit
// at the end is dropped, since the loop needs both digits of a pair.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

// Wget ended by Ctrl+C ends with 0xC000013A on Windows, negative as an int:
// the part of the archive it had saved was taken as downloaded, and the
// digest then blamed the server. A wait that failed (-1) is no better.
TEST_F(UpdaterRootTest, AWgetThatDidNotEndWellIsAFailedDownload) {
  // The installed catalogue has aver 7 and the signed version file names 9 for it, so the run goes
  // on to download the archive.
  Write("db/db.ini", "[version]\nversion=2026.1\naver=7\n");
  Write("update.pem", kSigningKey);
  // The key is the public half that signed kSignedVersions, so the version file holds and the run
  // reaches the catalogue.
  Write("options.ini", "[update]\nserver=http://127.0.0.1:9/base\nkey=update.pem\n");
  root_.MakeDir("wget");
  // The test child goes where the run's command lines name wget.exe.
  fs::copy_file(ExeFolder() + "/../main/testchild.exe", root_.Path("wget/wget.exe"));
  TTempFolder server("vt-upd-answers");
  // db.zip holds only the start of the text whose digest the version file names, so an incomplete
  // download taken as complete would then fail the digest.
  server.Write("status.php", "OK\n");
  server.Write("ver.ini", kSignedVersions);
  server.Write("ver.ini.sig", FromHex(kVersionsSignature));
  server.Write("db.zip", "the whole");
  TEnvGuard env;
  env.Set("TESTCHILD_WGET", server.Folder());
  env.UnsetDesktop();
  const TScopedWorkingFolder folder(root_.Path("updater"));
  const TRestore<bool> nothingUpdated(updater::NothingUpdated);
  // The codes are 0xC000013A and 0xFFFFFFFF as unsigned decimals, the second being -1 as an int.
  for (const char* code : {"3221225786", "4294967295"}) {
    server.Write("db.zip.code", code);
    TMemoryConsole console;
    const TScopedMemoryConsole scoped(console);
    // One empty line answers HandBack's Enter; InputLeft of 0 below shows it was read.
    console.AddInput("");
    updater::NothingUpdated = true;
    updater::UpdateRun();
    // No updates found follows the download error directly, since a failed download returns before
    // NothingUpdated is cleared.
    EXPECT_NE(console.Text().find("\n > Downloading new database: version 2026.9 ... [ Error ]\n"
                                  " > No updates found!\n"),
              std::string::npos)
        << code << "\n" << console.Text();
    EXPECT_EQ(console.InputLeft(), 0u) << code;
    // The index keeps its text, so nothing was unpacked.
    EXPECT_EQ(root_.Read("db/db.ini"), "[version]\nversion=2026.1\naver=7\n");
  }
}

#ifdef _WIN32
// Under Wine a Unix link to a folder is a link to the program, but one that
// RemoveDirectory cannot remove; Wine runs the Unix ln that makes it.
std::string UnixPath(const std::string& path) {
  using TUnixName = char*(CDECL*)(LPCWSTR);
  // The export exists only under Wine; elsewhere GetProcAddress gives null and the path comes back
  // empty.
  const auto unixName = reinterpret_cast<TUnixName>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixName) return "";
  // Widened byte by byte, which keeps an ASCII path unchanged.
  const std::wstring wide(path.begin(), path.end());
  // A null result gives an empty path; a name is freed from the process heap below.
  char* name = unixName(wide.c_str());
  const std::string result = name ? name : "";
  ::HeapFree(::GetProcessHeap(), 0, name);
  return result;
}

// A folder elsewhere holds files under the names the run writes in its temporary folder, and
// updater\temp becomes a Unix link to it. The run must stop with RaiseError at its first step, and
// each of those files keeps its text.
TEST_F(UpdaterRootTest, ALinkedTemporaryFolderThatStaysEndsTheRunBeforeAnythingIsWritten) {
  TTempFolder elsewhere("vt-upd-elsewhere");
  for (const char* name : {"status.dat", "ver.ini", "db.zip", "newdb/x"})
    elsewhere.Write(name, "the user's");
  const std::string target = UnixPath(elsewhere.Folder());
  const std::string link = UnixPath(root_.Path("updater")) + "/temp";
  // An empty root path makes the link /temp, so either empty result means there is no Wine.
  if (target.empty() || link == "/temp") GTEST_SKIP() << "no Wine to make a Unix link";
  // Wine gives no process to wait for to a Unix program (the wait fails),
  // which may not have run yet when the call returns.
  ExecuteAndWait("Z:\\bin\\ln -s " + target + " " + link, false);
  TDirEntry entry;
  // Up to 200 tries 50 ms apart, 10 seconds in all, since ln may not have run yet.
  for (int i = 0; i < 200 && !(EntryAt(UpdaterTempDir(updater::RootDir), entry) && entry.IsLink);
       ++i)
    ::Sleep(50);
  ASSERT_TRUE(EntryAt(UpdaterTempDir(updater::RootDir), entry) && entry.IsLink);
  try {
    updater::UpdateRun();
    ADD_FAILURE() << "the run went on";
  } catch (const EUnhandledError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to remove the link " + UpdaterTempDir(updater::RootDir));
  }
  for (const char* name : {"status.dat", "ver.ini", "db.zip", "newdb/x"})
    EXPECT_EQ(elsewhere.Read(name), "the user's") << name;
  // The link is removed afterwards with rm.
  ExecuteAndWait("Z:\\bin\\rm " + link, false);
}
#endif

// The new folder holds an index, one category file and a file in a subfolder; db holds an old
// index, the same category file and Own.ini, which the new files do not name.
class CatalogueMoveTest : public UpdaterRootTest {
 protected:
  CatalogueMoveTest() {
    Write("new/db.ini", "new index");
    Write("new/Linux.ini", "new linux");
    Write("new/sub/icon.txt", "new icon");
    Write("db/db.ini", "old index");
    Write("db/Linux.ini", "old linux");
    Write("db/Own.ini", "own");
  }
  // A missing file reads as empty, which later checks use to show a file was never made.
  std::string Read(const std::string& relative) const {
    std::string text;
    ReadWholeFile(root_.Path(relative), text);
    return text;
  }
  // True when MoveCatalogueFiles gives no error line.
  bool Move() {
    return updater::MoveCatalogueFiles(updater::RootDir + "new", updater::RootDir + "db").empty();
  }
  // Every file of the catalogue folder with its text.
  std::map<std::string, std::string> Catalogue() const {
    std::map<std::string, std::string> files;
    // recursive_directory_iterator does not follow folder links by default, and is_regular_file is
    // false for a linked folder, so files behind a link never appear here.
    for (const auto& e : fs::recursive_directory_iterator(root_.Path("db")))
      if (e.is_regular_file())
        files[fs::relative(e.path(), root_.Path("db")).string()] = Read("db/" +
            fs::relative(e.path(), root_.Path("db")).string());
    return files;
  }
  // Every entry of the catalogue folder, folders too.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    // Folders count too, a folder left in a step's way among them.
    for (const auto& e : fs::recursive_directory_iterator(root_.Path("db")))
      names.push_back(fs::relative(e.path(), root_.Path("db")).string());
    return names;
  }
  // Both folders as the fixture makes them, with the new files given.
  void Reset(const std::map<std::string, std::string>& newFiles = {}) {
    // Both folders are rebuilt: new with the three fixture files plus those given, db with old_
    // only.
    fs::remove_all(root_.Path("new"));
    fs::remove_all(root_.Path("db"));
    Write("new/db.ini", "new index");
    Write("new/Linux.ini", "new linux");
    Write("new/sub/icon.txt", "new icon");
    for (const auto& f : newFiles) Write("new/" + f.first, f.second);
    for (const auto& f : old_) Write("db/" + f.first, f.second);
  }
  // The test fails when the file cannot be stamped; the stamp's size and digest are what a list
  // line records.
  TFileStamp Stamp(const std::string& relative) const {
    TFileStamp stamp;
    EXPECT_TRUE(StampFile(root_.Path(relative), stamp)) << relative;
    return stamp;
  }
  std::string Moved() {
    return updater::MoveCatalogueFiles(updater::RootDir + "new", updater::RootDir + "db");
  }
  const std::string failed_ =
      " > Error: the new catalogue files could not all be put in place; the catalogue is "
      "unchanged.";
  const std::string putBack_ = " > The old catalogue files of a stopped update were put back.";
  const std::string unreadable_ =
      " > Error: the list of a stopped update, db\\update.undo~, cannot be read; check the "
      "catalogue files, then delete the list.";
  const std::map<std::string, std::string> old_ = {
      {"db.ini", "old index"}, {"Linux.ini", "old linux"}, {"Own.ini", "own"}};
};

// Own.ini has no new copy, so it keeps its text; the new index leaving the new folder shows files
// are moved, not copied.
TEST_F(CatalogueMoveTest, EveryFileReplacesItsOldOneAndTheRestStays) {
  ASSERT_TRUE(Move());
  EXPECT_EQ(Read("db/db.ini"), "new index");
  EXPECT_EQ(Read("db/Linux.ini"), "new linux");
  EXPECT_EQ(Read("db/sub/icon.txt"), "new icon");
  EXPECT_EQ(Read("db/Own.ini"), "own");
  EXPECT_FALSE(Has("new/db.ini"));
}

TEST_F(CatalogueMoveTest, AReadOnlyTargetRefusesTheMoveBeforeAnythingMoves) {
  // With every write bit removed from one old file, the refusal names it before anything moves, so
  // db keeps old_ and the new files stay put. The owner's write bit comes back before the checks
  // and the folder's removal.
  fs::permissions(root_.Path("db/Linux.ini"), fs::perms::owner_write | fs::perms::group_write |
                                              fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(updater::MoveCatalogueFiles(updater::RootDir + "new", updater::RootDir + "db"),
            " > Error: the catalogue file Linux.ini cannot be replaced; the catalogue is "
            "unchanged.");
  fs::permissions(root_.Path("db/Linux.ini"), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(Catalogue(), old_);
  EXPECT_TRUE(Has("new/sub/icon.txt"));
}

TEST_F(CatalogueMoveTest, AMoveThatFailsPartWayPutsTheOldFilesBack) {
  // The index, moved last, cannot be set aside.
  root_.MakeDir("db/db.ini.old~");
  EXPECT_EQ(updater::MoveCatalogueFiles(updater::RootDir + "new", updater::RootDir + "db"),
            " > Error: the new catalogue files could not all be put in place; the catalogue is "
            "unchanged.");
  fs::remove(root_.Path("db/db.ini.old~"));
  EXPECT_EQ(Catalogue(), old_);
  // The sub folder made for icon.txt went back with the rest.
  EXPECT_FALSE(Has("db/sub"));
  // Nothing of the failed move is left for a later start to restore.
  EXPECT_EQ(RestoreStoppedMove(updater::RootDir, "db"), "");
}

TEST_F(CatalogueMoveTest, ADoneMoveLeavesNothingAside) {
  ASSERT_TRUE(Move());
  const auto names = Catalogue();
  // 4 files: db.ini, Linux.ini, Own.ini and sub/icon.txt; none contains ~, so no set-aside copies
  // and no list of the move remain.
  EXPECT_EQ(names.size(), 4u);
  for (const auto& f : names) EXPECT_EQ(f.first.find('~'), std::string::npos) << f.first;
}

// Without db the move makes it, subfolder included.
TEST_F(CatalogueMoveTest, AMissingCatalogueFolderIsMade) {
  fs::remove_all(root_.Path("db"));
  ASSERT_TRUE(Move());
  EXPECT_EQ(Read("db/db.ini"), "new index");
  EXPECT_EQ(Read("db/sub/icon.txt"), "new icon");
}

TEST_F(CatalogueMoveTest, AMoveThatFailsAtItsKthStepTakesBackOnlyTheStepsThatRan) {
  // Steps by name, the index last: Added.ini new, Linux.ini and Mac.ini
  // replaced, sub made, sub\icon.txt new, db.ini replaced. A folder where a
  // replaced file is set aside stops that step.
  struct Case {
    int k;
    const char* blocked;
  } cases[] = {{2, "Linux.ini"}, {3, "Mac.ini"}, {6, "db.ini"}};
  // A folder at the .old~ name of step k's file blocks it: steps before k ran and must be taken
  // back, steps after it never ran. Old and new Mac.ini are added so two replacements come before
  // the subfolder.
  for (const auto& c : cases) {
    Reset({{"Added.ini", "new added"}, {"Mac.ini", "new mac"}});
    Write("db/Mac.ini", "old mac");
    const std::string blocker = std::string(c.blocked) + ".old~";
    root_.MakeDir("db/" + blocker);
    EXPECT_EQ(Moved(), failed_) << c.k;
    auto old = old_;
    old["Mac.ini"] = "old mac";
    EXPECT_EQ(Catalogue(), old) << c.k;
    // The folder in the way is not the move's: it stays, and nothing else
    // of the move is left.
    std::vector<std::string> entries = Entries(), expected = {blocker, "Linux.ini", "Mac.ini",
                                                              "Own.ini", "db.ini"};
    // Both sides are sorted, since the iterator's order is not fixed.
    std::sort(entries.begin(), entries.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries, expected) << c.k;
    // Nothing of the failed move is left to restore later.
    EXPECT_EQ(RestoreStoppedMove(updater::RootDir, "db"), "") << c.k;
  }
}

// Each of the eight states, from no action done to all seven, is a point where the run may have
// stopped with the list saying moving. The restore must give back old_ and leave exactly the three
// old entries, so Added.ini, sub and the list go as well.
TEST_F(CatalogueMoveTest, AStoppedMoveIsPutBackWhereverItStopped) {
  // The steps and, one after the other, what each does on disk.
  Reset({{"Added.ini", "new added"}});
  // N is a new file with its stamp, R a replaced file with the new and old stamps, F a folder
  // made; the file in sub is named with a backslash.
  std::vector<TCatalogueStep> steps(5);
  steps[0] = {'N', "Added.ini", Stamp("new/Added.ini"), {}};
  steps[1] = {'R', "Linux.ini", Stamp("new/Linux.ini"), Stamp("db/Linux.ini")};
  steps[2] = {'F', "sub", {}, {}};
  steps[3] = {'N', "sub\\icon.txt", Stamp("new/sub/icon.txt"), {}};
  steps[4] = {'R', "db.ini", Stamp("new/db.ini"), Stamp("db/db.ini")};
  auto moveIn = [this](const std::string& relative) {
    fs::rename(root_.Path("new/" + relative), root_.Path("db/" + relative));
  };
  auto setAside = [this](const std::string& relative) {
    fs::rename(root_.Path("db/" + relative), root_.Path("db/" + relative + ".old~"));
  };
  const std::vector<std::function<void()>> actions = {
      [&] { moveIn("Added.ini"); },
      [&] { setAside("Linux.ini"); },
      [&] { moveIn("Linux.ini"); },
      [&] { root_.MakeDir("db/sub"); },
      [&] { moveIn("sub/icon.txt"); },
      [&] { setAside("db.ini"); },
      [&] { moveIn("db.ini"); },
  };
  // done runs from 0 to 7 inclusive, so a list written before anything moved counts too.
  for (size_t done = 0; done <= actions.size(); ++done) {
    Reset({{"Added.ini", "new added"}});
    ASSERT_TRUE(WriteCatalogueJournal(updater::RootDir + "db", "moving", steps));
    for (size_t i = 0; i < done; ++i) actions[i]();
    EXPECT_EQ(RestoreStoppedMove(updater::RootDir, "db"), putBack_) << done;
    EXPECT_EQ(Catalogue(), old_) << done;
    EXPECT_EQ(Entries().size(), 3u) << done;
  }
  // Once the index is in and the list says so, the new catalogue stays.
  Reset({{"Added.ini", "new added"}});
  // After the seven actions db holds 9 entries: the three old names, Added.ini, sub, sub\icon.txt,
  // the two .old~ copies and the list. A done list keeps the new files but removes both copies and
  // the list, leaving 6.
  for (const auto& action : actions) action();
  ASSERT_TRUE(WriteCatalogueJournal(updater::RootDir + "db", "done", steps));
  EXPECT_EQ(RestoreStoppedMove(updater::RootDir, "db"), "");
  EXPECT_EQ(Read("db/db.ini"), "new index");
  EXPECT_EQ(Read("db/Linux.ini"), "new linux");
  EXPECT_EQ(Entries().size(), 6u);
}

#ifdef _WIN32
// Under 932 the folder 能 (94 5C) of an archive is one name, whose second
// byte is that of "\": the listing takes it, the move puts it in, and the
// list of a stopped move is read back and undone with it.
TEST_F(CatalogueMoveTest, ADoubleByteFolderIsOneName) {
  if (HostCodePage() != 932) GTEST_SKIP() << "not under code page 932";
  const std::string folder = "\x94\x5c", file = folder + "\\x.ini";
  for (const std::string& path :
       {file, folder + "/x.ini", std::string("\x83\x5c\x83\x74\x83\x67.ini")})
    EXPECT_EQ(updater::ListingProblem("--\nType = zip\n\n----------\nPath = " + path +
                                      "\nFolder = -\nSize = 1\nAttributes = A\n\n"),
              "")
        << path;
  // The path has a separator after the folder, so it is no bare name.
  EXPECT_FALSE(IsBareName(file));
  ASSERT_TRUE(CreateDir(root_.Path("new\\" + folder)));
  ASSERT_TRUE(WriteWholeFile(root_.Path("new\\" + file), "new x"));
  EXPECT_EQ(Moved(), "");
  EXPECT_EQ(Read("db\\" + file), "new x");
  // Reset empties both folders; the folder and its file are then put in db as a stopped move
  // leaves them, with a list naming both.
  Reset();
  ASSERT_TRUE(CreateDir(root_.Path("db\\" + folder)));
  ASSERT_TRUE(WriteWholeFile(root_.Path("db\\" + file), "new x"));
  const std::vector<TCatalogueStep> steps = {{'F', folder, {}, {}},
                                             {'N', file, Stamp("db\\" + file), {}}};
  ASSERT_TRUE(WriteCatalogueJournal(updater::RootDir + "db", "moving", steps));
  EXPECT_EQ(RestoreStoppedMove(updater::RootDir, "db"), putBack_);
  EXPECT_FALSE(DirectoryExists(root_.Path("db\\" + folder)));
  EXPECT_EQ(Catalogue(), old_);
}
#endif

// A .old~ file present before the move is removed in both outcomes, and after a failed move
// Linux.ini keeps its old text instead of the stale copy's.
TEST_F(CatalogueMoveTest, AStaleSetAsideFileIsRemovedNeverPutBack) {
  struct Case {
    bool moveFails;
  } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    Reset();
    Write("db/Linux.ini.old~", "stale");
    if (c.moveFails) root_.MakeDir("db/db.ini.old~");
    EXPECT_EQ(Moved(), c.moveFails ? failed_ : "") << c.moveFails;
    EXPECT_EQ(Read("db/Linux.ini"), c.moveFails ? "old linux" : "new linux") << c.moveFails;
    EXPECT_FALSE(Has("db/Linux.ini.old~")) << c.moveFails;
  }
}

// Linux.ini.old~ holds planted text and a canary sits outside db. A list without stamps, one
// naming Own.ini, one leaving db, one with an unknown state, or a folder in the list's place is
// reported unreadable and kept. Lines whose stamps match no file on disk are passed over, and the
// list then goes with the put-back line.
TEST_F(CatalogueMoveTest, ARestoreTouchesOnlyFilesThatAreStillTheMovesOwn) {
  const std::string own = Stamp("db/Own.ini").Digest;
  const std::string ownSize = std::to_string(Stamp("db/Own.ini").Size);
  const std::string other = Sha256Hex("other");
  struct Case {
    const char* what;
    std::string journal;  // "" for a folder in its place
    std::string line;
    bool journalStays;
  } cases[] = {
      {"the user's file as a new one", "moving\nN Own.ini\n", unreadable_, true},
      {"the user's file with its stamp", "moving\nN " + ownSize + " " + own + " Own.ini\n",
       unreadable_, true},
      {"a new file that is not the move's", "moving\nN 9 " + other + " Linux.ini\n", putBack_,
       false},
      {"a set-aside file that is not the move's",
       "moving\nR 9 " + other + " 9 " + other + " Linux.ini\n", putBack_, false},
      {"a path out of the folder", "moving\nN 9 " + other + " ..\\canary.txt\n", unreadable_,
       true},
      {"a state of no move", "half\n", unreadable_, true},
      {"a folder", "", unreadable_, true},
  };
  // Written once; every case checks it still reads canary.
  Write("canary.txt", "canary");
  for (const auto& c : cases) {
    Reset();
    Write("db/Linux.ini.old~", "planted");
    if (c.journal.empty()) root_.MakeDir("db/update.undo~");
    else Write("db/update.undo~", c.journal);
    EXPECT_EQ(RestoreStoppedMove(updater::RootDir, "db"), c.line) << c.what;
    EXPECT_EQ(Read("db/Own.ini"), "own") << c.what;
    EXPECT_EQ(Read("db/Linux.ini"), "old linux") << c.what;
    EXPECT_EQ(Read("db/Linux.ini.old~"), "planted") << c.what;
    EXPECT_EQ(Read("canary.txt"), "canary") << c.what;
    // The list may be a file or a folder, so either form counts as kept.
    EXPECT_EQ(Has("db/update.undo~") || fs::is_directory(root_.Path("db/update.undo~")),
              c.journalStays)
        << c.what;
    // remove_all clears the list in either form before the next case.
    fs::remove_all(root_.Path("db/update.undo~"));
  }
}

#ifndef _WIN32
// A linked category file is set aside as the link, and put back as it.
TEST_F(CatalogueMoveTest, ALinkedOldFileIsPutBackAsTheLink) {
  // Linux.ini is a link to a file outside db and the index's set-aside is blocked, so Linux.ini is
  // set aside and put back: it must return as the link, still read outside, and leave no .old~.
  Write("outside.ini", "outside");
  fs::remove(root_.Path("db/Linux.ini"));
  fs::create_symlink(root_.Path("outside.ini"), root_.Path("db/Linux.ini"));
  root_.MakeDir("db/db.ini.old~");
  EXPECT_EQ(Moved(), failed_);
  EXPECT_TRUE(fs::is_symlink(root_.Path("db/Linux.ini")));
  EXPECT_EQ(Read("db/Linux.ini"), "outside");
  EXPECT_FALSE(Has("db/Linux.ini.old~"));
}
#endif

#ifndef _WIN32
// A move never goes into a linked folder, so a list whose paths run through
// one names files outside the catalogue folder: none of them is touched.
TEST_F(CatalogueMoveTest, ARestoreNeverReachesThroughALinkedFolder) {
  // db/sub links to a folder elsewhere holding a file, its .old~ copy and an empty folder. Each
  // list reaches these through sub with stamps that match, so only the link keeps the restore
  // away; link, outside entries and catalogue must stay unchanged.
  TTempFolder elsewhere("vt-elsewhere");
  // The file's stamp as written, used for both sides of an R line.
  const TFileStamp report = [&] {
    elsewhere.Write("report.txt", "the user's report");
    TFileStamp stamp;
    EXPECT_TRUE(StampFile(elsewhere.Path("report.txt"), stamp));
    return stamp;
  }();
  const std::string stamp = std::to_string(report.Size) + " " + report.Digest + " ";
  struct Case {
    const char* what;
    std::string journal;
  } cases[] = {
      {"a new file", "moving\nN " + stamp + "sub\\report.txt\n"},
      {"a folder made", "moving\nF sub\\empty\n"},
      {"the linked folder itself", "moving\nF sub\n"},
      {"an old file set aside", "moving\nR " + stamp + stamp + "sub\\report.txt\n"},
      {"a done move's set-aside file", "done\nR " + stamp + stamp + "sub\\report.txt\n"},
  };
  fs::create_directory_symlink(elsewhere.Folder(), root_.Path("db/sub"));
  for (const auto& c : cases) {
    elsewhere.Write("report.txt", "the user's report");
    elsewhere.Write("report.txt.old~", "the user's report");
    elsewhere.MakeDir("empty");
    Write("db/update.undo~", c.journal);
    RestoreStoppedMove(updater::RootDir, "db");
    EXPECT_EQ(elsewhere.Read("report.txt"), "the user's report") << c.what;
    EXPECT_EQ(elsewhere.Read("report.txt.old~"), "the user's report") << c.what;
    EXPECT_TRUE(fs::is_directory(elsewhere.Path("empty"))) << c.what;
    EXPECT_TRUE(fs::is_symlink(root_.Path("db/sub"))) << c.what;
    EXPECT_EQ(Catalogue(), old_) << c.what;
    // The list goes before the next case; the outside entries are rewritten at the top of the
    // loop.
    fs::remove(root_.Path("db/update.undo~"));
  }
}
#endif

// Windows names "demo.ini" and "Demo.ini" alike, and "DB.INI" is the index.
TEST_F(CatalogueMoveTest, NamesMeetTheCatalogueAsTheHostComparesThem) {
  // New brings DB.INI and demo.ini while db holds db.ini and Demo.ini. On a caseless host both
  // replace their old files, so blocking either set-aside fails the move; with case, both are new
  // files beside the old ones, db.ini is never set aside, and only the Linux.ini block fails it.
  struct Case {
    const char* blocked;  // the set-aside that a folder stops, or none
  } cases[] = {{""}, {"Linux.ini"}, {"db.ini"}};
  for (const auto& c : cases) {
    Reset({{"demo.ini", "new demo"}});
    fs::remove(root_.Path("new/db.ini"));
    Write("new/DB.INI", "new index");
    Write("db/Demo.ini", "old demo");
    if (*c.blocked) root_.MakeDir("db/" + std::string(c.blocked) + ".old~");
    // Without case the index is replaced too; with it, the index is not moved.
    const bool moves = kCaseless ? !*c.blocked : std::string(c.blocked) != "Linux.ini";
    EXPECT_EQ(Moved(), moves ? "" : failed_) << c.blocked;
    EXPECT_EQ(Read("db/Linux.ini"), moves ? "new linux" : "old linux") << c.blocked;
    EXPECT_EQ(Read("db/Demo.ini"), moves && kCaseless ? "new demo" : "old demo") << c.blocked;
    EXPECT_EQ(Read("db/db.ini"), moves && kCaseless ? "new index" : "old index") << c.blocked;
    EXPECT_EQ(Read("db/Own.ini"), "own");
    if (!kCaseless) {
      // A missing file reads as empty, so a failed move shows as names never made.
      EXPECT_EQ(Read("db/demo.ini"), moves ? "new demo" : "") << c.blocked;
      EXPECT_EQ(Read("db/DB.INI"), moves ? "new index" : "") << c.blocked;
    }
  }
}

}  // namespace
