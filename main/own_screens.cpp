/*
 * Console screens that add, edit and delete the user's own catalogue entries, with
 * DatabaseSetupMenu running one of the three. Adding refuses once the count reaches
 * kMaxOwnEntries; otherwise it asks the six fields through AskFields and appends them. Editing and
 * deleting first pick an entry from the own category's list through ChooseOwnOs. Editing then
 * reads that entry, asks again with its current values and saves it through ReplaceOwnEntry, which
 * places it last; deleting erases its image before RemoveOwnEntry shifts the later entries down.
 */
#include "main/own_screens.h"

#include <string>

#include "main/catalogue.h"
#include "main/catalogue_types.h"
#include "main/menu.h"
#include "main/own_entries.h"
#include "main/safe_names.h"
#include "main/screens.h"
#include "main/settings.h"
#include "platform/console.h"
#include "platform/filesystem.h"

namespace {

// One question of the form: Field selects the TStringArray slot it fills, and the add and edit
// forms use different labels and prompts.
struct TFieldBlock {
  TOsEntryField Field;
  const char* AddLabel;
  const char* EditLabel;  // the current value follows it
  const char* Hint;
  const char* EditPrompt;
};

// In the order asked, which is not the order of the keys in the file.
const TFieldBlock kFieldBlocks[] = {
    {kName, " OS name:", " OS name: ", " Name of OS", " new OS name: "},
    {kVersion, " OS version:", " OS version: ", " Version of OS", " new OS version: "},
    {kFilename, " OS filename:", " OS filename:",
     " name of image (ubuntu0904.iso, ReactOS0310.img, ...) ", " new OS filename: "},
    {kDownload, " OS download link: ", " OS download link: ",
     " full download link with http:// or ftp:// ", " new OS download link: "},
    {kOsType, " OS type: ", " OS type:",
     " For cd/dvd image type `cdrom`, for hdd image type `hdd`, for fdd image type `fdd`",
     " new OS type: "},
    {kVga, " VGA card: ", " VGA card: ", " cirrus [default] / std / vmware",
     " new VGA card: "},
};

// The add form (edit false) takes every line as typed; the edit form keeps
// the current value for an empty line.
void AskFields(bool edit, TStringArray& values) {
  for (const TFieldBlock& b : kFieldBlocks) {
    std::string& value = values[b.Field];
    WriteLn(edit ? b.EditLabel + value : b.AddLabel);
    WriteLn(b.Hint);
    Write(edit ? b.EditPrompt : " > ");
    const std::string line = ReadLn();
    WriteLn();
    // An edit form opened on an entry with no vga shows the default cirrus, and an empty line
    // keeps it, so saving writes vga=cirrus.
    if (!edit || !line.empty()) value = line;
  }
}

void SaveOwnEntry(int replaced, const TStringArray& v) {
  // Replacing removes entry number replaced and then appends, so an edited entry ends up last.
  if (replaced == 0) AppendOwnEntry(v);
  else ReplaceOwnEntry(replaced, v);
}

void ShowSaved() {
  WriteLn();
  WriteLn(" OS was saved, you can find it in `Own` category");
  Write(" Press <Enter> to continue ");
  WaitForEnter();
}

// The entry chosen from the own list, 0 for none; own and list are left
// with the category's number and the list texts.
int ChooseOwnOs(const std::string& title, const std::string& question,
                const std::string& verb, int& own, TStringArray& list) {
  ShowTitle(title);
  WriteLn();
  WriteLn(question);
  WriteLn();
  own = FindOwnCategory();
  if (own == kNoValue) {
    ShowFailure();
    return 0;
  }
  const TCategoryFile file(own);
  const int n = GetCategoryCount(file);
  ReadCategoryList(file, list);
  // A first list text of ERROR ends the screen with the failure notice, just as a missing category
  // does.
  if (list[0] == "ERROR") {
    ShowFailure();
    return 0;
  }
  TMenu menu;
  // Menu item i shows list text i-1, so the number chosen is the entry number passed on to
  // ReadOsEntry and the writers.
  for (int i = 1; i <= n; ++i) menu.Item(verb + list[static_cast<size_t>(i - 1)]);
  menu.Gap();
  menu.Close("Go to Options Menu");
  return menu.Choose();
}

// Only a bare file name names a file in the images folder.
void DeleteImage(const std::string& filename) {
  if (!IsBareFileName(filename)) return;
  const std::string image = RootDir + ImagesDir + "\\" + filename;
  // A failed erase only marks the line; the entry is removed all the same.
  if (FileExists(image) && !EraseFile(image)) Write("*ERROR*");
}

}  // namespace

void DatabaseSetupMenu() {
  ShowTitle("DATABASE SETUP");
  WriteLn();
  static const TMenuTable<void (*)()> kRows = {
      {"Add OS", AddOwnOs}, {"Edit OS", EditOwnOs}, {"Delete OS", DeleteOwnOs}, {}};
  if (const auto* run = ChooseRow(kRows, "Go to Options Menu")) (*run)();
}

void AddOwnOs() {
  ShowTitle("ADD OS");
  WriteLn();
  // A count equal to the limit is refused; a count one below it still adds the last entry.
  if (OwnEntryCount() >= kMaxOwnEntries) {
    WriteLn(" Own category is full (" + std::to_string(kMaxOwnEntries) +
            " OS), delete one before you add another");
    Write(" Press <Enter> to continue ");
    return WaitForEnter();
  }
  TStringArray values;
  AskFields(false, values);
  SaveOwnEntry(0, values);
  ShowSaved();
}

void EditOwnOs() {
  int own;
  TStringArray e;
  const int c = ChooseOwnOs("EDIT OS", " | Choose OS that you want to edit |", "Edit ", own, e);
  if (c == 0) return;
  ShowTitle("EDIT OS");
  WriteLn();
  // Until here e held the list texts; it now takes the chosen entry's fields, with missing keys
  // read as their defaults.
  ReadOsEntry(TCategoryFile(own), c, false, e);
  AskFields(true, e);
  SaveOwnEntry(c, e);
  ShowSaved();
}

void DeleteOwnOs() {
  int own;
  TStringArray list;
  const int c = ChooseOwnOs("DELETE OS", " | Choose OS that you want to delete |", "Delete ",
                            own, list);
  if (c == 0) return;
  ShowTitle("DELETE OS");
  WriteLn();
  Write(" Deleting " + list[static_cast<size_t>(c - 1)] + " ..");
  TStringArray e;
  // The entry is read before RemoveOwnEntry runs, because removal would move a later entry into
  // number c.
  ReadOsEntry(TCategoryFile(own), c, false, e);
  DeleteImage(e[kFilename]);
  Write("..");
  RemoveOwnEntry(c);
  WriteLn(".. [ OK ]");
  Write(" Press <Enter> to continue ");
  WaitForEnter();
}
