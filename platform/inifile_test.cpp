/*
 * Checks TIniFile against its own rules with table-driven cases, each run in a fresh temporary
 * folder given by the fixture. The read cases and write cases are reused: write cases run once
 * directly and once inside a batch, and both tables are compared against ScanFile, a line-by-line
 * reader built from the same rules but with no index. A seeded random walk of writes, deletes,
 * erases and batches then checks, after every step outside a batch, that the object still answers
 * exactly as that scan of the written file does. The remaining tests cover single rules: missing
 * files, folders, failed writes, section listing and deletes that must not touch the file.
 */
#include "platform/inifile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <random>
#include <functional>
#include <sstream>

#include "platform/runerror.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Declared early because the fixture's ExpectWrittenAsAfter takes a WriteCase, and the table is
// defined only after the read tests.
struct WriteCase;

// Each test gets its own temporary folder, and every file name passed to the helpers is relative
// to it.
class IniFileTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return Temp.Path(name); }
  void Put(const std::string& name, const std::string& text) const { Temp.Write(name, text); }
  std::string Get(const std::string& name) const { return Temp.Read(name); }
  bool Exists(const std::string& name) const { return Temp.Exists(name); }
  // Only the file itself: no temporary file left beside it.
  size_t FilesInDir() const {
    // Counts every entry in the folder, so a temporary file left beside t.ini by a rewrite makes
    // this 2 instead of 1.
    return static_cast<size_t>(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()));
  }
  void ExpectWrittenAsAfter(const WriteCase& c) const;

  TTempFolder Temp{"vt_ini_"};
  // Declared after Temp on purpose: members are built in declaration order, so Temp exists before
  // its Folder() is asked for.
  fs::path Dir{Temp.Folder()};
};

// One file text and one lookup; Expected equal to "DEF" means the key must be absent, so no case
// may expect a real value of "DEF".
struct ReadCase {
  const char* What;
  std::string Text;
  const char* Section;
  const char* Key;
  const char* Expected;  // the default is "DEF"
};

// In "first duplicate section", the later [A] is never read, so k is "1"; in "blanks trimmed", the
// blanks inside the brackets go too, so "[ a ]" names section "a".
const ReadCase kReadCases[] = {
    {"plain", "[a]\nk=v\n", "a", "k", "v"},
    {"section case", "[Options]\nk=v\n", "OPTIONS", "k", "v"},
    {"key case", "[a]\nDisableRamCheck=1\n", "a", "disableramcheck", "1"},
    {"missing key", "[a]\nk=v\n", "a", "x", "DEF"},
    {"missing section", "[a]\nk=v\n", "b", "k", "DEF"},
    {"empty value", "[a]\nk=\n", "a", "k", ""},
    {"blank value", "[a]\nk=   \n", "a", "k", ""},
    {"blanks trimmed", "  [ a ]  \n\t k \t=  v w \t\n", "a", "k", "v w"},
    {"split at first =", "[a]\nk=x=y\n", "a", "k", "x=y"},
    {"comment line", "[a]\n;k=v\n", "a", "k", "DEF"},
    {"line without =", "[a]\nk\n", "a", "k", "DEF"},
    {"key before any section", "k=v\n[a]\n", "a", "k", "DEF"},
    {"key of another section", "[a]\n[b]\nk=v\n", "a", "k", "DEF"},
    {"first duplicate key", "[a]\nk=1\nk=2\n", "a", "k", "1"},
    {"first duplicate section", "[a]\nk=1\n[b]\n[A]\nk=2\nj=3\n", "a", "k", "1"},
    {"later duplicate section unseen", "[a]\nk=1\n[A]\nj=3\n", "a", "j", "DEF"},
    {"quotes kept", "[a]\nk=\"v\"\n", "a", "k", "\"v\""},
    {"CRLF", "[a]\r\nk=v\r\nj=w\r\n", "a", "k", "v"},
    {"CRLF last line", "[a]\r\nk=v\r\nj=w\r\n", "a", "j", "w"},
    {"no final line end", "[a]\nk=v", "a", "k", "v"},
    {"byte order mark", "\xEF\xBB\xBF[a]\nk=v\n", "a", "k", "v"},
    {"numbered section", "[main]\ncount=2\n[2]\nname=B\n", "2", "name", "B"},
};

