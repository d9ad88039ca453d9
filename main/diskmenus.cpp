#include "main/diskmenus.h"

#include <string>
#include <vector>

#include "common/paths.h"
#include "main/catalogue.h"
#include "main/catalogue_types.h"
#include "main/disks.h"
#include "main/menu.h"
#include "main/run.h"
#include "main/safe_names.h"
#include "main/screens.h"
#include "main/settings.h"
#include "platform/console.h"

namespace {

// What one number of the list of entries stands for.
struct TListedEntry {
  int Cat = 0;
  int Pos = 0;  // the number of its section
  bool Old = false;
};

const TMenuTable<void (*)(const std::string&)> kDiskActionRows = {
    {"Add / Edit virtual HDD", [](const std::string& disk) { CreateHdd(disk); }},
    {"Manage virtual HDD", ManageHdd},
    {"Delete virtual HDD", DeleteHdd},
    {},
};

void DiskActionsMenu(const std::string& title, const std::string& disk) {
  const bool back = PutBackSetAsideHdd(disk);
  ShowTitle(title);
  WriteLn();
  if (back) {
    WriteLn(PutBackLine(disk));
    WriteLn();
  }
  if (const auto* act = ChooseRow(kDiskActionRows, "Go to Options Menu")) (*act)(disk);
}

// The entries listed so far, by their numbers from 1.
struct TEntryList {
  TMenu Menu;
  std::vector<TListedEntry> Entries;
};

// Numbers the texts on from the entries listed so far; the numbers end at
// the hundredth.
void ListEntries(int cat, int count, const TStringArray& texts, bool old, TEntryList& listed) {
  for (int p = 1; p <= count && listed.Menu.Highest() < kListSize; ++p) {
    listed.Menu.Item(texts[static_cast<size_t>(p - 1)]);
    listed.Entries.push_back({cat, p, old});
  }
}

// False when a category file is missing: the failure notice has been shown.
bool ListCategory(int cat, TEntryList& listed) {
  const std::string& name = Categories[static_cast<size_t>(cat)];
  WriteLn("---------" + name + "-------------");
  const TCategoryFile file(cat);
  const int count = GetCategoryCount(file);
  TStringArray texts;
  ReadCategoryList(file, texts);
  if (texts[0] == "ERROR") {
    ShowFailure();
    return false;
  }
  ListEntries(cat, count, texts, false, listed);
  const int oldCount = GetOldCount(file);
  TStringArray oldTexts;
  ReadOldList(file, oldTexts);
  if (oldTexts[0] == "ERROR") return true;
  WriteLn("------" + name + "(old ver.)-------");
  ListEntries(cat, oldCount, oldTexts, true, listed);
  return true;
}

const TMenuTable<void (*)()> kHddSetupRows = {
    {"Global virtual HDD (for all OS)", GlobalHddMenu}, {"Virtual HDD for 1 OS", OsHddMenu}, {}};

}  // namespace

void HddSetupMenu() {
  ShowTitle("HDD SETUP");
  WriteLn();
  if (const auto* run = ChooseRow(kHddSetupRows, "Go to Options Menu")) (*run)();
}

void GlobalHddMenu() { DiskActionsMenu("GLOBAL HDD SETUP", GlobalDiskName); }

void OsHddMenu() {
  ShowTitle("HDD SETUP");
  WriteLn();
  WriteLn(" Choose OS:");
  WriteLn();
  TEntryList listed;
  for (int c = 1; c <= CategoryCount; ++c)
    if (!ListCategory(c, listed)) return;
  listed.Menu.Close("Go to Options Menu");
  const int choice = listed.Menu.Choose();
  if (choice == 0) return;
  WriteLn("Working ...");
  const TListedEntry& chosen = listed.Entries[static_cast<size_t>(choice - 1)];
  TStringArray entry;
  ReadOsEntry(TCategoryFile(chosen.Cat), chosen.Pos, chosen.Old, entry);
  if (entry[kName] == "ERROR") return ShowFailure();
  // The disk is named after the image: only a bare name keeps it in the
  // disk folder.
  if (!AcceptImageFileName(entry[kFilename])) return;
  DiskActionsMenu("HDD SETUP - " + entry[kName], PerOsDisk(entry[kFilename]));
}
