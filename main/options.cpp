/*
 * Runs the options menu: OptionsMenu repeats OptionsPass while RunChosenAction reports
 * ShowMenuAgain. The QEMU settings row opens a second table whose routines pick the QEMU build or
 * the memory size and store the choice in the settings file. The QEMU build is only written, while
 * the memory choice also sets QemuRam at once. Both leaf menus return through QemuSettingsMenu to
 * another options pass.
 */
#include "main/options.h"

#include "common/addresses.h"
#include "common/paths.h"
#include "common/settings_file.h"
#include "main/diskmenus.h"
#include "main/menu.h"
#include "main/own_screens.h"
#include "main/run.h"
#include "main/screens.h"
#include "main/settings.h"
#include "main/startup.h"
#include "main/webpage.h"
#include "platform/console.h"
#include "platform/inifile.h"

namespace {

// Declared ahead because kOptionsRows and kQemuSettingsRows point at them before their definitions
// below.
void ShowOptionsTitle();
void QemuSettingsMenu();
// Writes [options] qemu, which takes effect at the next start.
void SelectQemuMenu();
// Sets QemuRam and writes [qemu] ram, also on "0" with the value in use.
void RamSettingsMenu();

// The empty rows take no number, so the items are 1 to 6, and the last empty row puts an empty
// line before "0) Exit".
const TMenuTable<TMenuAction> kOptionsRows = {
    {"Virtual HDD setup", {HddSetupMenu, TAfterAction::ShowMenuAgain}},
    {"OS Database setup", {DatabaseSetupMenu, TAfterAction::ShowMenuAgain}},
    {"Check for updates", {UpdaterMenu, TAfterAction::LeaveMenu}},
    {"Virtual PC (QEMU) settings", {QemuSettingsMenu, TAfterAction::ShowMenuAgain}},
    {},
    {"Open homepage", {[] { OpenWebPage(HomePageUrl); }, TAfterAction::LeaveMenu}},
    {"Report a Bug", {[] { OpenWebPage(BugReportUrl); }, TAfterAction::LeaveMenu}},
    {},
};

const TMenuTable<void (*)()> kQemuSettingsRows = {
    {"Select QEMU", SelectQemuMenu}, {"RAM setup", RamSettingsMenu}, {}};

// One pass of the options menu; true when the menu is to be shown again.
bool OptionsPass() {
  ShowOptionsTitle();
  WriteLn();
  return RunChosenAction(kOptionsRows, "Exit");
}

}  // namespace

void OptionsMenu() {
  while (OptionsPass()) {
  }
}

namespace {

void ShowOptionsTitle() { ShowTitle("OPTIONS"); }

void QemuSettingsMenu() {
  ShowTitle("QEMU SETTINGS");
  WriteLn();
  // ChooseRow gives nullptr on 0, so nothing runs; either way control returns to the options menu,
  // which shows itself again.
  if (const auto* run = ChooseRow(kQemuSettingsRows, "Go to Options Menu")) (*run)();
}

void SelectQemuMenu() {
  ShowTitle("SELECT QEMU");
  WriteLn();
  // Each row gives the value of [options] qemu.
  const TMenuTable<int32_t> rows = {{"Auto", 0},
                                    {"Qemu " + Qemu1Version + " + kqemu   (*)", 1},
                                    {"Qemu " + Qemu1Version, 2},
                                    {"Qemu " + Qemu2Version, 3},
                                    {}};
  // The menu is drawn before the read so that the kqemu footnote can stand between the menu and
  // the prompt.
  const int highest = DrawMenu(RowTexts(rows), "Go to Options Menu");
  WriteLn("  * - kqemu is disabled on 64-bit systems ");
  WriteLn();
  // On 0, qemu is nullptr and nothing is written, so a missing settings file is not created.
  const int32_t* qemu = RowValue(rows, ReadChoice(highest));
  TIniFile ini(SettingsFilePath(RootDir));
  if (qemu != nullptr) ini.WriteInteger(QemuKey.Section, QemuKey.Name, *qemu);
}

void RamSettingsMenu() {
  ShowTitle("QEMU RAM SETTINGS");
  WriteLn();
  TMenuTable<int32_t> rows = {{"Always ask (deafult)", 0}};
  // Each size gets the next number after "Always ask". With sizes 128, 256, 384, 512 and 1024,
  // choice 5 gives 512.
  for (const int32_t mb : kRamSizesMb) rows.push_back({"Always " + std::to_string(mb) + "MB", mb});
  rows.push_back({});
  if (const int32_t* ram = ChooseRow(rows, "Go to Options Menu")) QemuRam = *ram;
  TIniFile ini(SettingsFilePath(RootDir));
  ini.WriteInteger(RamKey.Section, RamKey.Name, QemuRam);
}

}  // namespace
