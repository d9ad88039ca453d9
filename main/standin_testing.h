#pragma once
// A temporary installation root for screen tests of the routines that run
// tools, with recording stand-ins (shell scripts) in place of the tools.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "main/settings.h"
#include "platform/console_memory.h"

namespace standin {

class TestRoot {
 public:
  TestRoot() {
    char tmpl[] = "/tmp/vantorel-screen-XXXXXX";
    dir_ = std::string(::mkdtemp(tmpl)) + "/";
    RootDir = dir_;
    ImagesDir = "images";
    std::filesystem::create_directories(dir_ + "images/hdd");
  }
  ~TestRoot() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    RootDir.clear();
  }
  TestRoot(const TestRoot&) = delete;
  TestRoot& operator=(const TestRoot&) = delete;

  const std::string& Dir() const { return dir_; }
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path p(dir_ + relative);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // A shell script that runs as the tool; $0's folder is the tool's folder.
  void Script(const std::string& relative, const std::string& body) const {
    Write(relative, "#!/bin/sh\n" + body + "\n");
    ::chmod((dir_ + relative).c_str(), 0755);
  }
  // A tool that writes its arguments, one a line, into record.
  void Recorder(const std::string& relative, const std::string& record,
                const std::string& more = "") const {
    Script(relative, "printf '%s\\n' \"$@\" > '" + dir_ + record + "'\n" + more);
  }
  bool Exists(const std::string& relative) const {
    return std::filesystem::exists(dir_ + relative);
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(dir_ + relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A tool that adds its arguments, one a line, and then an empty line to
  // record at each run.
  void RunRecorder(const std::string& relative, const std::string& record) const {
    Script(relative, "printf '%s\\n' \"$@\" '' >> '" + dir_ + record + "'");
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
  std::vector<std::string> Lines(const std::string& relative) const {
    std::vector<std::string> lines;
    std::istringstream s(Read(relative));
    for (std::string l; std::getline(s, l);) lines.push_back(l);
    return lines;
  }

 private:
  std::string dir_;
};

// The working folder for the length of a scope: the disk routines take
// their paths relative to it.
class ScopedWorkingFolder {
 public:
  explicit ScopedWorkingFolder(const std::string& folder)
      : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~ScopedWorkingFolder() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
  }
  ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
  ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

 private:
  std::filesystem::path old_;
};

// Every screen a console that keeps its screens has shown: the ones each
// clear wiped, then the one it shows now.
inline std::vector<std::string> AllScreens(const MemoryConsole& console) {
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

}  // namespace standin
