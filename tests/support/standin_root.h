#pragma once
// A temporary installation root for screen tests of the routines that run
// tools, with recording stand-ins (shell scripts) in place of the tools.
// RootDir and ImagesDir name it while it lives; every settings global is
// put back at its end.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "main/settings.h"
#include "tests/support/console_memory.h"
#include "tests/support/settings_guard.h"
#include "tests/support/temp_folder.h"

class TStandInRoot : public TTempFolder {
 public:
  TStandInRoot() : TTempFolder("vantorel-screen") {
    RootDir = Dir();
    ImagesDir = "images";
    MakeDir("images/hdd");
  }

  // A tool that writes its arguments, one a line, into record.
  void Recorder(const std::string& relative, const std::string& record,
                const std::string& more = "") const {
    Script(relative, "printf '%s\\n' \"$@\" > '" + Path(record) + "'\n" + more);
  }
  // A tool that adds its arguments, one a line, and then an empty line to
  // record at each run.
  void RunRecorder(const std::string& relative, const std::string& record) const {
    Script(relative, "printf '%s\\n' \"$@\" '' >> '" + Path(record) + "'");
  }
  // The runs a RunRecorder kept, each as its list of arguments.
  std::vector<std::vector<std::string>> Runs(const std::string& record) const {
    std::vector<std::vector<std::string>> runs(1);
    for (const auto& l : Lines(record)) {
      if (l.empty()) runs.emplace_back();
      else runs.back().push_back(l);
    }
    runs.pop_back();
    return runs;
  }

 private:
  TSettingsGuard settings_;
};

// Every screen a console that keeps its screens has shown: the ones each
// clear wiped, then the one it shows now.
inline std::vector<std::string> AllScreens(const TMemoryConsole& console) {
  std::vector<std::string> screens = console.ClearedScreens();
  screens.push_back(console.Text());
  return screens;
}

// Whether the lines hold these lines one after another.
inline bool HasRun(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
  for (size_t i = 0; i + run.size() <= lines.size(); ++i)
    if (std::equal(run.begin(), run.end(), lines.begin() + static_cast<long>(i))) return true;
  return false;
}

inline bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return HasRun(lines, {line});
}
