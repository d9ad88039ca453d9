// Routines not built yet: each returns at once, so the main menu shows again.
#include "main/menus_pending.h"

void OptionsMenu() {}
void HelpMenu() {}
