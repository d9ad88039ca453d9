#include "main/mainmenu.h"

#include "main/bootdisk.h"
#include "main/catalogue.h"
#include "main/download.h"
#include "main/menus_pending.h"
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

void WriteItem(int number, const std::string& text) {
  WriteLn("  " + std::to_string(number) + ") " + text);
}

void WriteMenuEnd() {
  WriteLn();
  WriteLn("  0) Main Menu");
  WriteLn();
}

// The entries from 11 on; reads nothing again.
void ShowSecondPage(int cat, const TStringArray& list, int n, int old) {
  ShowLogo();
  WriteLn();
  for (int i = 11; i <= n; ++i) WriteItem(i - 10, list[static_cast<size_t>(i - 1)]);
  const bool offerOld = old != kNone;
  if (offerOld) {
    WriteLn();
    WriteItem(n - 9, "Show previous versions");
  }
  WriteMenuEnd();
  const int choice = ReadChoice(offerOld ? n - 9 : n - 10);
  if (choice == 0) return;
  if (offerOld && choice == n - 9) return ShowOldVersions(cat, old, 0);
  OpenOs(cat, choice + 10, false);
}

void ShowCategory(int cat) {
  ShowLogo();
  WriteLn();
  const int n = GetCategoryCount(cat);
  TStringArray list;
  ReadCategoryList(cat, list);
  if (list[0] == "ERROR") return ShowFailure();
  for (int i = 1; i <= n && i <= kPageSize; ++i) WriteItem(i, list[static_cast<size_t>(i - 1)]);
  const bool morePages = n > kPageSize;
  if (morePages) {
    WriteLn();
    WriteItem(11, "Show more");
  }
  const int old = GetOldCount(cat);
  const bool offerOld = !morePages && old != kNone;
  if (offerOld) {
    WriteLn();
    WriteItem(n + 1, "Show previous versions");
  }
  WriteMenuEnd();
  const int choice = ReadChoice(morePages ? 11 : (offerOld ? n + 1 : n));
  if (choice == 0) return;
  if (morePages && choice == 11) return ShowSecondPage(cat, list, n, old);
  if (offerOld && choice == n + 1) return ShowOldVersions(cat, old, 0);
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
  for (int j = 1; j <= n; ++j) WriteItem(j, list[static_cast<size_t>(offset + j - 1)]);
  if (nextPage) {
    WriteLn();
    WriteItem(11, "Show more");
  }
  WriteMenuEnd();
  const int choice = ReadChoice(nextPage ? 11 : n);
  if (choice == 0) return;
  if (nextPage && choice == 11) return ShowOldVersions(cat, count, offset + kPageSize);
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
  WriteLn("    1) Download and run");
  WriteLn("    2) Download");
  WriteLn("    0) Exit");
  WriteLn();
  const int choice = ReadChoice(2);
  if (choice == 0) return;
  if (!DownloadImage(e[kName], e[kVersion], e[kDownload], e[kFilename], e[kMd5]))
    return ShowDownloadError();
  if (choice == 1) RunOs(e[kName], e[kVersion], e[kFilename], e[kOsType], e[kVga], e[kOther]);
}

void MainMenu() {
  const int k = CategoryCount;
  WriteLn();
  WriteLn("  1) Boot virtual HDD");
  WriteLn();
  for (int i = 1; i <= k; ++i) WriteItem(i + 1, Categories[static_cast<size_t>(i)]);
  WriteLn();
  WriteItem(k + 2, "Options");
  WriteItem(k + 3, "Help");
  WriteLn("  0) Exit");
  WriteLn();
  const int choice = ReadChoice(k + 3);
  if (choice == 0) ExitRequested = true;
  else if (choice == 1) BootVirtualHdd();
  else if (choice == k + 2) OptionsMenu();
  else if (choice == k + 3) HelpMenu();
  else ShowCategory(choice - 1);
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
