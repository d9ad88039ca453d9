/*
 * Pure pieces of a run: the build row for QemuChoice and the host width, the per-image disk name,
 * free-memory figures and RAM bounds, and the command line assembled from them with the RootDir
 * and ImagesDir settings.
 */
#include "main/run_line.h"

#include "common/paths.h"
#include "common/quoting.h"
#include "main/disks.h"
#include "main/settings.h"

namespace {
// Ends in a blank and is followed directly by run.Other, so an empty Other leaves two blanks
// before -m.
const char* const kSoundAndClock = "-soundhw ac97 -localtime ";
}

int32_t EffectiveQemuChoice(int32_t choice) { return choice < 0 || choice > 3 ? 0 : choice; }

bool UsesKqemu(int32_t choice, bool host64) {
  return EffectiveQemuChoice(choice) <= 1 && !host64;
}

TQemuVariant QemuVariantFor(int32_t choice, bool host64) {
  choice = EffectiveQemuChoice(choice);
  TQemuVariant v;
  if (choice == 3) {
    v.Program = InFolder(Qemu2Folder, QemuProgramName);
    v.Options = std::string("-L .\\") + Qemu2Folder + " " + kSoundAndClock;
    v.Version = Qemu2Version;
    v.ErrorFile = RootDir + InFolder(Qemu2Folder, QemuErrorFileName);
    return v;
  }
  v.Program = InFolder(Qemu1Folder, QemuProgramName);
  v.Kqemu = UsesKqemu(choice, host64);
  v.Options = std::string("-L .\\") + Qemu1Folder + " " + (v.Kqemu ? "-kernel-kqemu " : "") + kSoundAndClock;
  v.Version = Qemu1Version;
  v.ErrorFile = RootDir + InFolder(Qemu1Folder, QemuErrorFileName);
  return v;
}

std::string BaseCommandLine(const TQemuVariant& variant) {
  return ToolCommand(RootDir + variant.Program) + " " + variant.Options;
}

std::string PerOsDisk(const std::string& filename) {
  // Drops the last three characters: "x.vmdk" gives "hdd-x.vimg"; three characters or fewer leave
  // only "hdd-img".
  const std::string stem = filename.size() > 3 ? filename.substr(0, filename.size() - 3) : "";
  return "hdd-" + stem + "img";
}

int64_t FreeMemoryMb(uint64_t availPhys, uint64_t availVirtual) {
  // Each value is cast to signed before its own division, so 1.5 MB of each gives 1 + 1 = 2, and a
  // value above the signed range turns negative.
  return static_cast<int64_t>(availPhys) / 1024 / 1024 +
         static_cast<int64_t>(availVirtual) / 1024 / 1024;
}

int64_t SummedFreeMemoryMb(uint64_t availPhys, uint64_t availVirtual) {
  return (static_cast<int64_t>(availPhys) + static_cast<int64_t>(availVirtual)) / 1024 / 1024;
}

bool RamCheckPasses(int32_t ram, int64_t freeMb) {
  // Both bounds are inclusive: 10 and 2047 pass, 9 and 2048 fail, as does any size above freeMb.
  return ram >= 10 && ram <= 2047 && static_cast<int64_t>(ram) <= freeMb;
}

bool MediaOptions(const std::string& ostype, std::string& media, std::string& boot) {
  if (ostype == "cdrom") {
    media = " -cdrom ";
    boot = " -boot once=d";
  } else if (ostype == "hdd") {
    media = " -hda ";
    boot = " -boot once=c";
  } else if (ostype == "fdd") {
    media = " -fda ";
    boot = " -boot once=a";
  } else {
    return false;
  }
  return true;
}

bool QemuCommandLine(const TQemuRun& run, std::string& line) {
  std::string media, boot;
  // line is written only after the ostype is known, so a refusal leaves it as it was.
  if (!MediaOptions(run.OsType, media, boot)) return false;
  line = BaseCommandLine(run.Variant) + run.Other + " " + "-m " + std::to_string(run.Ram) +
         " -vga " + run.Vga;
  // Each path is one argument, however the folder and file are named.
  const std::string image = QuotedArgument(ImagesDir + "\\\\" + run.Filename);
  // media and boot both start with a blank, so an empty PerOsPiece gives two blanks before -boot
  // here, or before the media option below.
  if (run.GlobalDisk) {
    line += media + image + " -hdb " + HddCommandPath(GlobalDiskName) + " " +
            run.PerOsPiece + boot;
  } else {
    line += " " + run.PerOsPiece + media + image + boot;
  }
  return true;
}
