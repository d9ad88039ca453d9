#pragma once
// The child program that the tests of the process and shell routines start
// (testchild_main.cpp), and waiting for what a started program leaves.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/filesystem.h"

inline std::string ExeFolder() {
  const std::string exe = ExeName();
  return exe.substr(0, exe.find_last_of("\\/"));
}

// The test child beside the test program, named as a command line names a
// tool: without ".exe".
inline std::string Child() { return ExeFolder() + "\\testchild"; }

inline std::string ChildFile() { return ExeFolder() + "\\testchild.exe"; }

// A program started without waiting writes its record some time later
// (whole: the recorders write a part file and rename it).
inline bool WaitForFile(const std::string& path, int seconds = 30) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

inline bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}
