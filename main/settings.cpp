#include "main/settings.h"

#include <algorithm>

#include "common/own_folder.h"
#include "common/paths.h"
#include "common/settings_file.h"
#include "main/catalogue_types.h"
#include "main/safe_names.h"
#include "main/screens.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/inifile.h"
#include "platform/runerror.h"

TSettings Settings;

namespace {

void ReadSettings() {
  TIniFile ini(SettingsFilePath(RootDir));
  ini.DeleteKey(DisableKqemuKey.Section, DisableKqemuKey.Name);
  const TSettingsFile file = ReadSettingsFile(ini);
  DbDir = file.Db;
  ImagesDir = file.Images;
  QemuChoice = file.Qemu;
  DisableRamCheck = file.DisableRamCheck;
  DisableMd5Check = file.DisableMd5Check;
  // A negative size, -99 in particular, would read as a cancelled RAM menu
  // at every run: it is taken as 0, ask.
  QemuRam = std::max<int32_t>(file.Ram, 0);
}

void ReadQemuVersions() {
  TIniFile ini(QemuVersionFilePath(RootDir));
  Qemu1Version = ini.ReadString("qemu1", "version", "Unknown");
  Qemu2Version = ini.ReadString("qemu2", "version", "Unknown");
}

void ReadCatalogueIndex() {
  const std::string index = CatalogueIndexPath(RootDir, DbDir);
  if (!FileExists(index)) {
    WriteLn(" * ERROR File " + index + " not exists!");
    WaitForEnter();
  }
  TIniFile ini(index);
  DbVersion = ini.ReadString("version", "version", "0");
  WriteLn("DB version " + DbVersion);
  // The table has eight slots: a larger count is taken as 8, a negative one as 0.
  CategoryCount = std::clamp<int32_t>(ini.ReadInteger("categories", "count", 0), 0,
                                      kMaxCategories);
  for (int n = 1; n <= CategoryCount; ++n) {
    const std::string name = ini.ReadString("categories", std::to_string(n), "");
    if (name.empty()) continue;
    // The name is its file's stem: one with a folder part would reach
    // outside the catalogue folder.
    if (!IsBareFileName(name)) {
      WriteLn(" * ERROR bad category name: " + name);
      continue;
    }
    Categories[static_cast<size_t>(n)] = name;
    WriteLn(" > " + name);
  }
}

}  // namespace

void ReadDatabase() {
  WriteLn("Reading db ...");
  RootDir = OwnFolder();
  // The command lines and the markers name the root's files relative to
  // the working folder, which the tools inherit too.
  if (!SetCurrentDir(RootDir)) RaiseError("Unable to enter folder " + RootDir);
  ReadSettings();
  ReadQemuVersions();
  ReadCatalogueIndex();
}
