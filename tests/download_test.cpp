// Downloads with the real Wget from a server on 127.0.0.1 and the md5 check
// with the real md5 tool, in a root laid out by make-root.sh.
#include <gtest/gtest.h>

#include "tests/catalogue_fixture.h"
#include "tests/demo_root.h"
#include "tests/support/file_text.h"

namespace {

// Main menu, the demo category, its entry, "2) Download"; then the answers.
const std::string kDownloadOnly = "2\n1\n2\n";

class DownloadProgramTest : public ::testing::Test {
 protected:
  // Puts the root's launcher of a tool back as make-root.sh lays it out.
  void RestoreLauncher(const std::string& tool, const std::string& relative) {
    std::filesystem::copy_file(std::string(SOURCE_ROOT) + "/scripts/tools/" + tool,
                               root_.Path(relative),
                               std::filesystem::copy_options::overwrite_existing);
  }

  TDemoRoot demo_;
  const TTempRoot& root_ = demo_.Root();
};

TEST_F(DownloadProgramTest, DownloadsMovesAndChecks) {
  auto r = demo_.Run(kDownloadOnly + "0\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_EQ(root_.Read("images/demo.img"), ReadFileText(DemoImagePath()));
  EXPECT_TRUE(root_.Exists("images/temp"));
  EXPECT_FALSE(root_.Exists("images/temp/demo.img"));
  EXPECT_EQ(demo_.Server().Requests(), std::vector<std::string>{"/demo.img"});
  EXPECT_NE(r.Output.find(" Downloading Vantorel demo 1.0\n\n"), std::string::npos);
  EXPECT_NE(r.Output.find("Saving to: "), std::string::npos) << r.Output;
  EXPECT_NE(r.Output.find("\nChecking file ..... [ OK ]\n"), std::string::npos) << r.Output;
  EXPECT_EQ(r.Output.find("Error in downloading image"), std::string::npos);
  // "2) Download" goes back to the main menu without a run.
  EXPECT_EQ(r.Output.find("Select RAM"), std::string::npos);
  EXPECT_EQ(ScreensOf(r.Output).size(), 4u);
}

TEST_F(DownloadProgramTest, APartialFileIsContinued) {
  const std::string whole = ReadFileText(DemoImagePath());
  root_.Write("images/temp/demo.img", whole.substr(0, 1000));
  auto r = demo_.Run(kDownloadOnly + "0\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find("206 Partial Content"), std::string::npos) << r.Output;
  EXPECT_EQ(root_.Read("images/demo.img"), whole);
  EXPECT_NE(r.Output.find("Checking file ..... [ OK ]"), std::string::npos);
}

TEST_F(DownloadProgramTest, FailedCheckAnswered) {
  // 1 takes the image unchecked, 2 deletes it, 0 leaves it in the download
  // folder; only 2 is a failed download.
  const struct {
    const char* answer;
    bool inImages;
    bool inTemp;
    bool reportedAsFailed;
  } cases[] = {{"1", true, false, false}, {"2", false, false, true}, {"0", false, true, false}};
  demo_.SetEntry({{"md5", "0123456789abcdef0123456789abcdef"}});
  for (const auto& c : cases) {
    std::filesystem::remove(root_.Path("images/demo.img"));
    std::filesystem::remove(root_.Path("images/temp/demo.img"));
    auto r = demo_.Run(kDownloadOnly + c.answer + "\n\n0\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("\nChecking file ....md5 sum differs. [ ERROR ]\n\n"
                            "File check failed. What do you want to do?\n\n"
                            "  1) Continue anyway\n  2) Delete downloaded image\n > "),
              std::string::npos)
        << r.Output;
    EXPECT_EQ(root_.Exists("images/demo.img"), c.inImages) << c.answer;
    EXPECT_EQ(root_.Exists("images/temp/demo.img"), c.inTemp) << c.answer;
    EXPECT_EQ(r.Output.find(" Error in downloading image") != std::string::npos,
              c.reportedAsFailed)
        << c.answer;
  }
}

TEST_F(DownloadProgramTest, UppercaseSumAndSwitchedOffCheck) {
  std::string sum = TDemoRoot::DemoSum();
  for (char& ch : sum) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  demo_.SetEntry({{"md5", sum}});
  auto r = demo_.Run(kDownloadOnly + "0\n");
  EXPECT_NE(r.Output.find("Checking file ..... [ OK ]"), std::string::npos) << r.Output;

  std::filesystem::remove(root_.Path("images/demo.img"));
  demo_.SetEntry({{"md5", "wrong"}});
  demo_.SetOptions("[options]\ndisablemd5check=1\n");
  r = demo_.Run(kDownloadOnly + "0\n");
  EXPECT_EQ(r.Output.find("Checking file ..."), std::string::npos) << r.Output;
  EXPECT_TRUE(root_.Exists("images/demo.img"));
}

TEST_F(DownloadProgramTest, MissingOrUnusableLink) {
  const std::string unsafe = demo_.Server().Url() + "/demo.img -O x.img";
  const struct {
    std::string link, line;
  } cases[] = {
      {"ERROR", " * ERROR missing download link "},
      {"", " * ERROR missing download link "},
      {unsafe, " * ERROR bad download link: " + unsafe},
      {"-O/tmp/x", " * ERROR bad download link: -O/tmp/x"},
  };
  for (const auto& c : cases) {
    const std::string& link = c.link;
    demo_.SetEntry({{"download", link}});
    auto r = demo_.Run(kDownloadOnly + "\n\n0\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find(" Downloading Vantorel demo 1.0\n\n" + c.line +
                            "\n\n Press < ENTER >\n\n\n"
                            " Error in downloading image\n Press <Enter> to continue"),
              std::string::npos)
        << link << "\n" << r.Output;
    EXPECT_TRUE(demo_.Server().Requests().empty()) << link;
    EXPECT_FALSE(root_.Exists("images/temp")) << link;
  }
}

TEST_F(DownloadProgramTest, OtherNameOnTheServerIsAFailedDownload) {
  demo_.SetEntry({{"filename", "other.img"}});
  auto r = demo_.Run(kDownloadOnly + "\n0\n");
  EXPECT_NE(r.Output.find(" Error in downloading image"), std::string::npos) << r.Output;
  EXPECT_TRUE(root_.Exists("images/temp/demo.img"));
  EXPECT_FALSE(root_.Exists("images/other.img"));
}

// qemu-img and Wget echo the names they are given raw: an escape sequence in
// a catalogue file name would set the terminal's title and more.
TEST_F(DownloadProgramTest, ImageNameWithAnEscapeReachesNoTool) {
  const std::string name = "\x1b]0;owned\x07\x1b[2Jdemo.img";
  demo_.SetEntry({{"filename", name}});
  const struct {
    const char* road;
    const char* input;
  } roads[] = {
      {"main menu entry", "2\n1\n\n0\n"},
      // Options, Virtual HDD setup, for 1 OS, the entry.
      {"per-OS disk", "4\n1\n2\n1\n\n0\n0\n0\n"},
  };
  for (const auto& road : roads) {
    auto r = demo_.Run(road.input);
    EXPECT_EQ(r.ExitCode, 0) << road.road << "\n" << r.Output;
    EXPECT_NE(r.Output.find(" * ERROR bad image file name: ?]0;owned??[2Jdemo.img\n\n"
                            " Operation was not succesful\n"),
              std::string::npos)
        << road.road << "\n" << r.Output;
    EXPECT_EQ(r.Output.find_first_of("\x1b\x07"), std::string::npos) << road.road;
    EXPECT_EQ(r.Output.find("HDD SETUP - "), std::string::npos) << road.road;
    EXPECT_TRUE(demo_.Server().Requests().empty()) << road.road;
    EXPECT_TRUE(std::filesystem::is_empty(root_.Path("images/hdd"))) << road.road;
  }
}

// A name with a folder part, or one Windows opens as a device in any folder
// (QEMU was given NUL as the image, and Wget's download counted as there).
TEST_F(DownloadProgramTest, ImageNameThatNamesNoFileInTheImagesFolderIsRefused) {
  root_.Write("outside.img", "keep");
  for (const char* name : {"..\\outside.img", "../outside.img", "NUL.img", "com0.img", "CON"}) {
    demo_.SetEntry({{"filename", name}});
    auto r = demo_.Run("2\n1\n\n0\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find(std::string(" * ERROR bad image file name: ") + name +
                            "\n\n Operation was not succesful\n Press <ENTER>\n"),
              std::string::npos)
        << r.Output;
    EXPECT_EQ(r.Output.find("Select RAM"), std::string::npos);
    EXPECT_EQ(r.Output.find("Download and run"), std::string::npos);
    EXPECT_TRUE(demo_.Server().Requests().empty());
    EXPECT_EQ(root_.Read("outside.img"), "keep");
  }
}