// The file is read only when the object is made, so each case writes t.ini first and then builds a
// new object.
TEST_F(IniFileTest, ReadsByTheWindowsRules) {
  for (const ReadCase& c : kReadCases) {
    Put("t.ini", c.Text);
    TIniFile ini(PathOf("t.ini"));
    EXPECT_EQ(ini.ReadString(c.Section, c.Key, "DEF"), c.Expected) << c.What;
    // Whether the key should exist is derived from Expected, using the "DEF" rule of ReadCase.
    EXPECT_EQ(ini.ValueExists(c.Section, c.Key), std::string(c.Expected) != "DEF") << c.What;
  }
}

TEST_F(IniFileTest, IntegerThatIsNoNumberGivesTheDefault) {
  // " $10 " reads as 16: blanks are trimmed and a leading "$" marks hexadecimal; 2147483648 is one
  // past the int32 maximum.
  Put("t.ini", "[o]\nqemu=abc\nram=256\nhex= $10 \nempty=\nbig=2147483648\nneg=-5\n");
  TIniFile ini(PathOf("t.ini"));
  EXPECT_EQ(ini.ReadInteger("o", "qemu", 0), 0);
  EXPECT_EQ(ini.ReadInteger("o", "qemu", 7), 7);
  EXPECT_EQ(ini.ReadInteger("o", "ram", 0), 256);
  EXPECT_EQ(ini.ReadInteger("o", "hex", 0), 16);
  EXPECT_EQ(ini.ReadInteger("o", "empty", -99), -99);
  // One past the int32 range is not a number, so the default 1 comes back rather than a wrapped
  // value.
  EXPECT_EQ(ini.ReadInteger("o", "big", 1), 1);
  EXPECT_EQ(ini.ReadInteger("o", "neg", 0), -5);
  EXPECT_EQ(ini.ReadInteger("o", "missing", -99), -99);
}

