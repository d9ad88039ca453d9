#include "main/disks.h"

#include "main/download.h"
#include "main/menu.h"
#include "main/run.h"
#include "main/safe_names.h"
#include "main/screens.h"
#include "main/settings.h"
#include "main/system.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/inifile.h"

namespace {

const char* const kManagerName = "Partition manager";

std::string ReadHddSize() {
  for (;;) {
    ShowTitle("VIRTUAL HDD");
    WriteLn();
    WriteLn(" Enter the size of the new HDD:");
    WriteLn(" Examples: 100M, 1G, 5G, ...");
    WriteLn();
    Write(" > ");
    const std::string size = ReadLn();
    if (!IsRefusedHddSize(size)) return size;
  }
}

// Goes on whether or not the old file could be deleted.
void DeleteOldHdd(const std::string& disk) {
  ShowTitle("VIRTUAL HDD");
  WriteLn();
  WriteLn(" Deleting old HDD, please wait.");
  WriteLn(" DO NOT CLOSE THIS WINDOW!");
  WriteLn();
  if (EraseFile(HddFilePath(disk))) return;
  WriteLn(" ERROR - cannot delete file.");
  Write("  ^^   Delete file " + HddFilePath(disk) + " manually and press <Enter> ");
  WaitForEnter();
}

// qemu-img is judged by the file it leaves.
bool HddWasCreated(const std::string& disk) {
  const std::string path = HddFilePath(disk);
  if (!FileExists(path)) {
    WriteLn(" *ERROR* - HDD was NOT created!");
    WriteLn(" Press <Enter> to continue");
    WaitForEnter();
    return false;
  }
  if (FileSizeOf(path) <= 0) {
    WriteLn(" Unknown ERROR");
    WriteLn(" Press <Enter> to continue");
    EraseFile(path);
    WaitForEnter();
    return false;
  }
  WriteLn(" HDD was created succefully!");
  WriteLn(" Press <enter> to continue");
  WaitForEnter();
  return true;
}

bool AskForPartitions(const std::string& disk) {
  ShowTitle("VIRTUAL HDD");
  WriteLn();
  WriteLn(" Your HDD was created succesfully");
  WriteLn(" Do you want to create partitions on it and/or format it?");
  WriteLn();
  if (ReadYesNo() != 1) return false;
  ManageHdd(disk);
  return true;
}

}  // namespace

int ReadYesNo() {
  TMenu menu("     ");
  menu.Item("Yes");
  menu.Item("No");
  WriteLn();
  return menu.Choose();
}

std::string HddFilePath(const std::string& disk) { return ImagesDir + "\\hdd\\" + disk; }

std::string HddCommandPath(const std::string& disk) {
  return QuotedArgument(ImagesDir + "\\\\hdd\\\\" + disk);
}

bool IsRefusedHddSize(const std::string& size) {
  static const char* const kRefused[] = {"", "0k", "0M", "0G", "0T", "k", "M", "G", "T"};
  for (const char* r : kRefused)
    if (size == r) return true;
  return false;
}

std::string QemuImgCommand(const std::string& disk, const std::string& size) {
  return ToolCommand(RootDir + "qemu1\\qemu-img") + " create -f vmdk " + HddCommandPath(disk) +
         " " + size;
}

std::string ManagerDiskPiece(const std::string& disk) {
  return disk == "hdb.img" ? "" : " -hda " + HddCommandPath(disk);
}

bool CreateHdd(const std::string& disk) {
  const std::string size = ReadHddSize();
  if (size == "0") return false;
  if (FileExists(HddFilePath(disk))) DeleteOldHdd(disk);
  ShowTitle("VIRTUAL HDD");
  WriteLn();
  WriteLn(" Creating new HDD, please wait.");
  WriteLn(" DO NOT CLOSE THIS WINDOW!");
  WriteLn();
  WriteLn(" Creating " + size + " HDD");
  Write(" ");
  RunAndWait(QemuImgCommand(disk, size), 1);
  WriteLn();
  return HddWasCreated(disk) && AskForPartitions(disk);
}

void DeleteHdd(const std::string& disk) {
  ClearScreen();
  ShowTitle("HDD");
  WriteLn();
  if (!FileExists(HddFilePath(disk))) {
    WriteLn(" Virtual HDD not exists");
    WriteLn(" Press <enter> to continue");
    WaitForEnter();
    return;
  }
  WriteLn(" Do you want to delete virtual HDD?");
  WriteLn();
  if (ReadYesNo() != 1) return;
  ClearScreen();
  ShowTitle("HDD SETUP");
  WriteLn();
  WriteLn(EraseFile(HddFilePath(disk)) ? " Virtual HDD was deleted" : " Unknown ERROR");
  WriteLn(" Press <enter> to continue");
  WaitForEnter();
}

void ManageHdd(const std::string& disk) {
  const std::string index = RootDir + DbDir + "\\db.ini";
  if (!FileExists(index)) {
    Write(" * ERROR File " + index + " not exists!");
    WaitForEnter();
    return;
  }
  std::string download, filename, md5;
  {
    const TIniFile ini(index);
    download = ini.ReadString("hddmanager", "download", "ERROR");
    filename = ini.ReadString("hddmanager", "filename", "ERROR");
    md5 = ini.ReadString("hddmanager", "md5", "");
  }
  // The index comes from the update server: its file name must stay in the
  // images folder before it names a file there.
  if (!IsBareFileName(filename)) {
    ClearScreen();
    AcceptImageFileName(filename);
    return;
  }
  if (!FileExists(RootDir + ImagesDir + "\\" + filename)) {
    const TDownloadResult result = DownloadImage(kManagerName, "", download, filename, md5);
    // A failed download is reported, so that Wget's lines are not cleared
    // away unread by the next screen.
    if (result == TDownloadResult::Failed) return ShowDownloadError();
    if (result != TDownloadResult::Ready) return;
  }
  RunOs(kManagerName, "", filename, "cdrom", "vmware", ManagerDiskPiece(disk));
}
