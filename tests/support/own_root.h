#pragma once
// A temporary installation root with a catalogue folder for the tests of
// the own-entry writers and screens, on both hosts. RootDir, DbDir and
// ImagesDir name it while it lives; every settings global is put back at
// its end.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "main/settings.h"
#include "tests/support/console_memory.h"
#include "tests/support/settings_guard.h"
#include "tests/support/temp_folder.h"

class TOwnRoot : public TTempFolder {
 public:
  TOwnRoot() : TTempFolder("vantorel-own") {
    MakeDir("db");
    MakeDir("images");
    RootDir = Dir();
    DbDir = "db";
    ImagesDir = "images";
    Write("db/db.ini", "");
  }

  // Read-only as the host knows it: no owner write bit, or the attribute.
  void SetReadOnly(const std::string& relative, bool on) const {
    std::error_code ec;
    std::filesystem::permissions(Path(relative), std::filesystem::perms::owner_write,
                                 on ? std::filesystem::perm_options::remove
                                    : std::filesystem::perm_options::add,
                                 ec);
  }

 private:
  TSettingsGuard settings_;
};

// The root and an in-memory console; the catalogue index names "Own".
class OwnFileTest : public ::testing::Test {
 protected:
  OwnFileTest() : scope_(console_) {
    CategoryCount = 1;
    Categories = {"", "Own"};
  }
  void WriteOwn(const std::string& text) { root_.Write("db/Own.ini", text); }
  std::string Own() const { return root_.Read("db/Own.ini"); }

  TOwnRoot root_;
  TMemoryConsole console_;
  TScopedMemoryConsole scope_;
};
