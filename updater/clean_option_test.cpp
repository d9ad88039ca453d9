/*
 * Checks HasCleanOption against one table of parameter lists, each paired with whether it should
 * choose the clean mode.
 */
#include <gtest/gtest.h>

#include "updater/clean_option.h"

namespace {

TEST(CleanOptionTest, OneTableOfParameters) {
  struct Case {
    std::vector<std::string> params;
    bool clean;
  } cases[] = {
      {{"-c"}, true},
      {{"--c"}, true},
      {{"-clean"}, true},
      {{"--clean"}, true},
      {{"--c="}, true},
      {{"--clean=1"}, true},
      {{"--c=anything"}, true},
      {{"x", "--clean=1"}, true},
      {{"-C", "-c"}, true},
      {{}, false},
      {{""}, false},
      {{"-C"}, false},
      {{"-Clean"}, false},
      {{"--Clean"}, false},
      {{"/c"}, false},
      {{"c"}, false},
      {{"clean"}, false},
      {{"-cx"}, false},
      {{"-c=1"}, false},
      {{"-clean=1"}, false},
      {{"--cl"}, false},
      {{"---c"}, false},
      {{"-"}, false},
      {{"--"}, false},
      {{"--="}, false},
  };
  // One EXPECT per row, so every failing row is reported, not just the first.
  for (const auto& c : cases) {
    std::string shown;
    // Brackets mark each parameter's bounds, so an empty one shows as [] and an empty list as
    // nothing.
    for (const auto& p : c.params) shown += "[" + p + "]";
    EXPECT_EQ(updater::HasCleanOption(c.params), c.clean) << shown;
  }
}

}  // namespace
