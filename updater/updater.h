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
// The package's SHA-256 digest as the server version file names it.
extern std::string NewProgramDigest;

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

// The updater's own way of running a tool: as Vantorel's RunAndWait, but
// window mode 1 asks for the child's window to be shown (SW_SHOW).
int RunWithWindowMode(const std::string& commandLine, int windowMode);
// The status request's command line, with the values as read.
std::string StatusRequestLine();
std::string QueryValue(const std::string& text);
// Reads the server base from the settings file when the file names one.
void ReadUpdateServer();

}  // namespace updater
