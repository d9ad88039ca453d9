#pragma once
// The menus behind the options menu's "Virtual HDD setup": the global disk
// or the disk of one operating system, and the three actions on it. Each
// returns to the options menu.

void HddSetupMenu();
void GlobalHddMenu();
void OsHddMenu();
