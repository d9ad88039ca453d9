#include "platform/cng_win32.h"

#include <gtest/gtest.h>

namespace {

// Only the system folder's libraries are taken: from a folder without them,
// or none, nothing is loaded and no call could jump to nowhere.
TEST(CngTest, LibrariesOutsideTheSystemFolderAreNotLoaded) {
  for (const wchar_t* folder : {L"C:\\vantorel-no-such-folder", L""}) {
    TCng functions{};
    EXPECT_FALSE(LoadCng(folder, functions));
  }
}

}  // namespace
