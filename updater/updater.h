#pragma once
// The updater program: its globals, its start, the clean mode and the
// hand-back to Vantorel. The update run is in update_run.h.
//
// Every routine below that "ends the program" does so by returning: the
// main block has nothing after it, and the program's entry point then runs
// what was started through the shell (POSIX) and ends with exit code 0.

#include <string>
#include <vector>

namespace updater {

// The root: the updater's own folder followed by "..\", not normalised.
extern std::string RootDir;
// The run's flags: the main block gives them their start values, the
// update run changes them.
extern bool NothingUpdated;
extern bool PortableEdition;
extern bool ProceedProgramUpdate;

// The program's parameters, its own name not counted.
extern std::vector<std::string> ParamList;

void UpdaterMain();
// Ends the program.
void CleanMode();
// Ends the program.
void HandBack();

}  // namespace updater
