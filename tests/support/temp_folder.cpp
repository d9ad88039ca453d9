/*
 * Creates a uniquely named folder under the system's temporary folder, trying up to 100 random
 * names, and deletes it recursively on destruction. The other members resolve relative paths under
 * it and hand them to the file_text helpers.
 */
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <random>
#include <stdexcept>

#include "tests/support/file_text.h"

namespace fs = std::filesystem;

TTempFolder::TTempFolder(const std::string& prefix) {
  std::random_device rd;
  for (int tries = 0; tries < 100; ++tries) {
    const fs::path p = fs::temp_directory_path() /
                       (prefix + "-" + std::to_string(rd()) + std::to_string(rd()));
    // create_directory returns false when the name already exists, so a clash just tries another
    // name.
    if (fs::create_directory(p)) {
      dir_ = p.string() + static_cast<char>(fs::path::preferred_separator);
      return;
    }
  }
  throw std::runtime_error("no temporary folder");
}

TTempFolder::~TTempFolder() {
  std::error_code ec;
  // Errors go into ec, which stops the walk instead of throwing; remove_all then runs anyway.
  for (auto it = fs::recursive_directory_iterator(dir_, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(dir_, ec);
}

void TTempFolder::Write(const std::string& relative, const std::string& text) const {
  WriteFileText(Path(relative), text);
}

void TTempFolder::Script(const std::string& relative, const std::string& body) const {
  Write(relative, "#!/bin/sh\n" + body + "\n");
  // Mode 0755: the owner may write, and everyone may read and run the script.
  fs::permissions(Path(relative),
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec);
}

std::string TTempFolder::Read(const std::string& relative) const {
  return ReadFileText(Path(relative));
}

std::vector<std::string> TTempFolder::Lines(const std::string& relative) const {
  return ReadFileLines(Path(relative));
}

bool TTempFolder::Exists(const std::string& relative) const { return fs::exists(Path(relative)); }

void TTempFolder::MakeDir(const std::string& relative) const {
  fs::create_directories(Path(relative));
}