// The check ends before its verdict: the md5 tool's run ends the program,
// or the input ends at the failed-check dialogue. The image is not taken as
// checked: the next start offers the download again, Wget resumes the file
// and the check runs.
TEST_F(DownloadProgramTest, AnInterruptedCheckLeavesTheImageToResumeAndCheck) {
  const std::string whole = ReadFileText(DemoImagePath());
  const struct {
    const char* what;
    bool killed;
  } cases[] = {{"killed during the check", true}, {"input ended at the dialogue", false}};
  for (const auto& c : cases) {
    if (c.killed) root_.Script("md5sum/md5.exe", "kill -9 $PPID");
    else demo_.SetEntry({{"md5", "0123456789abcdef0123456789abcdef"}});
    auto r = demo_.Run(kDownloadOnly);
    EXPECT_EQ(r.ExitCode, c.killed ? -1 : 217) << r.Output;
    EXPECT_FALSE(root_.Exists("images/demo.img")) << c.what;
    EXPECT_EQ(root_.Read("images/temp/demo.img"), whole) << c.what;

    RestoreLauncher("md5", "md5sum/md5.exe");
    demo_.SetEntry({});
    r = demo_.Run(kDownloadOnly + "0\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find(" You don`t have Vantorel demo 1.0"), std::string::npos) << c.what;
    // Wget -c finds the file whole.
    EXPECT_NE(r.Output.find("already fully retrieved"), std::string::npos) << r.Output;
    EXPECT_NE(r.Output.find("Checking file ..... [ OK ]"), std::string::npos) << r.Output;
    EXPECT_EQ(root_.Read("images/demo.img"), whole) << c.what;
    EXPECT_FALSE(root_.Exists("images/temp/demo.img")) << c.what;
    std::filesystem::remove(root_.Path("images/demo.img"));
  }
}

// A full disk, as a file size limit gives it: Wget stops half-way and says so.
TEST_F(DownloadProgramTest, WgetFailingHalfWayIsAFailedDownloadResumedNextTime) {
  const std::string whole = ReadFileText(DemoImagePath());
  root_.Script("wget/wget.exe", "trap '' XFSZ\nulimit -f 100\nexec wget \"$@\"");
  auto r = demo_.Run(kDownloadOnly + "\n0\n");
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_NE(r.Output.find("File too large"), std::string::npos) << r.Output;
  EXPECT_NE(r.Output.find(" Error in downloading image"), std::string::npos) << r.Output;
  EXPECT_EQ(r.Output.find("Checking file ..."), std::string::npos) << r.Output;
  EXPECT_FALSE(root_.Exists("images/demo.img"));
  const std::string part = root_.Read("images/temp/demo.img");
  EXPECT_GT(part.size(), 0u);
  EXPECT_LT(part.size(), whole.size());

  RestoreLauncher("wget", "wget/wget.exe");
  r = demo_.Run(kDownloadOnly + "0\n");
  EXPECT_NE(r.Output.find("206 Partial Content"), std::string::npos) << r.Output;
  EXPECT_NE(r.Output.find("Checking file ..... [ OK ]"), std::string::npos) << r.Output;
  EXPECT_EQ(root_.Read("images/demo.img"), whole);
}

}  // namespace
