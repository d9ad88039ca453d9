#pragma once
// Folder names, settings and the category table, read once at start-up,
// and the text list that every catalogue reader fills.

#include <array>
#include <cstdint>
#include <string>

constexpr int kMaxCategories = 8;
constexpr int kListSize = 100;
// "None" where a count, a number or a memory size is returned.
constexpr int kNoValue = -99;

using TStringArray = std::array<std::string, kListSize>;

extern std::string RootDir;
extern std::string DbDir;
extern std::string ImagesDir;
extern std::string DbVersion;
extern int32_t QemuChoice;
extern std::string Qemu1Version;
extern std::string Qemu2Version;
extern bool DisableRamCheck;
extern bool DisableMd5Check;
extern int32_t QemuRam;
// Slots 1 to 8; slot 0 is unused.
extern std::array<std::string, kMaxCategories + 1> Categories;
extern int32_t CategoryCount;

void ReadDatabase();
