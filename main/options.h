#pragma once
// The options menu and the QEMU settings menus, which store the QEMU build
// and the memory size for QEMU in the settings file.
//
// Every sub-menu of the options menu returns to it, and the options menu
// shows itself again: a loop, so that going in and out of sub-menus does not
// pile up calls. Its "0) Exit" returns to the main menu from any depth.

void OptionsMenu();
void ShowOptionsTitle();
void QemuSettingsMenu();
// Writes [options] qemu, which takes effect at the next start.
void SelectQemuMenu();
// Sets QemuRam and writes [qemu] ram, also on "0" with the value in use.
void RamSettingsMenu();
