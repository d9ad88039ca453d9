#pragma once
// Readers of the category files. Each reads its file afresh at every call
// and writes only the list elements it names.

#include <string>

#include "main/settings.h"

// Counts are brought into what a list holds: entries 0 to 100; older
// versions 1 to 100, -99 for none and 0 for any other value below 1.
int GetCategoryCount(int cat);
int GetOldCount(int cat);
void ReadCategoryList(int cat, TStringArray& list);
void ReadOldList(int cat, TStringArray& list);
int FindOwnCategory();
void ReadOsEntry(int cat, int index, bool old, TStringArray& entry);

std::string CategoryFile(int cat);
