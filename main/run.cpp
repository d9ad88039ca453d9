/*
 * Runs a catalogue image under QEMU. RunOs checks the image name, takes the RAM size, puts back
 * set-aside disks, shows the host and the chosen build, checks free memory, then builds the
 * command line with run_line and runs it. ShowHostAndQemu sets the global Host64Bit before
 * ChooseQemuVariant reads it, and kqemu is loaded there when the build needs it. Every return
 * after that point passes through StopKqemu, in CheckRam, RefuseRun or RunQemuAndWait.
 */
#include "main/run.h"
#include "main/run_testing.h"

#include <vector>

#include "common/host64.h"
#include "common/memory_status.h"
#include "common/paths.h"
#include "common/quoting.h"
#include "common/tool_run.h"
#include "main/catalogue_types.h"
#include "main/disks.h"
#include "main/menu.h"
#include "main/safe_names.h"
#include "main/screens.h"
#include "main/settings.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/runerror.h"

bool Host64Bit = false;

namespace {

// The kqemu tools run only for a run that loads kqemu.
void RunKqemuTool(const std::string& what, const std::string& tool) {
  // Asks the same globals as QemuVariantFor, so the loader and unloader run just for builds whose
  // Kqemu flag is set; a missing tool prints [ ERROR ] and the run goes on.
  if (!UsesKqemu(QemuChoice, Host64Bit)) return;
  Write(" " + what + " kqemu ...");
  const std::string path = RootDir + InFolder(KqemuFolder, tool);
  if (FileExists(path)) {
    RunAndWait(ToolCommand(path));
    WriteLn(" [ OK ]");
  } else {
    WriteLn(" [ ERROR ]");
  }
}

std::string PerOsPiece(const std::string& filename) {
  const std::string disk = PerOsDisk(filename);
  // Empty when the image's own disk, e.g. hdd-demo.img for demo.iso, is absent, and the command
  // line then has no -hdd.
  if (!FileExists(RootDir + HddFilePath(disk))) return "";
  return "-hdd " + HddCommandPath(disk);
}

// The run ends on a catalogue field that QEMU cannot be given.
void RefuseRun(const std::string& line) {
  WriteLn();
  WriteLn(line);
  StopKqemu();
  WriteLn();
  Write(" Press <Enter> to continue ");
  WaitForEnter();
}

// Shows the lines of QEMU's error output when the file holds any.
void ReportErrorFile(const std::string& errorFile) {
  // The file is only read, never emptied, so text left by an earlier run is shown again.
  if (errorFile.empty() || FileSizeOf(errorFile) <= 0) return;
  WriteLn(" Qemu .... [ ERROR ]");
  std::string text;
  if (!ReadWholeFile(errorFile, text)) RaiseError("Unable to read file " + errorFile);
  Write("  QEMU ERROR: ");
  // The first line joins the "  QEMU ERROR: " row, as Write ends no row: "a\nb" gives "  QEMU
  // ERROR:   a" then "  b".
  for (const std::string& line : TextLines(text)) WriteLn("  " + line);
  WriteLn();
}

}  // namespace

int32_t SelectRam() {
  // A stored size skips the menu even outside 10 to 2047; CheckRam then refuses it unless the
  // check is off.
  if (QemuRam != 0) return QemuRam;
  WriteLn(" Select RAM for QEMU");
  WriteLn();
  TMenuTable<int32_t> rows;
  for (const int32_t mb : kRamSizesMb) rows.push_back({std::to_string(mb) + "MB", mb});
  rows.push_back({});
  const int32_t* ram = ChooseRow(rows, "Exit", "     ");
  return ram != nullptr ? *ram : kNoValue;
}

bool CheckRam(int32_t ram, int64_t (*freeMb)(uint64_t availPhys, uint64_t availVirtual)) {
  Write(" Ram for qemu: " + std::to_string(ram) + "mb");
  TMemoryStatusEx first{}, second{};
  // Physical memory is taken from the first reading and address space from the second.
  GetMemoryStatus(first);
  GetMemoryStatus(second);
  if (RamCheckPasses(ram, freeMb(first.ullAvailPhys, second.ullAvailVirtual))) {
    WriteLn(" [ OK ]");
    return true;
  }
  WriteLn(" [ ERROR ]");
  // kqemu was loaded when the build was shown, so the failure screen unloads it.
  StopKqemu();
  Write(" Press <Enter> to exit ");
  WaitForEnter();
  return false;
}

TQemuVariant ShowHostAndQemu() {
  Write(" Host OS: ");
  Host64Bit = IsHost64Bit();
  WriteLn(Host64Bit ? "64-bit" : "32-bit");
  Write(" QEMU: ");
  return ChooseQemuVariant();
}

void RunQemuAndWait(const std::string& line, const std::string& errorFile) {
  RunAndWait(line);
  ReportErrorFile(errorFile);
  StopKqemu();
  WriteLn();
  Write(" Press <Enter> to continue ");
  WaitForEnter();
}

TQemuVariant ChooseQemuVariant() {
  TQemuVariant v = QemuVariantFor(QemuChoice, Host64Bit);
  WriteLn(v.Version);
  if (v.Kqemu) StartKqemu();
  return v;
}

void StartKqemu() { RunKqemuTool("Starting", KqemuLoaderName); }
void StopKqemu() { RunKqemuTool("Stopping", KqemuUnloaderName); }

void RunOs(const std::string& name, const std::string& version, const std::string& filename,
           const std::string& ostype, const std::string& vga, const std::string& other) {
  ClearScreen();
  ShowOsBanner(name, version);
  if (!AcceptImageFileName(filename)) return;
  TQemuRun run;
  run.Vga = vga.empty() ? "cirrus" : vga;
  run.Ram = SelectRam();
  // Cancelled before any disk is put back or kqemu is loaded.
  if (run.Ram == kNoValue) return;
  // Both disks go back before the second clear; the results are kept so their lines show under the
  // redrawn banner.
  const bool globalBack = PutBackSetAsideHdd(GlobalDiskName);
  const bool ownBack = PutBackSetAsideHdd(PerOsDisk(filename));
  ClearScreen();
  ShowOsBanner(name, version);
  if (globalBack) WriteLn(PutBackLine(GlobalDiskName));
  if (ownBack) WriteLn(PutBackLine(PerOsDisk(filename)));
  run.Variant = ShowHostAndQemu();
  if (!DisableRamCheck && !CheckRam(run.Ram, FreeMemoryMb)) return;
  WriteLn();
  WriteLn(" " + name + " is now running,");
  WriteLn(" do NOT close this window ");
  run.Other = other;
  run.OsType = ostype;
  run.Filename = filename;
  run.PerOsPiece = PerOsPiece(filename);
  run.GlobalDisk = FileExists(RootDir + HddFilePath(GlobalDiskName));
  std::string line;
  // Refusals come after " is now running," has been shown, and the ostype is checked before the
  // vga.
  if (!QemuCommandLine(run, line)) {
    return RefuseRun(" * ERROR : bad ostype - for CD/DVD image use `cdrom`, for HDD image use "
                     "`hdd` and for FDD image use `fdd`");
  }
  if (!IsPlainWord(run.Vga))
    return RefuseRun(" * ERROR : bad vga - the display card is one word of letters and digits");
  WriteLn();
  RunQemuAndWait(line, run.Variant.ErrorFile);
}
