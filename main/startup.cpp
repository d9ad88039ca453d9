/*
 * Prepares the installation folders, checks that each tool is in place, and starts the updater
 * when a marker file asks for it, writing one status line per step to the console. StartupChecks
 * runs in a fixed order: folders first, then the tool list, then the markers, so the updater is
 * started only after the folders and checks are done. All paths are built from the shared RootDir
 * and ImagesDir settings. UpdaterMenu is the menu screen's own start of the updater and sets
 * ExitRequested when the start succeeds.
 */
#include "main/startup.h"

#include "common/folder_tree.h"
#include "common/host64.h"
#include "common/kept_marker.h"
#include "common/paths.h"
#include "common/shell_run.h"
#include "main/mainmenu.h"
#include "main/screens.h"
#include "main/settings.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/shell.h"

namespace {

// Creates only one level, so the images folder has to be made before its hdd subfolder.
void MakeFolder(const std::string& path) {
  if (!DirectoryExists(path)) CreateDir(path);
}

void PrepareFolders() {
  MakeFolder(RootDir + ImagesDir);
  MakeFolder(RootDir + ImagesDir + "\\" + HddFolderName);
  // Any leftover temporary tree under the root is removed; nothing happens when it is not there.
  DeleteTreeIfThere(RootTempDir(RootDir) + "\\");
  // An image kept under the older file name is renamed to the newer one; the rename only happens
  // when that file exists.
  const std::string oldImage = RootDir + ImagesDir + "\\Selbrun_Codename_Orbel101.iso";
  if (FileExists(oldImage))
    RenameFile(oldImage, RootDir + ImagesDir + "\\Selbrun_Extended.4.0-i686.iso");
  DeleteTreeIfThere(UpdaterTempDir(RootDir));
}

// One status line; true when the missing tool makes the start-up wait.
bool CheckTool(const std::string& label, const std::string& file, const char* missing,
               bool missingWaits) {
  // The label is written without a line end so that the result lands on the same line.
  Write(label);
  if (FileExists(RootDir + file)) {
    WriteLn(" [ OK ]");
    return false;
  }
  WriteLn(missing);
  return missingWaits;
}

// A missing loader is only a warning on a 64-bit host, where nothing waits, but an error on a
// 32-bit host, where start-up waits.
bool CheckKqemu() {
  Write("  KQemu ...");
  if (FileExists(RootDir + InFolder(KqemuFolder, KqemuLoaderName))) {
    WriteLn(" [ OK ]");
    return false;
  }
  // kqemu serves 32-bit hosts only.
  const bool host64 = IsHost64Bit();
  WriteLn(host64 ? " [ WARN! ]" : " [ ERROR ]");
  return !host64;
}

bool CheckTools() {
  WriteLn("Checking files ...");
  bool waits = false;
  // Combined with |=, which does not short-circuit, so every tool is checked and listed even after
  // one has already asked for a wait; a missing updater is reported but does not make start-up
  // wait.
  waits |= CheckTool("  Updater ...", UpdaterProgramPath(""),
                     " [ ERROR ] - updater is outdated or missing.", false);
  waits |= CheckTool("  Qemu " + Qemu1Version + " ...", ProgramFile(InFolder(Qemu1Folder, QemuProgramName)), " [ ERROR ]", true);
  waits |= CheckTool("  Qemu " + Qemu2Version + " ...", ProgramFile(InFolder(Qemu2Folder, QemuProgramName)), " [ ERROR ]", true);
  waits |= CheckKqemu();
  waits |= CheckTool("  WGet ...", ProgramFile(WgetProgram), " [ ERROR ]", true);
  waits |= CheckTool("  MD5sum ...", ProgramFile(Md5Program), " [ ERROR ]", true);
  return waits;
}

// True when the updater was started.
bool StartForMarker(bool (*start)()) {
  Write("Starting updater ... ");
  if (start()) {
    WriteLn("[ OK ]");
    return true;
  }
  // The error is written without a line end and followed by a single Enter wait.
  Write("[ ERROR ] Please run updater manually!");
  WaitForEnter();
  return false;
}

bool StartUpdaterWith(const std::string& parameters) {
  // Runs in the updater's own folder; a result above kShellStartedAbove counts as started.
  return ShellRun(UpdaterProgramPath(RootDir), parameters, UpdaterFolderPath(RootDir)) >
         kShellStartedAbove;
}

bool StartUpdater() { return StartUpdaterWith(""); }

bool StartUpdaterClean() { return StartUpdaterWith("-c"); }

}  // namespace

void StartupChecks() {
  WriteLn();
  PrepareFolders();
  // One wait after the whole list, however many tools are missing.
  if (CheckTools()) WaitForEnter();
  WriteLn();
  // The markers are the updater's to delete; one left in place asks again,
  // unless the updater that started this run could not delete it.
  if (FileExists(UpdateMarker) && !IsKeptMarker(UpdateMarker) && StartForMarker(StartUpdater))
    return;
  // The result is not used: start-up goes on whether or not this start worked.
  if (FileExists(CleanMarker)) StartForMarker(StartUpdaterClean);
}

void UpdaterMenu() {
  ClearScreen();
  ShowTitle("UPDATER");
  WriteLn();
  Write(" Starting updater ... ");
  if (StartUpdater()) {
    WriteLn("[ OK ]");
    // Set only after a successful start; on failure the screen waits for Enter and leaves
    // ExitRequested unchanged.
    ExitRequested = true;
    return;
  }
  WriteLn("[ ERROR ]");
  WriteLn();
  Write(" Press <Enter> to continue");
  WaitForEnter();
}
