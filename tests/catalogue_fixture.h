#pragma once
// Catalogue files for program tests.

#include <string>
#include <vector>

#include "tests/support/program_runner.h"

// A catalogue index naming the given categories.
inline std::string CatalogueIndex(const std::vector<std::string>& names,
                                  const std::string& version = "2026.1") {
  std::string s = "[version]\nversion=" + version + "\n[categories]\ncount=" +
                  std::to_string(names.size()) + "\n";
  for (size_t i = 0; i < names.size(); ++i) s += std::to_string(i + 1) + "=" + names[i] + "\n";
  return s;
}

// A category of `count` entries "OS<i> <i>.0"; older versions "Old<j> 0.<j>"
// when oldCount is not -99 (then old_count is left out).
inline std::string CategoryWith(int count, int oldCount) {
  std::string s = "[main]\ncount=" + std::to_string(count) + "\n";
  if (oldCount != -99) s += "old_count=" + std::to_string(oldCount) + "\n";
  for (int i = 1; i <= count; ++i)
    s += "[" + std::to_string(i) + "]\nname=OS" + std::to_string(i) + "\nversion=" +
         std::to_string(i) + ".0\nfilename=os" + std::to_string(i) +
         ".iso\nostype=cdrom\ndownload=ERROR\n";
  for (int j = 1; j <= oldCount; ++j)
    s += "[old" + std::to_string(j) + "]\nname=Old" + std::to_string(j) + "\nversion=0." +
         std::to_string(j) + "\nfilename=old" + std::to_string(j) + ".iso\nostype=cdrom\n";
  return s;
}

// The screens of a plain-text run, split where the logo's first line stands;
// the text before the first logo is element 0.
inline std::vector<std::string> ScreensOf(const std::string& output) {
  const std::string logo = "__   __             _                   _\n";
  std::vector<std::string> screens;
  size_t start = 0;
  for (size_t p = output.find(logo); p != std::string::npos; p = output.find(logo, p + 1)) {
    screens.push_back(output.substr(start, p - start));
    start = p;
  }
  screens.push_back(output.substr(start));
  return screens;
}
