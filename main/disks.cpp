#include "main/disks.h"

#include <cctype>
#include <vector>

#include "common/paths.h"
#include "common/quoting.h"
#include "common/tool_run.h"
#include "main/disk_file.h"
#include "main/download.h"
#include "main/menu.h"
#include "main/run.h"
#include "main/safe_names.h"
#include "main/screens.h"
#include "main/settings.h"
#include "platform/cmdline.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/inifile.h"
#include "platform/runerror.h"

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

// The old disk is set aside, not deleted, until qemu-img has made the new
// one. A link is moved as a link, so nothing is written where it points.
std::string AsidePath(const std::string& disk) { return HddFilePath(disk) + SetAsideEnding; }

bool IsLinkAt(const std::string& path) {
  TDirEntry entry;
  return EntryAt(path, entry) && entry.IsLink;
}

bool IsAnythingAt(const std::string& path) {
  TDirEntry entry;
  return EntryAt(path, entry);
}

bool HasOldHdd(const std::string& disk) {
  TDirEntry entry;
  return EntryAt(HddFilePath(disk), entry) && !entry.IsFolder;
}

const char* const kNotCreated = " *ERROR* - HDD was NOT created!";
const char* const kOldKept = " The old HDD was kept.";

// The end of a creation that made no disk; why says what was wrong, kept
// what became of the old disk, when there is one.
bool EndNotCreated(const std::string& error, const std::string& kept,
                   const std::string& why = "") {
  WriteLn(error);
  if (!why.empty()) WriteLn(why);
  if (!kept.empty()) WriteLn(kept);
  WriteLn(" Press <Enter> to continue");
  WaitForEnter();
  return false;
}

// Sets the old disk aside; false with the file that is in the way. A
// read-only disk stays, as it could not be deleted once replaced.
bool MoveOldHddAside(const std::string& disk, std::string& inTheWay) {
  inTheWay = HddFilePath(disk);
  TDirEntry old;
  if (!EntryAt(HddFilePath(disk), old) || old.ReadOnly || old.IsFolder) return false;
  // One left aside by a creation that never ended is older than this disk.
  if (IsAnythingAt(AsidePath(disk)) && !EraseFile(AsidePath(disk))) {
    inTheWay = AsidePath(disk);
    return false;
  }
  return RenameFile(HddFilePath(disk), AsidePath(disk));
}

// True when the new disk's place is free: the old disk is set aside
// (oldAside) or the user deleted it. Nothing is created over a disk that
// was not set aside.
bool ClearOldHdd(const std::string& disk, bool& oldAside) {
  ShowTitle("VIRTUAL HDD");
  WriteLn();
  WriteLn(" Deleting old HDD, please wait.");
  WriteLn(" DO NOT CLOSE THIS WINDOW!");
  WriteLn();
  std::string inTheWay;
  oldAside = MoveOldHddAside(disk, inTheWay);
  if (oldAside) return true;
  WriteLn(" ERROR - cannot delete file.");
  Write("  ^^   Delete file " + inTheWay + " manually and press <Enter> ");
  WaitForEnter();
  if (!IsAnythingAt(HddFilePath(disk))) return true;
  oldAside = MoveOldHddAside(disk, inTheWay);
  if (oldAside) return true;
  WriteLn();
  return EndNotCreated(kNotCreated, kOldKept);
}

bool PutOldHddBack(const std::string& disk) {
  return RenameFile(AsidePath(disk), HddFilePath(disk));
}

// An old disk set aside goes back when qemu-img cannot be started. True
// when it ended well.
bool RunQemuImg(const std::string& disk, const std::string& size, bool oldAside) {
  try {
    return RunAndWait(QemuImgCommand(disk, size)) == 0;
  } catch (const EUnhandledError&) {
    if (oldAside) PutOldHddBack(disk);
    throw;
  }
}

// A size below 1 MB is a typo: refused before the old disk is touched.
bool RefuseHddSize(const std::string& disk, const std::string& size) {
  ShowTitle("VIRTUAL HDD");
  WriteLn();
  const std::string why =
      " The size " + size + " is below 1 MB (a number alone is bytes); for example 10M.";
  return EndNotCreated(kNotCreated, HasOldHdd(disk) ? kOldKept : "", why);
}

// qemu-img is judged by its end and the file it leaves; a link is none of
// its making. What it left when it did not end well, or a disk cut short
// (a full disk, a file-size limit), is no disk.
bool HddWasCreated(const std::string& disk, bool oldAside, bool endedWell) {
  const std::string path = HddFilePath(disk);
  const bool none = !FileExists(path) || IsLinkAt(path);
  const bool empty = !none && FileSizeOf(path) <= 0;
  if (endedWell && !none && !empty && IsWholeDiskFile(path)) {
    if (oldAside) EraseFile(AsidePath(disk));
    WriteLn(" HDD was created succefully!");
    WriteLn(" Press <enter> to continue");
    WaitForEnter();
    return true;
  }
  if (!none) EraseFile(path);
  const std::string error = endedWell && empty ? " Unknown ERROR" : kNotCreated;
  if (!oldAside) return EndNotCreated(error, "");
  return EndNotCreated(
      error, PutOldHddBack(disk) ? kOldKept : " The old HDD was kept as " + AsidePath(disk) + ".");
}

