// Routines not built yet: each returns at once, so the menu that called it
// shows again.
#include "main/menus_pending.h"

void DatabaseSetupMenu() {}
