#pragma once
// Menus reached from the main menu whose screens are not built yet.

void OptionsMenu();
void HelpMenu();
