#pragma once
// Folder names, settings and the category table, and the text list that
// every catalogue reader fills.

#include <array>
#include <cstdint>
#include <string>

constexpr int kMaxCategories = 8;
constexpr int kListSize = 100;
// "None" where a count, a number or a memory size is returned.
constexpr int kNoValue = -99;

using TStringArray = std::array<std::string, kListSize>;

// The program's settings, folder names and category table, read from the
// files by ReadDatabase at start-up; the RAM menu changes QemuRam later. One
// record, so that it is saved and put back whole; each part is reached
// under its own name below.
struct TSettings {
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
  // Slots 1 to 8; slot 0 is unused.
  std::array<std::string, kMaxCategories + 1> Categories;
  int32_t CategoryCount = 0;
};

extern TSettings Settings;

inline std::string& RootDir = Settings.RootDir;
inline std::string& DbDir = Settings.DbDir;
inline std::string& ImagesDir = Settings.ImagesDir;
inline std::string& DbVersion = Settings.DbVersion;
inline int32_t& QemuChoice = Settings.QemuChoice;
inline std::string& Qemu1Version = Settings.Qemu1Version;
inline std::string& Qemu2Version = Settings.Qemu2Version;
inline bool& DisableRamCheck = Settings.DisableRamCheck;
inline bool& DisableMd5Check = Settings.DisableMd5Check;
inline int32_t& QemuRam = Settings.QemuRam;
inline std::array<std::string, kMaxCategories + 1>& Categories = Settings.Categories;
inline int32_t& CategoryCount = Settings.CategoryCount;

void ReadDatabase();
