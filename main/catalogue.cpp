#include "main/catalogue.h"

#include <algorithm>

#include "main/paths.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/inifile.h"

std::string CategoryFile(int cat) {
  return CategoryFilePath(RootDir, DbDir, Categories[static_cast<size_t>(cat)]);
}

namespace {

void WriteMissingFile(int cat) { WriteLn(" * ERROR File " + CategoryFile(cat) + " not exists!"); }

// Fills elements 0 to n-1 with "name version" of the sections prefix+1 ...
void ReadDisplayTexts(int cat, const std::string& prefix, int n, TStringArray& list) {
  TIniFile ini(CategoryFile(cat));
  for (int i = 1; i <= n; ++i) {
    const std::string section = prefix + std::to_string(i);
    list[static_cast<size_t>(i - 1)] = ini.ReadString(section, "name", "ERROR") + " " +
                                       ini.ReadString(section, "version", "ERROR");
  }
}

}  // namespace

int GetCategoryCount(int cat) {
  if (!FileExists(CategoryFile(cat))) {
    WriteMissingFile(cat);
    return kNone;
  }
  TIniFile ini(CategoryFile(cat));
  return std::clamp<int32_t>(ini.ReadInteger("main", "count", 0), 0, kListSize);
}

int GetOldCount(int cat) {
  if (!FileExists(CategoryFile(cat))) {
    WriteMissingFile(cat);
    return kNone;
  }
  TIniFile ini(CategoryFile(cat));
  const int32_t n = ini.ReadInteger("main", "old_count", kNone);
  if (n == kNone) return kNone;
  return std::clamp<int32_t>(n, 0, kListSize);
}

void ReadCategoryList(int cat, TStringArray& list) {
  const int n = GetCategoryCount(cat);
  if (!FileExists(CategoryFile(cat))) {
    WriteMissingFile(cat);
    list[0] = "ERROR";
    return;
  }
  ReadDisplayTexts(cat, "", n, list);
}

void ReadOldList(int cat, TStringArray& list) {
  const int n = GetOldCount(cat);
  if (!FileExists(CategoryFile(cat))) {
    WriteMissingFile(cat);
    list[0] = "ERROR";
    return;
  }
  if (n < 1) {
    list[0] = "ERROR";
    return;
  }
  ReadDisplayTexts(cat, "old", n, list);
}

int FindOwnCategory() {
  for (int n = 1; n <= CategoryCount; ++n)
    if (Categories[static_cast<size_t>(n)] == OwnCategoryName) return n;
  return kNone;
}

void ReadOsEntry(int cat, int index, bool old, TStringArray& entry) {
  if (!FileExists(CategoryFile(cat))) {
    WriteMissingFile(cat);
    entry[0] = "ERROR";
    return;
  }
  const std::string section = (old ? "old" : "") + std::to_string(index);
  TIniFile ini(CategoryFile(cat));
  entry[kName] = ini.ReadString(section, "name", "ERROR");
  entry[kVersion] = ini.ReadString(section, "version", "ERROR");
  entry[kDownload] = ini.ReadString(section, "download", "ERROR");
  entry[kFilename] = ini.ReadString(section, "filename", "ERROR");
  entry[kOsType] = ini.ReadString(section, "ostype", "ERROR");
  entry[kVga] = ini.ReadString(section, "vga", "cirrus");
  entry[kMd5] = ini.ReadString(section, "md5", "");
  entry[kOther] = ini.ReadString(section, "other", "");
}
