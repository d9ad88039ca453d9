/*
 * Gives each test a fresh folder under the system temporary directory, named from its suite and
 * test, with db and images folders and an empty db/db.ini, and points RootDir, DbDir and ImagesDir
 * at it. Tests then read and write files by paths relative to that folder. OwnFileTest adds an
 * in-memory console and a catalogue of one category, "Own", whose index file is db/Own.ini.
 */
#pragma once
// A temporary installation root with a catalogue folder for the tests of
// the own-entry writers and screens, on both hosts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "main/settings.h"
#include "tests/support/console_memory.h"

class OwnRoot {
 public:
  OwnRoot() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("vantorel-own-" + std::string(test->test_suite_name()) + "-" + test->name());
    // Clears whatever an earlier run of the same test left, so each test starts from an empty
    // tree.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "db");
    std::filesystem::create_directories(dir_ / "images");
    // The trailing slash lets RootDir + a relative path name a file inside the folder.
    RootDir = dir_.string() + "/";
    DbDir = "db";
    ImagesDir = "images";
    Write("db/db.ini", "");
  }
  // Owner write goes back on every entry first, so entries made read-only by SetReadOnly can be
  // removed; the error_code overloads keep the destructor from throwing.
  ~OwnRoot() {
    std::error_code ec;
    for (const auto& f : std::filesystem::recursive_directory_iterator(dir_, ec))
      SetPathReadOnly(f.path(), false);
    std::filesystem::remove_all(dir_, ec);
  }
  OwnRoot(const OwnRoot&) = delete;
  OwnRoot& operator=(const OwnRoot&) = delete;

  std::string Path(const std::string& relative) const { return (dir_ / relative).string(); }
  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(dir_ / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Exists(const std::string& relative) const {
    return std::filesystem::exists(dir_ / relative);
  }
  // Read-only as the host knows it: no owner write bit, or the attribute.
  void SetReadOnly(const std::string& relative, bool on) const {
    SetPathReadOnly(dir_ / relative, on);
  }

 private:
  static void SetPathReadOnly(const std::filesystem::path& p, bool on) {
    std::error_code ec;
    std::filesystem::permissions(p, std::filesystem::perms::owner_write,
                                 on ? std::filesystem::perm_options::remove
                                    : std::filesystem::perm_options::add,
                                 ec);
  }

  std::filesystem::path dir_;
};

// The root and an in-memory console; the catalogue index names "Own".
class OwnFileTest : public ::testing::Test {
 protected:
  // scope_ is declared after console_, so console_ is already built when scope_ takes it. Entry 0
  // of Categories stays empty, so "Own" sits at index 1, the one category CategoryCount counts.
  OwnFileTest() : scope_(console_) {
    CategoryCount = 1;
    Categories = {"", "Own"};
  }
  void WriteOwn(const std::string& text) { root_.Write("db/Own.ini", text); }
  std::string Own() const { return root_.Read("db/Own.ini"); }

  OwnRoot root_;
  TMemoryConsole console_;
  TScopedMemoryConsole scope_;
};
