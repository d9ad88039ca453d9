#pragma once
// Writers of the user's own category file, Own.ini in the catalogue folder.
// Each call reaches the file as one replacement: all of its changes or none,
// so a crash or a refused write never leaves a raised count without its
// entry, or a gap between two entries.

#include <string>

#include "main/catalogue_types.h"
#include "main/os_entry.h"

// Vantorel refuses to add an entry beyond what its lists can show.
constexpr int kMaxOwnEntries = kListSize;

std::string OwnFile();
// [main] count of Own.ini, 0 when it is missing or no number.
int OwnEntryCount();

// Adds the own fields of entry (the first six) after the last entry. An
// empty value writes no key.
void AppendOwnEntry(const TStringArray& entry);
// Removes entry index and moves every later entry down by one; only the six
// keys that Vantorel writes travel. An index outside 1 to count changes nothing.
void RemoveOwnEntry(int index);
// Removes entry index and appends entry's own fields as the last entry.
void ReplaceOwnEntry(int index, const TStringArray& entry);
