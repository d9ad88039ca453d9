#pragma once
// Start-up checks and the start of the updater.

void StartupChecks();
void UpdaterMenu();
