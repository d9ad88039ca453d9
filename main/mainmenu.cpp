#include "main/mainmenu.h"

#include <algorithm>

#include "common/catalogue_journal.h"
#include "common/own_folder.h"
#include "common/paths.h"
#include "main/bootdisk.h"
#include "main/catalogue.h"
#include "main/catalogue_types.h"
#include "main/download.h"
#include "main/help.h"
#include "main/menu.h"
#include "main/options.h"
#include "main/run.h"
#include "main/safe_names.h"
#include "main/screens.h"
#include "main/settings.h"
#include "main/startup.h"
#include "platform/console.h"
#include "platform/filesystem.h"

bool ExitRequested = false;

namespace {

constexpr int kPageSize = 10;

void ShowOldVersions(int cat, int count, int offset);
void OpenOs(int cat, int index, bool old);

// What was chosen on a page of entries: nothing, the next page, the older
// versions, or the entry of that number.
struct TPageChoice {
  enum { Back, More, Older, Entry } What = Back;
  int Index = 0;
};

// Lists entries first to last of the list, then "Show more" when more
// follow, or else "Show previous versions" when offerOld.
TPageChoice ChooseOnPage(const TStringArray& list, int first, int last, bool more,
                         bool offerOld) {
  TMenu menu;
  for (int i = first; i <= last; ++i) menu.Item(list[static_cast<size_t>(i - 1)]);
  int showMore = -1;
  if (more) {
    menu.Gap();
    showMore = menu.Item("Show more");
  }
  int showOld = -1;
  if (!more && offerOld) {
    menu.Gap();
    showOld = menu.Item("Show previous versions");
  }
  menu.Gap();
  menu.Close("Main Menu");
  const int choice = menu.Choose();
  if (choice == 0) return {};
  if (choice == showMore) return {TPageChoice::More};
  if (choice == showOld) return {TPageChoice::Older};
  return {TPageChoice::Entry, first - 1 + choice};
}

// Entries first to last of the n in the list; the page after the first
// lists all the others.
void ShowCategoryPage(int cat, const TStringArray& list, int first, int last, int n, int old) {
  const TPageChoice c = ChooseOnPage(list, first, last, last < n, old != kNoValue);
  if (c.What == TPageChoice::More) {
    ShowLogo();
    WriteLn();
    return ShowCategoryPage(cat, list, last + 1, n, n, old);
  }
  if (c.What == TPageChoice::Older) return ShowOldVersions(cat, old, 0);
  if (c.What == TPageChoice::Entry) OpenOs(cat, c.Index, false);
}

void ShowCategory(int cat) {
  ShowLogo();
  WriteLn();
  TStringArray list;
  int n, old;
  {
    const TCategoryFile file(cat);
    n = GetCategoryCount(file);
    ReadCategoryList(file, list);
    if (list[0] == "ERROR") return ShowFailure();
    old = GetOldCount(file);
  }
  ShowCategoryPage(cat, list, 1, std::min(n, kPageSize), n, old);
}

void ShowOldVersions(int cat, int count, int offset) {
  ShowLogo();
  WriteLn();
  TStringArray list;
  ReadOldList(TCategoryFile(cat), list);
  if (list[0] == "ERROR") return ShowFailure();
  const int last = std::min(count, offset + kPageSize);
  const TPageChoice c = ChooseOnPage(list, offset + 1, last, last < count, false);
  if (c.What == TPageChoice::More) return ShowOldVersions(cat, count, last);
  if (c.What == TPageChoice::Entry) OpenOs(cat, c.Index, true);
}

void OpenOs(int cat, int index, bool old) {
  ClearScreen();
  TStringArray e;
  ReadOsEntry(TCategoryFile(cat), index, old, e);
  if (!AcceptImageFileName(e[kFilename])) return;
  if (FileExists(RootDir + ImagesDir + "\\" + e[kFilename])) {
    return RunOs(e[kName], e[kVersion], e[kFilename], e[kOsType], e[kVga], e[kOther]);
  }
  ShowOsBanner(e[kName], e[kVersion]);
  WriteLn(" You don`t have " + e[kName] + " " + e[kVersion]);
  WriteLn(" What do you want to do?");
  WriteLn();
  const int choice = MenuChoice({"Download and run", "Download"}, "Exit", "    ");
  if (choice == 0) return;
  const TDownloadResult result =
      DownloadImage(e[kName], e[kVersion], e[kDownload], e[kFilename], e[kMd5]);
  // Leaving the failed-check dialogue is no failed download: back to the menu.
  if (result == TDownloadResult::Failed) return ShowDownloadError();
  if (result == TDownloadResult::Ready && choice == 1)
    RunOs(e[kName], e[kVersion], e[kFilename], e[kOsType], e[kVga], e[kOther]);
}

void MainMenu() {
  WriteLn();
  TMenu menu;
  const int bootHdd = menu.Item("Boot virtual HDD");
  menu.Gap();
  for (int i = 1; i <= CategoryCount; ++i) menu.Item(Categories[static_cast<size_t>(i)]);
  menu.Gap();
  const int options = menu.Item("Options");
  const int help = menu.Item("Help");
  menu.Close("Exit");
  const int choice = menu.Choose();
  if (choice == 0) ExitRequested = true;
  else if (choice == bootHdd) BootVirtualHdd();
  else if (choice == options) OptionsMenu();
  else if (choice == help) HelpMenu();
  else ShowCategory(choice - bootHdd);
}

}  // namespace

void VantorelMain() {
  WriteLn("Vantorel");
  WriteLn("-=-=-=-=-=-");
  WriteLn();
  WriteLn("Loading ...");
  WriteLn();
  InitConsole();
  ExitRequested = false;
  // A stopped catalogue update is put back before anything reads the
  // catalogue, so no screen shows it half old and half new.
  // What it says stays on the screen until Enter, as a missing tool's line.
  if (RestoreStoppedUpdate(OwnFolder())) WaitForEnter();
  ReadDatabase();
  StartupChecks();
  do {
    Console().SetTitle("Vantorel");
    ShowLogo();
    MainMenu();
  } while (!ExitRequested);
}
