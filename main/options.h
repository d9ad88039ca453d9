#pragma once
// The options menu and the QEMU settings menus, which store the QEMU build
// and the memory size for QEMU in the settings file.
//
// Every sub-menu of the options menu returns to it, and the options menu
// shows itself again: a loop, so that going in and out of sub-menus does not
// pile up calls. Its "0) Exit" returns to the main menu from any depth.

void OptionsMenu();
