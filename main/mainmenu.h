#pragma once
// The main block, the main menu and the catalogue pages.

extern bool ExitRequested;

void VantorelMain();
