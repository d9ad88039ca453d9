/*
 * Maps a category number to its ini file under the root and catalogue folders, and loads that file
 * once into a TCategoryFile. Counts, display lists and entry fields are then read from that loaded
 * copy. Every reader first calls Ini(), which prints the missing-file line each time it finds
 * nothing loaded, so one reader can print it more than once. List readers mark a missing file with
 * "ERROR" in element 0 and otherwise write only elements 0 to n-1, with n clamped to the list
 * size.
 */
#include "main/catalogue.h"

#include <algorithm>

#include "common/paths.h"
#include "main/settings.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/inifile.h"

std::string CategoryFile(int cat) {
  // Categories is indexed directly by cat, so the caller must pass an index inside the table.
  return CategoryFilePath(RootDir, DbDir, Categories[static_cast<size_t>(cat)]);
}

TCategoryFile::TCategoryFile(int cat) : FPath(CategoryFile(cat)) {
  // The file is read only if it exists now; later edits or a file created afterwards are not seen
  // by this object.
  if (FileExists(FPath)) FIni = std::make_unique<const TIniFile>(FPath);
}

TCategoryFile::~TCategoryFile() = default;

const TIniFile* TCategoryFile::Ini() const {
  // The line is printed on every call, so each reader used on a missing file adds its own line.
  if (!FIni) WriteLn(" * ERROR File " + FPath + " not exists!");
  return FIni.get();
}

namespace {

// The read file; without one, element 0 of the list says so.
const TIniFile* IniForList(const TCategoryFile& file, TStringArray& list) {
  const TIniFile* ini = file.Ini();
  if (!ini) list[0] = "ERROR";
  return ini;
}

// Fills elements 0 to n-1 with "name version" of the sections prefix+1 ...
void ReadDisplayTexts(const TIniFile& ini, const std::string& prefix, int n, TStringArray& list) {
  const TEntryKey& name = kEntryKeys[kName];
  const TEntryKey& version = kEntryKeys[kVersion];
  for (int i = 1; i <= n; ++i) {
    const std::string section = prefix + std::to_string(i);
    list[static_cast<size_t>(i - 1)] = ini.ReadString(section, name.Key, name.Default) + " " +
                                       ini.ReadString(section, version.Key, version.Default);
  }
}

}  // namespace

int GetCategoryCount(const TCategoryFile& file) {
  const TIniFile* ini = file.Ini();
  if (!ini) return kNoValue;
  // An absent or non-numeric count gives 0; 250 becomes 100 and -4 becomes 0.
  return std::clamp<int32_t>(ini->ReadInteger("main", "count", 0), 0, kListSize);
}

int GetOldCount(const TCategoryFile& file) {
  const TIniFile* ini = file.Ini();
  if (!ini) return kNoValue;
  // kNoValue as the default tells an absent key from 0, but an explicit -99 reads the same as
  // absence.
  const int32_t n = ini->ReadInteger("main", "old_count", kNoValue);
  if (n == kNoValue) return kNoValue;
  // For example, 101 becomes 100 and -7 becomes 0.
  return std::clamp<int32_t>(n, 0, kListSize);
}

void ReadCategoryList(const TCategoryFile& file, TStringArray& list) {
  // The count is taken before IniForList, so a missing file prints its line twice here.
  const int n = GetCategoryCount(file);
  if (const TIniFile* ini = IniForList(file, list)) ReadDisplayTexts(*ini, "", n, list);
}

void ReadOldList(const TCategoryFile& file, TStringArray& list) {
  const int n = GetOldCount(file);
  const TIniFile* ini = IniForList(file, list);
  if (!ini) return;
  // A count below 1 also marks the list "ERROR", but prints no line.
  if (n < 1) {
    list[0] = "ERROR";
    return;
  }
  ReadDisplayTexts(*ini, "old", n, list);
}

int FindOwnCategory() {
  // Compares case-sensitively from 1 to CategoryCount and returns the first match; a count of 0
  // gives kNoValue.
  for (int n = 1; n <= CategoryCount; ++n)
    if (Categories[static_cast<size_t>(n)] == OwnCategoryName) return n;
  return kNoValue;
}

void ReadOsEntry(const TCategoryFile& file, int index, bool old, TStringArray& entry) {
  const TIniFile* ini = IniForList(file, entry);
  if (!ini) return;
  // Index 2 reads section "old2" when old is set, otherwise "2".
  const std::string section = (old ? "old" : "") + std::to_string(index);
  // Absent keys take their defaults; fields no key names keep their content, and on a missing file
  // only element 0 changes.
  for (const TEntryKey& k : kEntryKeys) entry[k.Field] = ini->ReadString(section, k.Key, k.Default);
}
