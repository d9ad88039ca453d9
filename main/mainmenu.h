#pragma once
// The main block, the main menu and the catalogue pages.

#include <string>

extern bool ExitRequested;

void VantorelMain();
void MainMenu();
void ShowOldVersions(int cat, int count, int offset);
void OpenOs(int cat, int index, bool old);