TEST_F(IniFileTest, TruthValueIsTrueOnlyWhenItBeginsWithOne) {
  // "blank1=  1" is true because the value is trimmed before its first character is looked at;
  // "ten" is true because only the first character counts.
  Put("t.ini", "[o]\nt=true\none=1\nten=10\nempty=\nzero=0\nyes=yes\nblank1=  1\n");
  TIniFile ini(PathOf("t.ini"));
  const struct {
    const char* Key;
    bool Def;
    bool Expected;
  } cases[] = {
      {"t", true, false},     {"one", false, true},   {"ten", false, true},
      {"empty", false, false}, {"empty", true, false}, {"zero", true, false},
      {"yes", true, false},   {"blank1", false, true}, {"missing", false, false},
      {"missing", true, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ini.ReadBool("o", c.Key, c.Def), c.Expected) << c.Key << " def " << c.Def;
}

// A null Before makes the case start with no file; a null After means the change must leave no
// file at all.
struct WriteCase {
  const char* What;
  const char* Before;  // nullptr: no file
  std::function<void(TIniFile&)> Change;
  const char* After;  // nullptr: still no file
};

// When a file is expected, its bytes must match exactly and it must be alone in the folder, with
// no temporary file left.
void IniFileTest::ExpectWrittenAsAfter(const WriteCase& c) const {
  if (!c.After) {
    EXPECT_FALSE(Exists("t.ini")) << c.What;
    return;
  }
  EXPECT_EQ(Get("t.ini"), c.After) << c.What;
  EXPECT_EQ(FilesInDir(), 1u) << c.What;
}

// The second case writes to "A" and lands in [a], because names match without regard to case;
// "value ends at a line break" shows that the text after "\n" is dropped, so no [b] section is
// injected.
const WriteCase kWriteCases[] = {
    {"new file is CRLF", nullptr, [](TIniFile& i) { i.WriteString("main", "count", "1"); },
     "[main]\r\ncount=1\r\n"},
    {"new key after the section's last line, before blank lines", "[a]\nk=v\n\n[b]\nj=w\n",
     [](TIniFile& i) { i.WriteString("A", "n", "x"); }, "[a]\nk=v\nn=x\n\n[b]\nj=w\n"},
    {"new key after a comment", "[a]\n; note\n",
     [](TIniFile& i) { i.WriteString("a", "n", "x"); }, "[a]\n; note\nn=x\n"},
    {"new section at the end", "; top\n[a]\nk=v\n",
     [](TIniFile& i) { i.WriteString("b", "n", "x"); }, "; top\n[a]\nk=v\n[b]\nn=x\n"},
    {"value replaced, key spelling and blanks kept", "[a]\r\nKey = old\r\nz=1\r\n",
     [](TIniFile& i) { i.WriteString("a", "key", "new"); }, "[a]\r\nKey = new\r\nz=1\r\n"},
    {"value stored as given", "[a]\n",
     [](TIniFile& i) { i.WriteString("a", "k", " x = y "); }, "[a]\nk= x = y \n"},
    {"first duplicate key written", "[a]\nk=1\nk=2\n",
     [](TIniFile& i) { i.WriteString("a", "k", "3"); }, "[a]\nk=3\nk=2\n"},
    {"no final line end kept", "[a]\nk=v",
     [](TIniFile& i) { i.WriteString("a", "j", "w"); }, "[a]\nk=v\nj=w"},
    {"byte order mark kept", "\xEF\xBB\xBF[a]\n",
     [](TIniFile& i) { i.WriteString("a", "k", "v"); }, "\xEF\xBB\xBF[a]\nk=v\n"},
    {"value ends at a line break", "[a]\n",
     [](TIniFile& i) { i.WriteString("a", "k", "v\n[b]\r\nj=w"); }, "[a]\nk=v\n"},
    {"integer in decimal", "[a]\n",
     [](TIniFile& i) {
       // Written as -2147483647 - 1 so the int32 minimum is reached without a literal that
       // overflows int.
       i.WriteInteger("a", "n", -2147483647 - 1);
       i.WriteInteger("a", "m", 0);
     },
     "[a]\nn=-2147483648\nm=0\n"},
    {"truth values 1 and 0", "[a]\n",
     [](TIniFile& i) {
       i.WriteBool("a", "t", true);
       i.WriteBool("a", "f", false);
     },
     "[a]\nt=1\nf=0\n"},
    {"empty value deletes the key", "[a]\r\nk=v\r\nj=w\r\n",
     [](TIniFile& i) { i.WriteString("a", "K", ""); }, "[a]\r\nj=w\r\n"},
    {"empty value deletes the last key and its section", "[a]\nk=v\n[b]\nj=w\n",
     [](TIniFile& i) { i.WriteString("a", "k", ""); }, "[b]\nj=w\n"},
    {"empty value creates neither key nor section", "[a]\nk=v\n",
     [](TIniFile& i) {
       i.WriteString("a", "n", "");
       i.WriteString("b", "n", "");
     },
     "[a]\nk=v\n"},
    {"empty value on a missing file", nullptr, [](TIniFile& i) { i.WriteString("a", "k", ""); },
     nullptr},
    {"delete keeps comments of a section with keys", "[a]\n; c\nk=v\nj=w\n",
     [](TIniFile& i) { i.DeleteKey("a", "k"); }, "[a]\n; c\nj=w\n"},
    {"delete removes every copy of the key", "[a]\nk=1\nj=w\nk=2\n",
     [](TIniFile& i) { i.DeleteKey("a", "k"); }, "[a]\nj=w\n"},
    {"delete of the last key takes comments and blanks along", "[a]\n; c\nk=v\n; d\n\n[b]\n",
     [](TIniFile& i) { i.DeleteKey("a", "k"); }, "[b]\n"},
    {"delete leaves an empty file", "[a]\nk=v\n", [](TIniFile& i) { i.DeleteKey("a", "k"); },
     ""},
    {"erase section with its keys", "[a]\nk=v\n[2]\nname=x\n; c\n[b]\nj=w\n",
     [](TIniFile& i) { i.EraseSection("2"); }, "[a]\nk=v\n[b]\nj=w\n"},
    {"erase every copy of the section", "[a]\nk=1\n[b]\n[A]\nk=2\n",
     [](TIniFile& i) { i.EraseSection("a"); }, "[b]\n"},
    {"erased section written anew", "[main]\ncount=2\n[1]\nname=x\nmd5=m\n",
     [](TIniFile& i) {
       i.EraseSection("1");
       i.WriteString("1", "name", "y");
     },
     "[main]\ncount=2\n[1]\nname=y\n"},
    {"erase of a missing section on a missing file", nullptr,
     [](TIniFile& i) { i.EraseSection("a"); }, nullptr},
};

// The cases share t.ini, so each removes it first; otherwise the previous case's result would
// become this case's Before.
TEST_F(IniFileTest, WritesRewriteTheFileByTheRules) {
  for (const WriteCase& c : kWriteCases) {
    fs::remove(Dir / "t.ini");
    if (c.Before) Put("t.ini", c.Before);
    TIniFile ini(PathOf("t.ini"));
    c.Change(ini);
    ExpectWrittenAsAfter(c);
  }
}

// The same table inside a batch: until the commit the disk keeps Before, or stays without a file;
// after it the bytes must equal the unbatched result.
TEST_F(IniFileTest, BatchWritesTheSameBytesOnceAtTheCommit) {
  for (const WriteCase& c : kWriteCases) {
    fs::remove(Dir / "t.ini");
    if (c.Before) Put("t.ini", c.Before);
    TIniFile ini(PathOf("t.ini"));
    ini.BeginBatch();
    c.Change(ini);
    if (c.Before)
      EXPECT_EQ(Get("t.ini"), c.Before) << c.What;
    else
      EXPECT_FALSE(Exists("t.ini")) << c.What;
    ini.CommitBatch();
    ExpectWrittenAsAfter(c);
  }
}

// Reads inside a batch see its pending changes, while a second object reads only the disk.
TEST_F(IniFileTest, BatchChangesShowBeforeTheCommitAndWritesGoOnAfterIt) {
  Put("Own.ini", "[main]\ncount=2\n[1]\nname=A\n[2]\nname=B\n");
  TIniFile ini(PathOf("Own.ini"));
  ini.BeginBatch();
  ini.WriteString("1", "name", ini.ReadString("2", "name", ""));
  ini.EraseSection("2");
  ini.WriteInteger("main", "count", 1);
  EXPECT_EQ(ini.ReadString("1", "name", ""), "B");
  EXPECT_FALSE(ini.SectionExists("2"));
  // A separate object reads the disk, which still holds count=2 until the commit.
  EXPECT_EQ(TIniFile(PathOf("Own.ini")).ReadInteger("main", "count", 0), 2);
  ini.CommitBatch();
  EXPECT_EQ(Get("Own.ini"), "[main]\ncount=1\n[1]\nname=B\n");
  // The batch is over: a single write lands at once again.
  ini.WriteString("1", "vga", "std");
  EXPECT_EQ(TIniFile(PathOf("Own.ini")).ReadString("1", "vga", ""), "std");
}

TEST_F(IniFileTest, BatchThatChangesNothingOrIsNeverCommittedWritesNothing) {
  const std::string before = "[main]\r\ncount=1\r\n[1]\r\nname=A\r\n";
  Put("Own.ini", before);
  // Set a year back so that any rewrite would show as a changed write time; the time is then read
  // back, because hosts round it.
  fs::last_write_time(Dir / "Own.ini",
                      fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
  const auto old = fs::last_write_time(Dir / "Own.ini");
  {
    // All three changes are no-ops: an absent key, an absent section, and an empty value for a
    // missing key, so the commit finds nothing to write.
    TIniFile ini(PathOf("Own.ini"));
    ini.BeginBatch();
    ini.DeleteKey("1", "vga");
    ini.EraseSection("2");
    ini.WriteString("3", "name", "");
    ini.CommitBatch();
  }
  EXPECT_EQ(fs::last_write_time(Dir / "Own.ini"), old);
  {
    // This object is destroyed inside its batch without a commit, so its two changes must never
    // reach the disk.
    TIniFile ini(PathOf("Own.ini"));
    ini.BeginBatch();
    ini.WriteInteger("main", "count", 2);
    ini.WriteString("2", "name", "B");
  }
  EXPECT_EQ(Get("Own.ini"), before);
  EXPECT_EQ(fs::last_write_time(Dir / "Own.ini"), old);
  EXPECT_EQ(FilesInDir(), 1u);
}

// The reading rules applied to a file's text line by line, as a reader with
// no index reads it.
std::string Trimmed(const std::string& s) {
  // Trims blanks and tabs only, as the reader does; " \ta b\t " gives "a b", and an all-blank
  // string gives "".
  const size_t b = s.find_first_not_of(" \t");
  return b == std::string::npos ? "" : s.substr(b, s.find_last_not_of(" \t") + 1 - b);
}

bool SameNameAnyCase(std::string a, std::string b) {
  for (std::string* s : {&a, &b})
    for (char& c : *s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return a == b;
}

struct TScan {
  bool SectionFound = false;
  bool KeyFound = false;
  std::string Value;
};

// Searches only the first section of the given name: once inside it, the next header ends the
// scan, which matches the rule that a later same-named section is unseen.
TScan ScanFile(std::string text, const std::string& section, const std::string& key) {
  // A leading byte order mark is dropped so the first line can still be a section header.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  TScan scan;
  bool inSection = false;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // getline splits at "\n" only, so the "\r" of a CRLF line is removed here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string t = Trimmed(line);
    if (!t.empty() && t[0] == '[') {
      if (inSection) break;
      // The name runs from "[" to the first "]", so "[x]]" names "x"; with no "]", find gives
      // npos, npos - 1 reaches the end of the line, and "[open" names "open".
      const std::string name = Trimmed(t.substr(1, t.find(']') - 1));
      inSection = SameNameAnyCase(name, section);
      scan.SectionFound = inSection;
    } else if (inSection && !t.empty() && t[0] != ';' && t.find('=') != std::string::npos) {
      const std::string name = Trimmed(t.substr(0, t.find('=')));
      // A line such as "=v" has an empty name and is never taken as a key.
      if (!name.empty() && SameNameAnyCase(name, key)) {
        scan.KeyFound = true;
        scan.Value = Trimmed(t.substr(t.find('=') + 1));
        // Stopping at the first match gives the first of two same-named keys, as the reader does.
        break;
      }
    }
  }
  return scan;
}

// The probes mix case variants, names never written, and names containing brackets, which cannot
// be read back as the same section or key.
const char* const kProbeSections[] = {"a", "A", "b", "2", "main", "1", "x]", "nosuch"};
const char* const kProbeKeys[] = {"k", "K", "j", "n", "count", "name", "[k", "nosuch"};

// The object's answers after its changes, against a scan of what it wrote.
void ExpectAnswersOfAScan(const TIniFile& ini, const std::string& text,
                          const std::string& what) {
  // 8 sections × 8 keys gives 64 lookups per check, each compared on all three read methods.
  for (const char* section : kProbeSections)
    for (const char* key : kProbeKeys) {
      const TScan scan = ScanFile(text, section, key);
      const std::string at = what + " [" + section + "] " + key;
      EXPECT_EQ(ini.SectionExists(section), scan.SectionFound) << at;
      EXPECT_EQ(ini.ValueExists(section, key), scan.KeyFound) << at;
      EXPECT_EQ(ini.ReadString(section, key, "DEF"), scan.KeyFound ? scan.Value : "DEF") << at;
    }
}

TEST_F(IniFileTest, IndexReadsAsAScanOfTheLines) {
  for (const ReadCase& c : kReadCases) {
    Put("t.ini", c.Text);
    // The object is a temporary, bound to the const reference for the whole call.
    ExpectAnswersOfAScan(TIniFile(PathOf("t.ini")), c.Text, c.What);
  }
  // Here the object is checked after its own changes, against the text it has just written.
  for (const WriteCase& c : kWriteCases) {
    fs::remove(Dir / "t.ini");
    if (c.Before) Put("t.ini", c.Before);
    TIniFile ini(PathOf("t.ini"));
    c.Change(ini);
    ExpectAnswersOfAScan(ini, Get("t.ini"), c.What);
  }
}

// Changes drawn at random from names that clash by case, from duplicate
// sections and keys, and from names that read back as something else: after
// each change the object must still answer as a scan of the file it wrote.
TEST_F(IniFileTest, IndexStaysRightThroughChangesAndBatches) {
  // The starts cover no file, a CRLF file with a key before any section and duplicates by case,
  // duplicated numbered sections with padded headers, and a file with a byte order mark and no
  // final line end.
  const char* const starts[] = {
      "",
      "k=top\r\n[a]\r\nk=1\r\nK=2\r\n; c\r\n\r\n[b]\r\nj=3\r\n[A]\r\nk=4\r\nn=5\r\n",
      "[2]\nname=x\n\n[main]\ncount=2\n[1]\nname=y\n[2]\nname=z\n  [ b ]  \nk = v \n",
      "\xEF\xBB\xBF[a]\nj=1\n[x]]\nk=2\n[a]\nk=3",
  };
  const char* const sections[] = {"a", "A", "b", "2", "1", " b", "x]", "[x"};
  const char* const keys[] = {"k", "K", "j", "n", "name", " k", "[k", "k=j", ";k"};
  const char* const values[] = {"v", "", "1", " w ", "x=y", "two\nlines"};
  // A fixed seed makes every run draw the same steps, so a failure reported with its log can be
  // repeated.
  std::mt19937 gen(20240611);
  auto pick = [&](const auto& table) {
    return table[std::uniform_int_distribution<size_t>(0, std::size(table) - 1)(gen)];
  };
  for (int run = 0; run < 40; ++run) {
    fs::remove(Dir / "t.ini");
    const std::string start = starts[static_cast<size_t>(run) % std::size(starts)];
    if (!start.empty()) Put("t.ini", start);
    TIniFile ini(PathOf("t.ini"));
    bool inBatch = false;
    std::string log = "start " + std::to_string(run % std::size(starts));
    for (int step = 0; step < 25; ++step) {
      const std::string section = pick(sections), key = pick(keys), value = pick(values);
      // Of ten draws, one deletes, one erases, one opens or closes a batch, and seven write, some
      // with an empty value, which deletes.
      switch (std::uniform_int_distribution<int>(0, 9)(gen)) {
        case 0:
          ini.DeleteKey(section, key);
          log += "; delete [" + section + "] " + key;
          break;
        case 1:
          ini.EraseSection(section);
          log += "; erase [" + section + "]";
          break;
        case 2:
          if (inBatch) {
            ini.CommitBatch();
            log += "; commit";
          } else {
            ini.BeginBatch();
            log += "; batch";
          }
          inBatch = !inBatch;
          break;
        default:
          ini.WriteString(section, key, value);
          log += "; write [" + section + "] " + key + "=" + value;
      }
      // Inside a batch the disk lags behind the object, so the check waits for the commit; a
      // missing file is scanned as empty text.
      if (!inBatch) ExpectAnswersOfAScan(ini, Exists("t.ini") ? Get("t.ini") : "", log);
      // Stops at the first failure, so the log of the first wrong step is the one reported.
      if (HasFailure()) return;
    }
  }
}

TEST_F(IniFileTest, ChangesShowInTheSameObjectAndInANewOne) {
  TIniFile ini(PathOf("Own.ini"));
  // The file is missing, so count reads 0 and is written as 1; the empty vga value creates no key.
  ini.WriteInteger("main", "count", ini.ReadInteger("main", "count", 0) + 1);
  ini.WriteString("1", "name", "Linux");
  ini.WriteString("1", "vga", "");
  EXPECT_EQ(ini.ReadInteger("main", "count", 0), 1);
  EXPECT_EQ(ini.ReadString("1", "name", "ERROR"), "Linux");
  EXPECT_EQ(ini.ReadString("1", "vga", "cirrus"), "cirrus");
  // A new object rereads the rewritten file, and looks names up in other case.
  TIniFile again(PathOf("Own.ini"));
  EXPECT_EQ(again.ReadInteger("MAIN", "Count", 0), 1);
  EXPECT_EQ(again.ReadString("1", "NAME", "ERROR"), "Linux");
  EXPECT_TRUE(again.SectionExists("Main"));
  EXPECT_FALSE(again.SectionExists("2"));
}

// Deleting the only key of [options] also removes its comments and the blank line after it,
// leaving the blank line that belongs to [paths].
TEST_F(IniFileTest, DeletingTheOnlyKeyOfASectionRemovesItAndItsComments) {
  const std::string before =
      "; Vantorel settings\r\n"
      "[paths]\r\n"
      "db=catalogue\r\n"
      "\r\n"
      "[options]\r\n"
      "; kqemu is chosen by the qemu key now\r\n"
      "disablekqemu=1\r\n"
      "; end of options\r\n"
      "\r\n"
      "[qemu]\r\n"
      "ram=256\r\n";
  Put("options.ini", before);
  {
    TIniFile ini(PathOf("options.ini"));
    // The file is rewritten at once, before the object is destroyed at the block's end.
    ini.DeleteKey("options", "disablekqemu");
    EXPECT_FALSE(ini.SectionExists("options"));
    EXPECT_EQ(ini.ReadString("paths", "db", "db"), "catalogue");
  }
  EXPECT_EQ(Get("options.ini"),
            "; Vantorel settings\r\n"
            "[paths]\r\n"
            "db=catalogue\r\n"
            "\r\n"
            "[qemu]\r\n"
            "ram=256\r\n");
  TIniFile ini(PathOf("options.ini"));
  EXPECT_EQ(ini.ReadString("paths", "db", "db"), "catalogue");
  EXPECT_EQ(ini.ReadInteger("qemu", "ram", 0), 256);
}

TEST_F(IniFileTest, DeletingAKeyKeepsTheSectionsOtherKeys) {
  Put("options.ini", "[options]\nqemu=2\ndisablekqemu=0\ndisablemd5check=1\n");
  // Only the named key goes; the section keeps its other keys in their order.
  TIniFile(PathOf("options.ini")).DeleteKey("options", "disablekqemu");
  EXPECT_EQ(Get("options.ini"), "[options]\nqemu=2\ndisablemd5check=1\n");
}

TEST_F(IniFileTest, DeletingAnAbsentKeyDoesNotTouchTheFile) {
  // ";disablekqemu=1" is a comment, and the real key sits in [Paths], another section, so none of
  // the four calls below finds anything to change.
  const std::string before = "[options]\r\nqemu=2\r\n;disablekqemu=1\r\n[Paths]\ndisablekqemu=1";
  Put("options.ini", before);
  // A year back, so that any rewrite shows; read back, as hosts round it.
  fs::last_write_time(Dir / "options.ini",
                      fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
  const auto old = fs::last_write_time(Dir / "options.ini");
  TIniFile ini(PathOf("options.ini"));
  ini.DeleteKey("options", "disablekqemu");
  ini.DeleteKey("nosection", "disablekqemu");
  ini.WriteString("options", "absent", "");
  ini.EraseSection("absent");
  EXPECT_EQ(Get("options.ini"), before);
  EXPECT_EQ(fs::last_write_time(Dir / "options.ini"), old);
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(IniFileTest, SectionNamesAsAReaderFindsThem) {
  // "k=v" comes before any section; "  [ 2 ]  " reads as "2"; ";[c]" is a comment; "main" and
  // "MAIN" are both listed; "[]" gives an empty name; "[open" has no "]" but still counts.
  Put("x.ini", "k=v\n[main]\ncount=2\n  [ 2 ]  \n;[c]\n[MAIN]\n[]\n[open\n");
  TIniFile ini(PathOf("x.ini"));
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"main", "2", "MAIN", "", "open"}));
  // Erasing "main" removes every section of that name, so "MAIN" goes too; the new section is
  // added at the end.
  ini.EraseSection("main");
  ini.WriteString("new", "k", "v");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"2", "", "open", "new"}));
}

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndIsNotCreated) {
  TIniFile ini(PathOf("options.ini"));
  // Deleting from a missing file has nothing to remove, so no file is created and the folder stays
  // empty.
  ini.DeleteKey("options", "disablekqemu");
  EXPECT_EQ(ini.ReadString("paths", "db", "db"), "db");
  EXPECT_EQ(ini.ReadInteger("options", "qemu", 0), 0);
  EXPECT_FALSE(ini.ReadBool("options", "disableramcheck", false));
  EXPECT_FALSE(ini.SectionExists("options"));
  EXPECT_FALSE(Exists("options.ini"));
  EXPECT_EQ(FilesInDir(), 0u);
}

// Read as empty, a folder of the name would hide the fault.
TEST_F(IniFileTest, FolderOfTheNameRaisesTheUnhandledError) {
  fs::create_directory(Dir / "db.ini");
  // Construction itself throws, and the folder is left in place.
  EXPECT_THROW(TIniFile ini(PathOf("db.ini")), EUnhandledError);
  EXPECT_TRUE(fs::is_directory(Dir / "db.ini"));
}

TEST_F(IniFileTest, FailedWriteRaisesTheUnhandledErrorWithThePath) {
  // The folder named here does not exist: making the object reads the file as empty, and only the
  // write fails.
  const std::string path = PathOf("nofolder") + "/Own.ini";
  TIniFile ini(path);
  try {
    ini.WriteInteger("main", "count", 1);
    FAIL() << "no error raised";
  } catch (const EUnhandledError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  // The failed write must not create the missing folder.
  EXPECT_FALSE(fs::exists(Dir / "nofolder"));
}

}  // namespace
