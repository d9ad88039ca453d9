#pragma once
// The update run against the update server: the status request, the
// server's version file, the catalogue archive and the program package.

#include <cstdint>
#include <string>

namespace updater {

// Ends the program, through HandBack or on its own.
void UpdateRun();

// What one run reads from the installation and from the server, handed to
// its steps.
struct TUpdateRun {
  // The key the server's version file must be signed with; empty: none.
  std::string TrustedKey;
  // Why the key file the settings name does not count; empty: it does, or
  // none is named.
  std::string KeyRefusal;
  // The installation's.
  std::string DbDir;
  std::string CurrentVersion;
  std::string DbVersion;
  int32_t CurrentAver = 0;
  int32_t DbAver = 0;
  // The signed server version file's.
  std::string NewVersion;
  std::string NewDbVersion;
  int32_t NewAver = 0;
  int32_t NewDbAver = 0;
  // The SHA-256 digests it names for the program package and the
  // catalogue archive.
  std::string NewProgramDigest;
  std::string NewDbDigest;
  // The sizes it names for them; 0 where it names none.
  int32_t NewProgramSize = 0;
  int32_t NewDbSize = 0;
};

// Reads the server base from the settings file when the file names one.
void ReadUpdateServer();
// Reads the installed program's and catalogue's versions, and the
// settings the run needs, from the files under RootDir.
void ReadInstallation(TUpdateRun& run);
// The status request's command line, with the versions as read.
std::string StatusRequestLine(const TUpdateRun& run);

}  // namespace updater
