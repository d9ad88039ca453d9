#include "main/settings.h"

#include <algorithm>

#include "main/paths.h"
#include "main/safe_names.h"
#include "main/screens.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/inifile.h"

std::string RootDir;
std::string DbDir;
std::string ImagesDir;
std::string DbVersion;
int32_t QemuChoice = 0;
std::string Qemu1Version;
std::string Qemu2Version;
bool DisableRamCheck = false;
bool DisableMd5Check = false;
int32_t QemuRam = 0;
std::array<std::string, kMaxCategories + 1> Categories;
int32_t CategoryCount = 0;

namespace {

void ReadSettingsFile() {
  TIniFile ini(RootDir + "options.ini");
  // A key of older releases that nothing reads any more.
  ini.DeleteKey("options", "disablekqemu");
  DbDir = ini.ReadString("paths", "db", "db");
  ImagesDir = ini.ReadString("paths", "images", "images");
  QemuChoice = ini.ReadInteger("options", "qemu", 0);
  DisableRamCheck = ini.ReadBool("options", "disableramcheck", false);
  DisableMd5Check = ini.ReadBool("options", "disablemd5check", false);
  // A negative size, -99 in particular, would read as a cancelled RAM menu
  // at every run: it is taken as 0, ask.
  QemuRam = std::max<int32_t>(ini.ReadInteger("qemu", "ram", 0), 0);
}

void ReadQemuVersions() {
  TIniFile ini(RootDir + "updater\\3ver.ini");
  Qemu1Version = ini.ReadString("qemu1", "version", "Unknown");
  Qemu2Version = ini.ReadString("qemu2", "version", "Unknown");
}

void ReadCatalogueIndex() {
  const std::string index = RootDir + DbDir + "\\db.ini";
  if (!FileExists(index)) {
    WriteLn(" * ERROR File " + RootDir + DbDir + "\\db.ini not exists!");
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
  RootDir = ExtractFilePath(ExeName());
  ReadSettingsFile();
  ReadQemuVersions();
  ReadCatalogueIndex();
}
