// Routines not built yet: each returns at once, so the main menu shows again.
#include "main/download.h"
#include "main/menus_pending.h"
#include "main/run.h"

void RunOs(const std::string&, const std::string&, const std::string&, const std::string&,
           const std::string&, const std::string&) {}

bool DownloadImage(const std::string&, const std::string&, const std::string&,
                   const std::string&, const std::string&) {
  return false;
}

void BootVirtualHdd() {}
void OptionsMenu() {}
void HelpMenu() {}
