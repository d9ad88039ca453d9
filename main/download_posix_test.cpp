// The download screen with recording stand-ins for Wget and the md5 tool.
#include <gtest/gtest.h>

#include <filesystem>

#include "main/download.h"
#include "main/settings.h"
#include "tests/support/console_memory.h"
#include "tests/support/standin_root.h"

namespace {

// Shell scripts stand in at the tools' paths, and their exit codes come from answer files that a
// test rewrites to steer DownloadImage.
class DownloadTest : public ::testing::Test {
 protected:
  DownloadTest() : console_(200, 400), scope_(console_) {
    // DisableMd5Check is a global that one test switches on, so each test starts with it off.
    DisableMd5Check = false;
    // Wget's stand-in saves "data" under the name the address ends with, in
    // the -P folder taken under the root, and ends with the code in
    // wget-answer; the md5 stand-in records what lies where when it runs and
    // answers with the code in md5-answer.
    root_.Script("wget/wget.exe",
                 "printf '%s\\n' \"$@\" > '" + root_.Dir() + "wget-args.txt'\n"
                 "shift $(($# - 2)); name=$(printf %s \"${2##*/}\" | sed 's/%20/ /g')\n"
                 "printf data >> '" + root_.Dir() + "'\"$1$name\"\n"
                 "exit $(cat '" + root_.Dir() + "wget-answer')");
    root_.Script("md5sum/md5.exe",
                 "cd '" + root_.Dir() + "'\nprintf '%s\\n' \"$@\" > md5-args.txt\n"
                 "ls images images/temp > md5-saw.txt 2>&1\nexit $(cat md5-answer)");
    // Both tools succeed unless a test writes another code.
    Answer(0);
    WgetAnswer(0);
  }
  void Answer(int code) { root_.Write("md5-answer", std::to_string(code)); }
  void WgetAnswer(int code) { root_.Write("wget-answer", std::to_string(code)); }
  // With no sum given the check is skipped, and the default file name matches the last part of the
  // addresses the tests use.
  TDownloadResult Download(const std::string& address, const std::string& md5 = "",
                           const std::string& filename = "demo.img") {
    return DownloadImage("Demo", "1.0", address, filename, md5);
  }
  std::vector<std::string> Rows() const { return console_.Rows(); }

