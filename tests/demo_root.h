#pragma once
// An installation root laid out by scripts/make-root.sh in a temporary
// folder, with the demo image served from 127.0.0.1.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/env_guard.h"
#include "tests/support/local_server.h"
#include "tests/support/program_runner.h"

// The build folder: the one that holds root/vantorel.exe.
inline std::string BuildDir() {
  return std::filesystem::path(VANTOREL_EXE).parent_path().parent_path().string();
}

inline std::string DemoImagePath() { return BuildDir() + "/demo/demo.img"; }

// The demo catalogue's entry, field by field, as make-root.sh writes it.
using TEntry = std::map<std::string, std::string>;

class TDemoRoot {
 public:
  TDemoRoot() : server_(BuildDir() + "/demo") {
    LayOut();
    entry_ = {{"name", "Vantorel demo"}, {"version", "1.0"},
              {"download", server_.Url() + "/demo.img"}, {"filename", "demo.img"},
              {"ostype", "fdd"}, {"vga", "std"}, {"md5", DemoSum()},
              {"other", "-device isa-debug-exit,iobase=0xf4,iosize=0x04"}};
  }

  // Runs make-root.sh on the root, as a user does again after a new build.
  void LayOut() const {
    const std::string cmd = "'" + std::string(SOURCE_ROOT) + "/scripts/make-root.sh' '" +
                            BuildDir() + "' '" + root_.Dir() + "' '" + server_.Url() + "'";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("make-root.sh failed");
  }

  const TTempRoot& Root() const { return root_; }
  const TLocalServer& Server() const { return server_; }
  const TEntry& Entry() const { return entry_; }

  // Rewrites the demo category with the entry changed by the given fields.
  void SetEntry(const TEntry& changes) {
    TEntry e = entry_;
    for (const auto& c : changes) e[c.first] = c.second;
    std::string s = "[main]\ncount=1\n[1]\n";
    for (const auto& f : e) s += f.first + "=" + f.second + "\n";
    root_.Write("db/Demo.ini", s);
  }
  void SetOptions(const std::string& ini) { root_.Write("options.ini", ini); }

  TProgramResult Run(const std::string& input, int timeoutSeconds = 60) const {
    return RunWithInput(root_.Path("vantorel.exe"), {}, root_.Dir(), input, timeoutSeconds);
  }

  static std::string DemoSum() {
    const std::string cmd = "md5sum < '" + DemoImagePath() + "'";
    FILE* p = ::popen(cmd.c_str(), "r");
    char buf[64] = {0};
    const size_t n = p ? std::fread(buf, 1, 32, p) : 0;
    if (p) ::pclose(p);
    return std::string(buf, n);
  }

 private:
  TTempRoot root_;
  TLocalServer server_;
  TEntry entry_;
};
