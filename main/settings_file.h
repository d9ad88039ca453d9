#pragma once
// The settings file "options.ini" as both programs read it: its sections
// and keys, named here only, and its one reader. The main program keeps
// what it reads in its settings (settings.h); the updater takes the few
// keys its run needs.

#include <cstdint>
#include <string>

class TIniFile;

// A key of the settings file and the section it stands in.
struct TSettingsKey {
  const char* Section;
  const char* Name;
};

constexpr TSettingsKey DbKey{"paths", "db"};
constexpr TSettingsKey ImagesKey{"paths", "images"};
constexpr TSettingsKey QemuKey{"options", "qemu"};
constexpr TSettingsKey DisableRamCheckKey{"options", "disableramcheck"};
constexpr TSettingsKey DisableMd5CheckKey{"options", "disablemd5check"};
constexpr TSettingsKey PortableKey{"options", "portable"};
// A key of older releases that nothing reads any more.
constexpr TSettingsKey DisableKqemuKey{"options", "disablekqemu"};
constexpr TSettingsKey RamKey{"qemu", "ram"};
// The update server's base and the key file the updater trusts; empty or
// missing: the built-in ones.
constexpr TSettingsKey UpdateServerKey{"update", "server"};
constexpr TSettingsKey UpdateKeyFileKey{"update", "key"};

// Every key of the file, a missing one at its default.
struct TSettingsFile {
  std::string Db;
  std::string Images;
  int32_t Qemu = 0;
  bool DisableRamCheck = false;
  bool DisableMd5Check = false;
  bool Portable = false;
  int32_t Ram = 0;
  std::string UpdateServer;
  std::string UpdateKeyFile;
};

TSettingsFile ReadSettingsFile(const TIniFile& ini);
// The settings file under the root.
TSettingsFile ReadSettingsFile(const std::string& root);
