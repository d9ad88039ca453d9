#pragma once
// The updater program: its globals, its start, the clean mode, the update
// run against the update server, and the hand-back to Vantorel.
//
// Every routine below that "ends the program" does so by returning: the
// main block has nothing after it, and the program's entry point then runs
// what was started through the shell (POSIX) and ends with exit code 0.

#include <cstdint>
#include <string>
#include <vector>

namespace updater {

// The root: the updater's own folder followed by "..\", not normalised.
extern std::string RootDir;
extern bool NothingUpdated;
extern bool PortableEdition;
extern bool ProceedProgramUpdate;
extern std::string StatusText;
extern std::string DbDir;
extern std::string ProgramPackage;
extern std::string CurrentVersion;
extern std::string NewVersion;
extern std::string DbVersion;
extern std::string NewDbVersion;
extern std::string Answer;
extern int32_t CurrentAver;
extern int32_t DbAver;
extern int32_t NewAver;
extern int32_t NewDbAver;
// The SHA-256 digests that the signed server version file names for the
// program package and the catalogue archive.
extern std::string NewProgramDigest;
extern std::string NewDbDigest;
// The release's public key (PEM) the build was given; empty without one.
extern std::string BuiltInUpdateKey;
// The key the server's version file must be signed with: the one the
// settings file names, else the built-in one; empty when there is no
// usable key, and then nothing but the status reply is taken.
extern std::string TrustedKey;

// The program's parameters, its own name not counted.
extern std::vector<std::string> ParamList;

void UpdaterMain();
void ShowUpdaterBanner();
// Case-sensitive: -c, --c, -clean, --clean, or --c= / --clean= with anything
// after the "=".
bool HasCleanOption(const std::vector<std::string>& params);
// Ends the program.
void CleanMode();
// Ends the program, through HandBack or on its own.
void UpdateRun();
// Ends the program.
void HandBack();

// Window mode 1 asks for the child's window to be shown.
int RunAndWait(const std::string& commandLine, int windowMode);
// A request to the update server: Wget with options that end it within
// about two minutes whatever the server does, then the given arguments.
std::string ServerRequest(const std::string& arguments);
// The status request's command line, with the values as read.
std::string StatusRequestLine();
std::string QueryValue(const std::string& text);
// Reads the server base from the settings file when the file names one.
void ReadUpdateServer();
// Sets TrustedKey from the settings file's key file or the built-in key.
void ReadTrustedKey();
// The first line of the status file, read no further than that.
void ReadStatus();
// Why the fetched server version file cannot be trusted (its signature is
// fetched here); empty when it is signed with TrustedKey.
std::string VersionFileProblem();
// True when the file's SHA-256 digest is the given one (any case).
bool MatchesDigest(const std::string& path, const std::string& digest);
// Fetches, checks and unpacks a newer catalogue.
void UpdateCatalogue();
// Moves the files of an unpacked catalogue into the catalogue folder, each
// replacing the old one, the index last; false at the first that fails.
bool MoveCatalogueFiles(const std::string& from, const std::string& to);

// The update run's files in "updater\temp" under the root.
std::string TempFile(const std::string& name);
void EraseIfThere(const std::string& path);

}  // namespace updater
