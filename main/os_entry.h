#pragma once
// A catalogue entry's eight fields, held in a TStringArray in this order:
// the key of each in an entry section, and what a missing key reads as.

#include <cstddef>

#include "main/catalogue_types.h"

enum TOsEntryField { kName, kVersion, kDownload, kFilename, kOsType, kVga, kMd5, kOther };

struct TEntryKey {
  TOsEntryField Field;
  const char* Key;
  const char* Default;
};

inline constexpr TEntryKey kEntryKeys[] = {
    {kName, "name", "ERROR"},         {kVersion, "version", "ERROR"},
    {kDownload, "download", "ERROR"}, {kFilename, "filename", "ERROR"},
    {kOsType, "ostype", "ERROR"},     {kVga, "vga", "cirrus"},
    {kMd5, "md5", ""},                {kOther, "other", ""},
};
inline constexpr size_t kEntryFieldCount = sizeof kEntryKeys / sizeof kEntryKeys[0];

// An own entry has the first six; its writers write them in this order.
inline constexpr size_t kOwnFieldCount = 6;

constexpr bool EntryKeysInFieldOrder() {
  for (size_t i = 0; i < kEntryFieldCount; ++i)
    if (static_cast<size_t>(kEntryKeys[i].Field) != i) return false;
  return true;
}
static_assert(EntryKeysInFieldOrder(), "a row of kEntryKeys stands apart from its field");
