/*
 * Boots the global virtual disk in QEMU through a fixed sequence: it puts back a disk that was
 * left aside, offers to create a missing one, asks for RAM, shows the host and QEMU build, checks
 * the RAM against free memory, and then runs QEMU and waits. Each step clears the screen and
 * redraws the banner. A refusal or a cancel at any step returns without running QEMU.
 */
#include "main/bootdisk.h"

#include "common/paths.h"
#include "main/catalogue_types.h"
#include "main/disks.h"
#include "main/screens.h"
#include "main/settings.h"
#include "platform/console.h"
#include "platform/filesystem.h"

namespace {

const char* const kBootName = "Boot from HDD";

// False unless the disk was created and taken through the partition manager.
bool OfferToCreate() {
  ClearScreen();
  ShowOsBanner(kBootName, "");
  WriteLn();
  WriteLn(" Your HDD not exists");
  WriteLn(" Do you want to create it?");
  WriteLn();
  return ReadYesNo() == 1 && CreateHdd(GlobalDiskName);
}

}  // namespace

std::string BootHddCommandLine(const TQemuVariant& variant, int32_t ram) {
  return BaseCommandLine(variant) + "-m " + std::to_string(ram) + " -hdb " +
         HddCommandPath(GlobalDiskName) + " -boot once=c";
}

void BootVirtualHdd() {
  // This comes first so that a disk that was set aside counts as present and is never offered for
  // creation.
  const bool back = PutBackSetAsideHdd(GlobalDiskName);
  if (!FileExists(HddFilePath(GlobalDiskName)) && !OfferToCreate()) return;
  // Checked again after the offer, so that only a disk that is actually on disk goes on to boot.
  if (!FileExists(HddFilePath(GlobalDiskName))) return;
  ClearScreen();
  ShowOsBanner(kBootName, "");
  const int32_t ram = SelectRam();
  if (ram == kNoValue) return;
  ClearScreen();
  ShowOsBanner(kBootName, "");
  if (back) WriteLn(PutBackLine(GlobalDiskName));
  const TQemuVariant variant = ShowHostAndQemu();
  // The RAM check is skipped when DisableRamCheck is set, so any size goes through to QEMU.
  if (!DisableRamCheck && !CheckRam(ram, SummedFreeMemoryMb)) return;
  WriteLn();
  WriteLn(" Booting from HDD...");
  WriteLn(" do NOT close this window ");
  WriteLn();
  RunQemuAndWait(BootHddCommandLine(variant, ram), variant.ErrorFile);
}
