/*
 * Checks the Wget and md5 command lines and the download folder, all built from RootDir and
 * ImagesDir, which TSettingsGuard sets back after each test. A root with a blank quotes only the
 * program path. An images folder or file name with a blank quotes just that argument, and the md5
 * sum stays glued to -c without quotes.
 */
#include <gtest/gtest.h>

#include "main/download.h"
#include "main/settings.h"
#include "tests/support/settings_guard.h"

namespace {

TEST(DownloadCommands, WgetWithAndWithoutResumeAndTheCheck) {
  TSettingsGuard settings;
  RootDir = "D:\\Tools\\";
  ImagesDir = "images";
  EXPECT_EQ(WgetCommand("http://127.0.0.1:8000/demo.img", false),
            "D:\\Tools\\wget\\wget -P images\\temp\\ http://127.0.0.1:8000/demo.img");
  EXPECT_EQ(WgetCommand("http://127.0.0.1:8000/demo.img", true),
            "D:\\Tools\\wget\\wget -c -P images\\temp\\ http://127.0.0.1:8000/demo.img");
  // The image is checked where Wget saved it.
  EXPECT_EQ(Md5Command("0123abcd", "demo.img"),
            "D:\\Tools\\md5sum\\md5.exe -c0123abcd images\\temp\\demo.img");
  // Unlike Wget's -P argument, the folder here has no closing backslash, and the root is joined in
  // front of it.
  EXPECT_EQ(ImagesTempDir(), "D:\\Tools\\images\\temp");

  RootDir = "C:\\My Tools\\";
  ImagesDir = "img";
  EXPECT_EQ(WgetCommand("http://h/x.iso", true),
            "\"C:\\My Tools\\wget\\wget\" -c -P img\\temp\\ http://h/x.iso");
  EXPECT_EQ(Md5Command("ff", "x.iso"), "\"C:\\My Tools\\md5sum\\md5.exe\" -cff img\\temp\\x.iso");
}

TEST(DownloadCommands, BlanksInTheFolderOrTheFileAreQuoted) {
  TSettingsGuard settings;
  RootDir = "D:\\Tools\\";
  // Setting only the images folder with a blank shows that the program path stays unquoted while
  // the folder argument alone gets quotes.
  ImagesDir = "my images";
  // The folder's closing backslash is doubled, or it would escape the quote.
  EXPECT_EQ(WgetCommand("http://h/x.iso", false),
            "D:\\Tools\\wget\\wget -P \"my images\\temp\\\\\" http://h/x.iso");
  EXPECT_EQ(Md5Command("ff", "x.iso"),
            "D:\\Tools\\md5sum\\md5.exe -cff \"my images\\temp\\x.iso\"");
  ImagesDir = "images";
  EXPECT_EQ(Md5Command("ff", "my os.iso"),
            "D:\\Tools\\md5sum\\md5.exe -cff \"images\\temp\\my os.iso\"");
}

}  // namespace
