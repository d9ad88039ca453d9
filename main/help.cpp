/*
 * Runs the help menu: HelpMenu repeats HelpPass, which clears to the HELP title, writes the
 * version and contact lines and lets RunChosenAction draw the three-row table and run the chosen
 * row. The loop goes on while that row's TAfterAction is ShowMenuAgain. "Show Help" runs four text
 * parts in a fixed order, each ending in a WaitForEnter. Only the first part calls ShowTitle, so
 * the other three follow on the same screen. "Show License" is one screen with its own prompt, and
 * the homepage row ends the loop after opening the page.
 */
#include "main/help.h"

#include "common/addresses.h"
#include "common/version.h"
#include "main/menu.h"
#include "main/screens.h"
#include "main/settings.h"
#include "main/webpage.h"
#include "platform/console.h"

namespace {

// Writes each text as its own line in order; an empty string gives an empty line.
void WriteLines(std::initializer_list<const char*> lines) {
  for (const char* line : lines) WriteLn(line);
}

void ShowIntroduction() {
  ShowTitle("HELP");
  WriteLn();
  WriteLn("Vantorel is a manager of operating systems that run in a virtual PC. "
          "Do you need/want to run Linux or other OS inside Windows? With Vantorel is it "
          "simple & safe. Just select your OS and Vantorel will download it & run it.");
  WaitForEnter();
}

void ShowStartingOs() {
  WriteLines({"", " 1 - Starting OS", " ===============", "", "How to start OS:", ""});
  // Two pieces: the second one's leading blank falls into the last column.
  Write("Select category and OS. If you don't have selected OS you must download it from");
  WriteLn(" the internet - select option '1) Download and run'. When OS is successfully");
  WriteLines({"downloaded, you must choose RAM for virtual PC. Recommended is >= 512MB of RAM.",
              "If everything is OK, then you'll see something like this:", "",
              "> +----------------------------------------+",
              "> |        Damn Small Linux 4.4.10         |",
              "> +----------------------------------------+", ">", "> Host OS: 32-bit",
              "> QEMU: 0.11.1", "> Starting kqemu ... [ OK ]", "> Ram for qemu: 512mb [ OK ]",
              ">", "> Damn Small Linux is now running,", "> do NOT close this window", "",
              "And Vantorel will start your OS in new window.",
              "If you want to cancel virtualization then just close QEMU window."});
  WaitForEnter();
}

void ShowVirtualHdd() {
  WriteLines({"", " 2 - Virtual HDD", " ===============", "", "You'll need virtual hdd:", "",
              "If you want to save something from live OS or",
              "if you want to install live os to hdd.", "", "Creating virtual HDD:", "",
              "Go to 6) Options > 1) Virtual HDD setup >",
              "1) Global virtual HDD (for all OS) > 1) Add / Edit virtual HDD.",
              "Then enter the size of the virtual HDD.",
              "For example: if you want to have 1 gigabyte HDD - enter 1G.",
              "If HDD is created successfully, Vantorel will ask you if you want to format it.",
              "If you want to install OS on virtual HDD, select option 2) No.",
              "But if you want to have virtual HDD for saving files, you must format it,",
              "so select 1) Yes. Vantorel will download Partition manager and then",
              "you can format it.", "", "Deleting virtual HDD:", "",
              "Go to 6) Options > 1) Virtual HDD setup >"});
  // Write, not WriteLn: the cursor stays at the end of this line while WaitForEnter reads.
  Write("1) Global virtual HDD (for all OS) > 3) Delete virtual HDD");
  WaitForEnter();
}

void ShowQemuSettingsHelp() {
  WriteLines({"", " 3 - Virtual PC Settings", " ========================", "",
              "There're more virtual PCs in Tresvale. You can choose one* in options.",
              "Go to 6) Options > 4) Virtual PC (QEMU) settings > 1) Select QEMU", "",
              "* kqemu will not work on 64-bit OS", "", "You can also set RAM for QEMU.",
              "Go to 6) Options > 4) Virtual PC (QEMU) settings > 2) RAM setup", ""});
  // This part writes its own prompt before the wait, unlike the earlier parts, which wait with the
  // cursor on an empty row or after the last text line.
  Write("  Press <Enter> to continue ");
  WaitForEnter();
}

void ShowHelp() {
  ShowIntroduction();
  ShowStartingOs();
  ShowVirtualHdd();
  ShowQemuSettingsHelp();
}

void ShowLicenseText() {
  ShowTitle("LICENSE");
  WriteLines({"", "", ""});
  // The rows of blanks push the one text line down the screen: after the three empty rows above,
  // it is the tenth row under the title.
  WriteLines({" ", " ", " ", " ", " ", " ",
              " > Vantorel is written by the Vantorel project, vantorel.example.org", "  ", " ",
              "   ", " ", ""});
  Write("  Press <Enter> to continue ");
  WaitForEnter();
}

// Rows are numbered 1 to 3 in this order, and 0 is the "Exit" line. The homepage lambda captures
// nothing, so it converts to the plain function pointer TMenuAction holds. Its LeaveMenu makes
// HelpMenu return after the page is opened.
const TMenuTable<TMenuAction> kHelpRows = {
    {"Show Help", {ShowHelp, TAfterAction::ShowMenuAgain}},
    {"Show License", {ShowLicenseText, TAfterAction::ShowMenuAgain}},
    {"Open homepage", {[] { OpenWebPage(HomePageUrl); }, TAfterAction::LeaveMenu}},
};

// One pass of the help menu; true when the menu is to be shown again.
bool HelpPass() {
  ShowTitle("HELP");
  WriteLn(" Vantorel");
  WriteLn(std::string(" Version: ") + ProgramVersion + " - April 2012");
  WriteLn(" DB version: " + DbVersion);
  WriteLn();
  WriteLn(" Made by the Vantorel project");
  WriteLn(" Web: vantorel.example.org   E-mail: vantorel@example.org");
  WriteLn();
  // False on 0 and after the homepage row, which ends HelpMenu's loop; true after either text
  // screen, which brings this title and these lines back.
  return RunChosenAction(kHelpRows, "Exit");
}

}  // namespace

// The loop body stays empty: each HelpPass draws, reads and runs one choice, and its result alone
// decides whether another pass follows.
void HelpMenu() {
  while (HelpPass()) {
  }
}