// One of qemu-img's unit letters, each 1024 times the one before.
bool ScaleByUnit(char letter, long double& value) {
  static const std::string kUnits = "BKMGTPE";
  const size_t unit = kUnits.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  if (unit == std::string::npos) return false;
  for (size_t u = 0; u < unit; ++u) value *= 1024;
  return true;
}

bool IsHexSize(const std::string& s) {
  return s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
}

// Hex digits, and a unit letter that is no hex digit (B and E are read as
// digits).
bool ReadHexSize(const std::string& s, long double& value) {
  size_t i = 2;
  for (; i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    value = value * 16 + (std::isdigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  if (i == 2) return false;
  return i == s.size() || (i + 1 == s.size() && ScaleByUnit(s[i], value));
}

// A number, with a fraction or not, in bytes or with one unit letter.
bool ReadDecimalSize(const std::string& s, long double& value) {
  size_t i = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
    value = value * 10 + (s[i] - '0');
  if (i == 0) return false;
  if (i < s.size() && s[i] == '.') {
    long double scale = 1;
    for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
      value += (s[i] - '0') * (scale /= 10);
  }
  return i == s.size() || (i + 1 == s.size() && ScaleByUnit(s[i], value));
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

bool PutBackSetAsideHdd(const std::string& disk) {
  TDirEntry aside;
  if (IsAnythingAt(HddFilePath(disk)) || !EntryAt(AsidePath(disk), aside)) return false;
  return !aside.IsFolder && !aside.IsOther && PutOldHddBack(disk);
}

std::string PutBackLine(const std::string& disk) {
  return " The old HDD was put back from " + AsidePath(disk) + ".";
}

std::string HddFilePath(const std::string& disk) {
  return ImagesDir + "\\" + HddFolderName + "\\" + disk;
}

std::string HddCommandPath(const std::string& disk) {
  return QuotedArgument(ImagesDir + "\\\\" + HddFolderName + "\\\\" + disk);
}

bool IsRefusedHddSize(const std::string& size) {
  static const char* const kRefused[] = {"", "0k", "0M", "0G", "0T", "k", "M", "G", "T"};
  for (const char* r : kRefused)
    if (size == r) return true;
  return false;
}

bool IsTooSmallHddSize(const std::string& size) {
  // qemu-img reads the one argument the command line makes of the size: the
  // quotes and blanks around it go, and it takes a "+" and hex as well. A
  // command line ends at a NUL.
  const std::vector<std::string> parts = SplitCommandLine("x " + size.substr(0, size.find('\0')));
  if (parts.size() != 2) return false;
  const std::string& arg = parts[1];
  const char* const kBlanks = " \t\n\v\f\r";
  const size_t first = arg.find_first_not_of(kBlanks);
  if (first == std::string::npos) return false;
  std::string s = arg.substr(first, arg.find_last_not_of(kBlanks) + 1 - first);
  if (s[0] == '+') s.erase(0, 1);
  long double value = 0;
  return (IsHexSize(s) ? ReadHexSize(s, value) : ReadDecimalSize(s, value)) && value < 1048576;
}

std::string QemuImgCommand(const std::string& disk, const std::string& size) {
  return ToolCommand(RootDir + InFolder(Qemu1Folder, QemuImgProgramName)) + " create -f vmdk " + HddCommandPath(disk) +
         " " + size;
}

std::string ManagerDiskPiece(const std::string& disk) {
  return disk == GlobalDiskName ? "" : " -hda " + HddCommandPath(disk);
}

bool CreateHdd(const std::string& disk) {
  const std::string size = ReadHddSize();
  if (size == "0") return false;
  if (IsTooSmallHddSize(size)) return RefuseHddSize(disk, size);
  bool oldAside = false;
  if (HasOldHdd(disk) && !ClearOldHdd(disk, oldAside)) return false;
  ShowTitle("VIRTUAL HDD");
  WriteLn();
  WriteLn(" Creating new HDD, please wait.");
  WriteLn(" DO NOT CLOSE THIS WINDOW!");
  WriteLn();
  WriteLn(" Creating " + size + " HDD");
  Write(" ");
  // qemu-img would write where a link that stayed points.
  const bool endedWell = !IsLinkAt(HddFilePath(disk)) && RunQemuImg(disk, size, oldAside);
  WriteLn();
  return HddWasCreated(disk, oldAside, endedWell) && AskForPartitions(disk);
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
  const std::string index = CatalogueIndexPath(RootDir, DbDir);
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
  if (!IsImageFileName(filename)) {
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
