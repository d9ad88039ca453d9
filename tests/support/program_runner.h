#pragma once
// Support for tests that run the built programs in a temporary
// installation root, feeding their standard input and reading their output.

#include <string>
#include <vector>

// A fresh folder under /tmp, removed with everything in it at the end.
class TempRoot {
 public:
  TempRoot();
  ~TempRoot();
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;

  // The root, ending with "/".
  const std::string& Dir() const { return dir_; }
  std::string Path(const std::string& relative) const { return dir_ + relative; }
  // Writes a file, creating its folders.
  void Write(const std::string& relative, const std::string& contents) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  void MakeDir(const std::string& relative) const;
  // Copies a built program into the root (a copy, as its folder is its root).
  void Install(const std::string& builtProgram, const std::string& relative) const;
  void InstallVantorel() const;
  void InstallUpdater() const;

 private:
  std::string dir_;
};

struct ProgramResult {
  int exitCode = -1;     // -1: killed after the time limit
  std::string output;    // standard output and error together
};

// Runs the program with the given input (then end of input), in the folder
// workDir, ending it after timeoutSeconds.
ProgramResult RunWithInput(const std::string& program, const std::vector<std::string>& args,
                           const std::string& workDir, const std::string& input,
                           int timeoutSeconds = 30);

// Lines of a text, without their line ends.
std::vector<std::string> SplitLines(const std::string& text);
// How often needle occurs in text.
int CountOf(const std::string& text, const std::string& needle);
