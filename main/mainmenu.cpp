#include "main/mainmenu.h"

#include "main/bootdisk.h"
#include "main/catalogue.h"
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

// The entries from 11 on; reads nothing again.
void ShowSecondPage(int cat, const TStringArray& list, int n, int old) {
  ShowLogo();
  WriteLn();
  TMenu menu;
  for (int i = 11; i <= n; ++i) menu.Item(list[static_cast<size_t>(i - 1)]);
  int showOld = -1;
  if (old != kNone) {
    menu.Gap();
    showOld = menu.Item("Show previous versions");
  }
  menu.Gap();
  menu.Close("Main Menu");
  const int choice = menu.Choose();
  if (choice == 0) return;
  if (choice == showOld) return ShowOldVersions(cat, old, 0);
  OpenOs(cat, choice + kPageSize, false);
}

void ShowCategory(int cat) {
  ShowLogo();
  WriteLn();
  const int n = GetCategoryCount(cat);
  TStringArray list;
  ReadCategoryList(cat, list);
  if (list[0] == "ERROR") return ShowFailure();
  TMenu menu;
  for (int i = 1; i <= n && i <= kPageSize; ++i) menu.Item(list[static_cast<size_t>(i - 1)]);
  int showMore = -1;
  if (n > kPageSize) {
    menu.Gap();
    showMore = menu.Item("Show more");
  }
  const int old = GetOldCount(cat);
  int showOld = -1;
  if (showMore < 0 && old != kNone) {
    menu.Gap();
    showOld = menu.Item("Show previous versions");
  }
  menu.Gap();
  menu.Close("Main Menu");
  const int choice = menu.Choose();
  if (choice == 0) return;
  if (choice == showMore) return ShowSecondPage(cat, list, n, old);
  if (choice == showOld) return ShowOldVersions(cat, old, 0);
  OpenOs(cat, choice, false);
}

}  // namespace

void ShowOldVersions(int cat, int count, int offset) {
  ShowLogo();
  WriteLn();
  TStringArray list;
  ReadOldList(cat, list);
  if (list[0] == "ERROR") return ShowFailure();
  const bool nextPage = count - offset > kPageSize;
  const int n = nextPage ? kPageSize : count - offset;
  TMenu menu;
  for (int j = 1; j <= n; ++j) menu.Item(list[static_cast<size_t>(offset + j - 1)]);
  int showMore = -1;
  if (nextPage) {
    menu.Gap();
    showMore = menu.Item("Show more");
  }
  menu.Gap();
  menu.Close("Main Menu");
  const int choice = menu.Choose();
  if (choice == 0) return;
  if (choice == showMore) return ShowOldVersions(cat, count, offset + kPageSize);
  OpenOs(cat, offset + choice, true);
}

void OpenOs(int cat, int index, bool old) {
  ClearScreen();
  TStringArray e;
  ReadOsEntry(cat, index, old, e);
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

void VantorelMain() {
  WriteLn("Vantorel");
  WriteLn("-=-=-=-=-=-");
  WriteLn();
  WriteLn("Loading ...");
  WriteLn();
  InitConsole();
  ExitRequested = false;
  ReadDatabase();
  StartupChecks();
  do {
    Console().SetTitle("Vantorel");
    ShowLogo();
    MainMenu();
  } while (!ExitRequested);
}