  TStandInRoot root_;
  TMemoryConsole console_;
  TScopedMemoryConsole scope_;
};

// The check line gets its five dots from "Checking file ...", then one dot before the md5 run and
// one after it. The blank row before it comes from a WriteLn.
TEST_F(DownloadTest, ScreenDownloadMoveAndPassingCheck) {
  EXPECT_EQ(TDownloadResult::Ready, Download("http://127.0.0.1:1/demo.img", "abc"));
  auto rows = Rows();
  const std::vector<std::string> head = {
      "",
      " +----------------------------------------+",
      " |                Demo 1.0                |",
      " +----------------------------------------+",
      "",
      " Do not close this window!",
      " Press CTRL + C to stop downloading image",
      "",
      " Downloading Demo 1.0",
      "",
      "",
      "Checking file ..... [ OK ]",
  };
  // Only the rows up to the check line are compared, since resize drops the rest.
  rows.resize(head.size());
  EXPECT_EQ(rows, head);
  EXPECT_EQ(root_.Lines("wget-args.txt"),
            (std::vector<std::string>{"-P", "images/temp/", "http://127.0.0.1:1/demo.img"}));
  EXPECT_EQ(root_.Lines("md5-args.txt"),
            (std::vector<std::string>{"-cabc", "images/temp/demo.img"}));
  // Checked where Wget left it, moved only after the check.
  EXPECT_EQ(root_.Lines("md5-saw.txt"),
            (std::vector<std::string>{"images:", "hdd", "temp", "", "images/temp:", "demo.img"}));
  EXPECT_EQ(root_.Read("images/demo.img"), "data");
  EXPECT_FALSE(root_.Exists("images/temp/demo.img"));
}

TEST_F(DownloadTest, FailedWgetLeavesThePartialFileForResuming) {
  WgetAnswer(4);
  EXPECT_EQ(TDownloadResult::Failed, Download("http://h/demo.img", "abc"));
  EXPECT_EQ(root_.Read("images/temp/demo.img"), "data");
  EXPECT_FALSE(root_.Exists("images/demo.img"));
  EXPECT_FALSE(root_.Exists("md5-args.txt"));
  EXPECT_EQ(console_.Text().find("Checking file"), std::string::npos);

  WgetAnswer(0);
  EXPECT_EQ(TDownloadResult::Ready, Download("http://h/demo.img", "abc"));
  EXPECT_EQ(root_.Lines("wget-args.txt"),
            (std::vector<std::string>{"-c", "-P", "images/temp/", "http://h/demo.img"}));
  EXPECT_EQ(root_.Read("images/demo.img"), "datadata");
}

TEST_F(DownloadTest, FolderAndFileNamesWithBlanksAreOneArgumentEach) {
  ImagesDir = "my images";
  std::filesystem::create_directories(root_.Dir() + "my images");
  EXPECT_EQ(TDownloadResult::Ready, Download("http://h/my%20os.img", "abc", "my os.img"));
  EXPECT_EQ(root_.Lines("wget-args.txt"),
            (std::vector<std::string>{"-P", "my images/temp/", "http://h/my%20os.img"}));
  EXPECT_EQ(root_.Lines("md5-args.txt"),
            (std::vector<std::string>{"-cabc", "my images/temp/my os.img"}));
  EXPECT_EQ(root_.Read("my images/my os.img"), "data");
}

// The existing partial file "part" brings in -c, and the append makes "partdata".
TEST_F(DownloadTest, APartialFileIsResumed) {
  root_.Write("images/temp/demo.img", "part");
  EXPECT_EQ(TDownloadResult::Ready, Download("http://h/demo.img"));
  EXPECT_EQ(root_.Lines("wget-args.txt"),
            (std::vector<std::string>{"-c", "-P", "images/temp/", "http://h/demo.img"}));
  EXPECT_EQ(root_.Read("images/demo.img"), "partdata");
}

// Each refused link shows its line and waits for the queued Enter. Wget never runs and the temp
// folder is never made, so the link checks come before CreateDir.
TEST_F(DownloadTest, MissingOrUnusableLink) {
  const struct {
    const char* address;
    const char* line;
  } cases[] = {
      {"", " * ERROR missing download link"},
      {"ERROR", " * ERROR missing download link"},
      {"http://h/a b.img", " * ERROR bad download link: http://h/a b.img"},
      {"-O/tmp/x", " * ERROR bad download link: -O/tmp/x"},
      {"http://h/\"x", " * ERROR bad download link: http://h/\"x"},
  };
  for (const auto& c : cases) {
    const char* address = c.address;
    console_.AddInput("");
    EXPECT_EQ(TDownloadResult::Failed, Download(address)) << address;
    EXPECT_TRUE(HasRun(Rows(), {" Downloading Demo 1.0", "", c.line, "", " Press < ENTER >"}))
        << address;
    EXPECT_FALSE(root_.Exists("wget-args.txt"));
    EXPECT_FALSE(root_.Exists("images/temp"));
    EXPECT_EQ(console_.InputLeft(), 0u);
  }
  // Lower case is an address like any other.
  EXPECT_EQ(TDownloadResult::Failed, Download("error"));
  EXPECT_TRUE(root_.Exists("wget-args.txt"));
}

// The first call saves other.img, so demo.img is missing. The second finds demo.img already in
// images and fails before the check, leaving the old file and the new download in place.
TEST_F(DownloadTest, NothingArrivedOrTheImageIsAlreadyThere) {
  EXPECT_EQ(TDownloadResult::Failed, Download("http://h/other.img"));
  EXPECT_TRUE(root_.Exists("images/temp/other.img"));
  root_.Write("images/demo.img", "old");
  EXPECT_EQ(TDownloadResult::Failed, Download("http://h/demo.img", "abc"));
  EXPECT_EQ(root_.Read("images/demo.img"), "old");
  EXPECT_TRUE(root_.Exists("images/temp/demo.img"));
  EXPECT_FALSE(root_.Exists("md5-args.txt"));
}

TEST_F(DownloadTest, CheckSkippedWithoutSumOrWhenSwitchedOff) {
  EXPECT_EQ(TDownloadResult::Ready, Download("http://h/demo.img", ""));
  std::filesystem::remove(root_.Dir() + "images/demo.img");
  DisableMd5Check = true;
  EXPECT_EQ(TDownloadResult::Ready, Download("http://h/demo.img", "abc"));
  DisableMd5Check = false;
  EXPECT_EQ(console_.Text().find("Checking file"), std::string::npos);
  EXPECT_FALSE(root_.Exists("md5-args.txt"));
}

TEST_F(DownloadTest, FailedCheckDialogue) {
  // 1 moves the image in unchecked, 2 deletes it, 0 leaves it in the
  // download folder for the next download to resume and check.
  const struct {
    const char* answer;
    TDownloadResult result;
    bool inImages;
    bool inTemp;
  } cases[] = {{"1", TDownloadResult::Ready, true, false},
               {"2", TDownloadResult::Failed, false, false},
               {"0", TDownloadResult::Left, false, true}};
  for (const auto& c : cases) {
    std::filesystem::remove(root_.Dir() + "images/demo.img");
    std::filesystem::remove(root_.Dir() + "images/temp/demo.img");
    Answer(1);
    console_.AddInput({"3", c.answer});
    EXPECT_EQ(Download("http://h/demo.img", "abc"), c.result) << c.answer;
    EXPECT_EQ(root_.Exists("images/demo.img"), c.inImages) << c.answer;
    EXPECT_EQ(root_.Exists("images/temp/demo.img"), c.inTemp) << c.answer;
    EXPECT_TRUE(HasRun(Rows(), {"Checking file ..... [ ERROR ]", "",
                                "File check failed. What do you want to do?", "",
                                "  1) Continue anyway", "  2) Delete downloaded image"}));
    EXPECT_TRUE(HasLine(Rows(), " [Err] Wrong choice"));
    EXPECT_EQ(console_.InputLeft(), 0u);
  }
}

// A name with folder parts is refused before the link check, so no Wget run and no temp folder.
TEST_F(DownloadTest, ImageNameWithAFolderIsRefused) {
  console_.AddInput("");
  EXPECT_EQ(TDownloadResult::Failed, Download("http://h/x", "", "..\\..\\x"));
  EXPECT_TRUE(HasRun(Rows(), {" * ERROR bad image file name: ..\\..\\x", "",
                              " Operation was not succesful", " Press <ENTER>"}));
  EXPECT_FALSE(root_.Exists("wget-args.txt"));
  EXPECT_FALSE(root_.Exists("images/temp"));
}

// With an empty version the banner centres the name alone. Its 17 characters plus 11 blanks before
// and 12 after fill the 40 columns, the odd blank going to the right.
TEST_F(DownloadTest, EmptyVersion) {
  EXPECT_EQ(DownloadImage("Partition manager", "", "http://h/pm.iso", "pm.iso", ""),
            TDownloadResult::Ready);
  EXPECT_TRUE(HasRun(Rows(), {" |" + std::string(11, ' ') + "Partition manager" + std::string(12, ' ') + "|",
                              " +----------------------------------------+", "",
                              " Do not close this window!"}));
  EXPECT_TRUE(HasLine(Rows(), " Downloading Partition manager"));
}

}  // namespace
