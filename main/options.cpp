#include "main/options.h"

#include "main/addresses.h"
#include "main/diskmenus.h"
#include "main/menu.h"
#include "main/own_screens.h"
#include "main/paths.h"
#include "main/screens.h"
#include "main/settings.h"
#include "main/settings_file.h"
#include "main/startup.h"
#include "main/webpage.h"
#include "platform/console.h"
#include "platform/inifile.h"

namespace {

// One pass of the options menu; true when the menu is to be shown again.
bool OptionsPass() {
  ShowOptionsTitle();
  WriteLn();
  const int choice = MenuChoice({"Virtual HDD setup", "OS Database setup", "Check for updates",
                                 "Virtual PC (QEMU) settings", "", "Open homepage",
                                 "Report a Bug", ""},
                                "Exit");
  switch (choice) {
    case 1:
      HddSetupMenu();
      return true;
    case 2:
      DatabaseSetupMenu();
      return true;
    case 3:
      UpdaterMenu();
      return false;
    case 4:
      QemuSettingsMenu();
      return true;
    case 5:
      OpenWebPage(HomePageUrl);
      return false;
    case 6:
      OpenWebPage(BugReportUrl);
      return false;
    default:
      return false;
  }
}

}  // namespace

void OptionsMenu() {
  while (OptionsPass()) {
  }
}

void ShowOptionsTitle() { ShowTitle("OPTIONS"); }

void QemuSettingsMenu() {
  ShowTitle("QEMU SETTINGS");
  WriteLn();
  const int choice = MenuChoice({"Select QEMU", "RAM setup", ""}, "Go to Options Menu");
  if (choice == 1) SelectQemuMenu();
  else if (choice == 2) RamSettingsMenu();
}

void SelectQemuMenu() {
  ShowTitle("SELECT QEMU");
  WriteLn();
  const int highest = DrawMenu({"Auto", "Qemu " + Qemu1Version + " + kqemu   (*)",
                                "Qemu " + Qemu1Version, "Qemu " + Qemu2Version, ""},
                               "Go to Options Menu");
  WriteLn("  * - kqemu is disabled on 64-bit systems ");
  WriteLn();
  const int choice = ReadChoice(highest);
  TIniFile ini(SettingsFilePath(RootDir));
  if (choice > 0) ini.WriteInteger(QemuKey.Section, QemuKey.Name, choice - 1);
}

void RamSettingsMenu() {
  ShowTitle("QEMU RAM SETTINGS");
  WriteLn();
  static const int32_t kSizes[] = {kNone, 0, 128, 256, 384, 512, 1024};
  const int choice =
      MenuChoice({"Always ask (deafult)", "Always 128MB", "Always 256MB", "Always 384MB",
                  "Always 512MB", "Always 1024MB", ""},
                 "Go to Options Menu");
  if (choice > 0) QemuRam = kSizes[choice];
  TIniFile ini(SettingsFilePath(RootDir));
  ini.WriteInteger(RamKey.Section, RamKey.Name, QemuRam);
}
