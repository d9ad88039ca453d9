#pragma once
// Readers of the category files. A screen reads its category file once, as a
// TCategoryFile, and takes its counts, lists and entries from that read; the
// readers write only the list elements they name.

#include <memory>
#include <string>

#include "main/catalogue_types.h"
#include "main/os_entry.h"

class TIniFile;

// The file of one category as read when the object is made; a missing file
// stays missing, and every use of it writes the missing-file line again.
class TCategoryFile {
 public:
  explicit TCategoryFile(int cat);
  ~TCategoryFile();
  TCategoryFile(const TCategoryFile&) = delete;
  TCategoryFile& operator=(const TCategoryFile&) = delete;

  // Null, after the missing-file line, when there was no file.
  const TIniFile* Ini() const;

 private:
  std::string FPath;
  std::unique_ptr<const TIniFile> FIni;
};

// Counts are brought into what a list holds: entries 0 to 100; older
// versions 1 to 100, -99 for none and 0 for any other value below 1.
int GetCategoryCount(const TCategoryFile& file);
int GetOldCount(const TCategoryFile& file);
void ReadCategoryList(const TCategoryFile& file, TStringArray& list);
void ReadOldList(const TCategoryFile& file, TStringArray& list);
int FindOwnCategory();
void ReadOsEntry(const TCategoryFile& file, int index, bool old, TStringArray& entry);

std::string CategoryFile(int cat);
