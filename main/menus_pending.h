#pragma once
// Menus whose screens are not built yet.

// Reached from the main menu.
void BootVirtualHdd();
// Reached from the options menu, which shows itself again when they return.
void HddSetupMenu();
