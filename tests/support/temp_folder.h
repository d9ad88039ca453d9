#pragma once
// A fresh folder under the system's temporary folder for the length of a
// test, removed with everything in it at the end (write bits given back
// first, so read-only leftovers go too); and the working folder for a scope.

#include <filesystem>
#include <string>
#include <vector>

class TTempFolder {
 public:
  explicit TTempFolder(const std::string& prefix = "vantorel-test");
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  // The folder, ending with the host's separator.
  const std::string& Dir() const { return dir_; }
  // The folder as the programs name a folder: without the separator.
  std::string Folder() const { return dir_.substr(0, dir_.size() - 1); }
  std::string Path(const std::string& relative) const { return dir_ + relative; }

  // Writes a file whole, creating its folders.
  void Write(const std::string& relative, const std::string& text) const;
  // A shell script that runs as a program: "#!/bin/sh", the body, a line end.
  void Script(const std::string& relative, const std::string& body) const;
  std::string Read(const std::string& relative) const;
  std::vector<std::string> Lines(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  void MakeDir(const std::string& relative) const;

 private:
  std::string dir_;
};

// The working folder for the length of a scope: the disk routines and the
// updater's tools take their paths relative to it.
class TScopedWorkingFolder {
 public:
  explicit TScopedWorkingFolder(const std::string& folder)
      : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~TScopedWorkingFolder() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
  }
  TScopedWorkingFolder(const TScopedWorkingFolder&) = delete;
  TScopedWorkingFolder& operator=(const TScopedWorkingFolder&) = delete;

 private:
  std::filesystem::path old_;
};
