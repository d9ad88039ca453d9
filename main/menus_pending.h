#pragma once
// Menus whose screens are not built yet.

// Reached from the options menu, which shows itself again when they return.
void DatabaseSetupMenu();
