#include "main/own_entries.h"

#include <algorithm>
#include <vector>

#include "main/paths.h"
#include "platform/inifile.h"
#include "platform/strtoint.h"

namespace {

// An entry as it travels; only its own fields are written.
using TOwnValues = TStringArray;

void WriteEntry(TIniFile& ini, int32_t number, const TOwnValues& values) {
  const std::string section = std::to_string(number);
  for (size_t k = 0; k < kOwnFieldCount; ++k)
    ini.WriteString(section, kEntryKeys[k].Key, values[k]);
}

// A missing key of the first five travels as the reader's default; a
// missing vga stays missing.
TOwnValues ReadMovedEntry(const TIniFile& ini, const std::string& section) {
  TOwnValues values;
  for (size_t k = 0; k < kOwnFieldCount; ++k) {
    const TEntryKey& key = kEntryKeys[k];
    values[k] = ini.ReadString(section, key.Key, key.Field == kVga ? "" : key.Default);
  }
  return values;
}

void AppendTo(TIniFile& ini, const TOwnValues& values) {
  // A count below 0 lists nothing; the entry would never be seen after it.
  const int32_t n = std::max<int32_t>(ini.ReadInteger("main", "count", 0), 0) + 1;
  ini.WriteInteger("main", "count", n);
  WriteEntry(ini, n, values);
}

// The numbers that name an entry section after index and up to count, in
// ascending order. A count typed by hand may lie far beyond the sections
// there are; a missing section reads as the defaults wherever it stands, so
// there is nothing to move for it.
std::vector<int32_t> SectionsToMove(const TIniFile& ini, int32_t index, int32_t count) {
  std::vector<int32_t> numbers;
  for (const std::string& name : ini.ReadSections()) {
    const int32_t n = StrToIntDef(name, 0);
    if (n > index && n <= count && std::to_string(n) == name) numbers.push_back(n);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

// False, and nothing changed, for an index outside 1 to count.
bool RemoveFrom(TIniFile& ini, int index) {
  const int32_t count = ini.ReadInteger("main", "count", 0);
  if (index < 1 || index > count) return false;
  ini.EraseSection(std::to_string(index));
  // Ascending, so that the section below each one is empty when it arrives.
  for (int32_t i : SectionsToMove(ini, index, count)) {
    const std::string section = std::to_string(i);
    const TOwnValues values = ReadMovedEntry(ini, section);
    ini.EraseSection(section);
    WriteEntry(ini, i - 1, values);
  }
  ini.WriteInteger("main", "count", count - 1);
  return true;
}

}  // namespace

std::string OwnFile() { return CategoryFilePath(RootDir, DbDir, OwnCategoryName); }

int OwnEntryCount() {
  const TIniFile ini(OwnFile());
  return ini.ReadInteger("main", "count", 0);
}

void AppendOwnEntry(const TStringArray& entry) {
  TIniFile ini(OwnFile());
  ini.BeginBatch();
  AppendTo(ini, entry);
  ini.CommitBatch();
}

void RemoveOwnEntry(int index) {
  TIniFile ini(OwnFile());
  ini.BeginBatch();
  // Left uncommitted, the batch writes nothing.
  if (RemoveFrom(ini, index)) ini.CommitBatch();
}

void ReplaceOwnEntry(int index, const TStringArray& entry) {
  TIniFile ini(OwnFile());
  ini.BeginBatch();
  RemoveFrom(ini, index);
  AppendTo(ini, entry);
  ini.CommitBatch();
}
