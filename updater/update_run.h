#pragma once
// The update run against the update server: the status request, the
// server's version file, the catalogue archive and the program package.

#include <string>

namespace updater {

// Ends the program, through HandBack or on its own.
void UpdateRun();

// Reads the server base from the settings file when the file names one.
void ReadUpdateServer();
// Reads the installed program's and catalogue's versions, and the
// settings the run needs, from the files under RootDir.
void ReadInstallation();
// The status request's command line, with the versions as read.
std::string StatusRequestLine();
std::string QueryValue(const std::string& text);

}  // namespace updater
