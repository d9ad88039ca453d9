/*
 * Reads every key of the settings file into one record, each through a small helper that hands the
 * key's section and name to the INI reader along with the value to use when the key is missing.
 * The path overload opens the file under a root folder and passes it to the same reader.
 */
#include "main/settings_file.h"

#include "main/paths.h"
#include "platform/inifile.h"

namespace {

std::string Text(const TIniFile& ini, const TSettingsKey& key, const std::string& def) {
  return ini.ReadString(key.Section, key.Name, def);
}

int32_t Integer(const TIniFile& ini, const TSettingsKey& key, int32_t def) {
  return ini.ReadInteger(key.Section, key.Name, def);
}

bool Truth(const TIniFile& ini, const TSettingsKey& key, bool def) {
  return ini.ReadBool(key.Section, key.Name, def);
}

}  // namespace

TSettingsFile ReadSettingsFile(const TIniFile& ini) {
  TSettingsFile s;
  // Missing keys give the folders "db" and "images", 0 for the QEMU choice and RAM, false for each
  // switch and empty update texts.
  s.Db = Text(ini, DbKey, "db");
  s.Images = Text(ini, ImagesKey, "images");
  s.Qemu = Integer(ini, QemuKey, 0);
  s.DisableRamCheck = Truth(ini, DisableRamCheckKey, false);
  s.DisableMd5Check = Truth(ini, DisableMd5CheckKey, false);
  s.Portable = Truth(ini, PortableKey, false);
  s.Ram = Integer(ini, RamKey, 0);
  s.UpdateServer = Text(ini, UpdateServerKey, "");
  s.UpdateKeyFile = Text(ini, UpdateKeyFileKey, "");
  return s;
}

TSettingsFile ReadSettingsFile(const std::string& root) {
  const TIniFile ini(SettingsFilePath(root));
  return ReadSettingsFile(ini);
}
