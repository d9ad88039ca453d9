#pragma once
// The folder the running program is in: Vantorel's root, the updater's own
// folder.

#include <string>

// The folder of the program's own file, with its trailing separator. Ends
// the program with a line that says why and what to do when its path
// cannot be read or names no folder the programs' calls reach, before
// anything is deleted, created or entered.
std::string OwnFolder();
