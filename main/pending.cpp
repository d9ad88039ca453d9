// Routines not built yet: each returns at once, so the main menu shows again.
#include "main/menus_pending.h"
#include "main/startup.h"

void StartupChecks() {}

void BootVirtualHdd() {}
void OptionsMenu() {}
void HelpMenu() {}
