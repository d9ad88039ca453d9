#pragma once
// Support for tests that run the built programs in a temporary
// installation root, feeding their standard input and reading their output.

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

// A temporary installation root.
class TTempRoot : public TTempFolder {
 public:
  // Copies a built program into the root (a copy, as its folder is its root).
  void Install(const std::string& builtProgram, const std::string& relative) const;
  void InstallVantorel() const;
  void InstallUpdater() const;
};

struct TProgramResult {
  int ExitCode = -1;   // -1: killed after the time limit
  std::string Output;  // standard output and error together
};

// Runs the program with the given input (then end of input), in the folder
// workDir, ending it after timeoutSeconds.
TProgramResult RunWithInput(const std::string& program, const std::vector<std::string>& args,
                           const std::string& workDir, const std::string& input,
                           int timeoutSeconds = 30);

// Lines of a text, without their line ends.
std::vector<std::string> SplitLines(const std::string& text);
// How often needle occurs in text.
int CountOf(const std::string& text, const std::string& needle);
