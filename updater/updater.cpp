#include "updater/updater.h"

#include "common/folder_tree.h"
#include "common/kept_marker.h"
#include "common/own_folder.h"
#include "common/paths.h"
#include "common/version.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/runerror.h"
#include "platform/shell.h"
#include "updater/clean_option.h"
#include "updater/update_run.h"

namespace updater {

std::string RootDir;
bool NothingUpdated = true;
bool PortableEdition = false;
bool ProceedProgramUpdate = true;
std::vector<std::string> ParamList;

namespace {

void ShowUpdaterBanner() {
  WriteLn(std::string("Vantorel updater v ") + ProgramVersion);
  WriteLn("Written by Quelmo - vantorel.example.org");
  WriteLn();
}

}  // namespace

void UpdaterMain() {
  Console().SetTitle("Updater");
  NothingUpdated = true;
  PortableEdition = false;
  ProceedProgramUpdate = true;
  // Through the updater's own folder, so it names the root wherever the
  // working folder is.
  const std::string ownFolder = OwnFolder();
  RootDir = ownFolder + "..\\";
  // The tools' "temp\" paths are relative to the updater's own folder, as
  // when Vantorel starts it there.
  if (!SetCurrentDir(ownFolder)) RaiseError("Unable to enter folder " + ownFolder);
  ShowUpdaterBanner();
  if (HasCleanOption(ParamList)) CleanMode();
  else UpdateRun();
}

void CleanMode() {
  WriteLn("  Cleaning...");
  if (FileExists(RootDir + CleanMarker)) EraseFile(RootDir + CleanMarker);
  std::string stuck;
  if (DirectoryExists(UpdaterTempDir(RootDir)) &&
      !DeleteTreeNaming(UpdaterTempDir(RootDir), false, stuck))
    WriteLn(NotDeletedLine(RootDir, stuck));
  // The portable edition's name for the program; only a spare copy goes.
  if (FileExists(RootDir + PortableProgramName) && FileExists(RootDir + MainProgramName))
    EraseFile(RootDir + PortableProgramName);
  // An updater of older releases, with its version file.
  if (FileExists(UpdaterFolderPath(RootDir) + OldUpdaterName)) {
    EraseFile(UpdaterFolderPath(RootDir) + OldUpdaterName);
    EraseFile(UpdaterFolderPath(RootDir) + InstalledVersionFile);
  }
}

void HandBack() {
  DeleteTreeIfThere(UpdaterTempDir(RootDir));
  // The Vantorel started below does not start the updater for it again.
  if (IsKeptMarker(UpdateMarker))
    WriteLn(std::string(" > Error: the file ") + UpdateMarker +
            " could not be deleted; please delete it by hand.");
  WriteLn();
  Write("Press <Enter> to continue");
  ReadLn();
  // Always a new instance, and not elevated: the user's own program again.
  ShellStartFile("open", RootDir + MainProgramName, "", RootDir);
}

}  // namespace updater
