// The user's own entries in a root laid out by make-root.sh.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/catalogue_fixture.h"
#include "tests/demo_root.h"

namespace {

class OwnProgramTest : public ::testing::Test {
 protected:
  TDemoRoot demo_;
  const TTempRoot& root_ = demo_.Root();
};

TEST_F(OwnProgramTest, TheDemoRootHasAnEmptyOwnCategory) {
  EXPECT_EQ(root_.Read("db/Own.ini"), "[main]\ncount=0\n");
  // The category Own, then back and out.
  auto r = demo_.Run("3\n0\n0\n");
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  const auto screens = ScreensOf(r.Output);
  ASSERT_EQ(screens.size(), 4u) << r.Output;
  EXPECT_NE(screens[1].find("\n  2) Demo\n  3) Own\n\n  4) Options\n"), std::string::npos)
      << screens[1];
  EXPECT_NE(screens[2].find("\n\n  0) Main Menu\n"), std::string::npos) << screens[2];
  EXPECT_EQ(screens[2].find("  1) "), std::string::npos) << screens[2];
}

TEST_F(OwnProgramTest, ARootLaidOutAgainKeepsTheUsersEntries) {
  const std::string mine = "[main]\ncount=1\n[1]\nname=Mine\nversion=2\nfilename=mine.iso\n";
  root_.Write("db/Own.ini", mine);
  demo_.LayOut();
  EXPECT_EQ(root_.Read("db/Own.ini"), mine);
  EXPECT_NE(root_.Read("db/db.ini").find("\n2=Own\n"), std::string::npos);
}

// Options, "OS Database setup", then the item; input ends in the main menu.
std::string DatabaseSetup(const std::string& item, const std::string& answers) {
  return "4\n2\n" + item + "\n" + answers + "0\n";
}

TEST_F(OwnProgramTest, AddSeeEditAndDelete) {
  const std::string fields = "Mine\n1.0\nmine.img\nhttp://127.0.0.1/m.img\nhdd\n\n";
  // The new entry under the category Own, then out.
  auto added = demo_.Run(DatabaseSetup("1", fields + "\n") + "3\n0\n0\n");
  ASSERT_EQ(added.ExitCode, 0) << added.Output;
  EXPECT_EQ(root_.Read("db/Own.ini"),
            "[main]\ncount=1\n[1]\nname=Mine\nversion=1.0\ndownload=http://127.0.0.1/m.img\n"
            "filename=mine.img\nostype=hdd\n");
  auto screens = ScreensOf(added.Output);
  // Options, database setup, add, options again, main menu, the category Own.
  ASSERT_GE(screens.size(), 7u) << added.Output;
  EXPECT_NE(screens[5].find("\n  2) OS Database setup\n"), std::string::npos) << screens[5];
  EXPECT_NE(screens[7].find("\n  1) Mine 1.0\n\n  0) Main Menu\n"), std::string::npos)
      << screens[7];

  auto edited = demo_.Run(DatabaseSetup("2", "1\n\n1.1\n\n\n\nstd\n\n") + "0\n");
  ASSERT_EQ(edited.ExitCode, 0) << edited.Output;
  EXPECT_NE(edited.Output.find("\n OS version: 1.0\n Version of OS\n new OS version: "),
            std::string::npos)
      << edited.Output;
  EXPECT_EQ(root_.Read("db/Own.ini"),
            "[main]\ncount=1\n[1]\nname=Mine\nversion=1.1\ndownload=http://127.0.0.1/m.img\n"
            "filename=mine.img\nostype=hdd\nvga=std\n");

  root_.Write("images/mine.img", "image");
  auto deleted = demo_.Run(DatabaseSetup("3", "1\n\n") + "0\n");
  ASSERT_EQ(deleted.ExitCode, 0) << deleted.Output;
  EXPECT_NE(deleted.Output.find("\n Deleting Mine 1.1 ...... [ OK ]\n"), std::string::npos)
      << deleted.Output;
  EXPECT_FALSE(root_.Exists("images/mine.img"));
  EXPECT_EQ(root_.Read("db/Own.ini"), "[main]\ncount=0\n");
}

// A line typed or piped at a prompt is taken up to a length no answer
// needs; the rest of it is dropped, not read as the next answers.
TEST_F(OwnProgramTest, ALineLongerThanAnyAnswerIsCutAndItsRestDropped) {
  const std::string name(4096, 'n');
  const std::string fields = name + std::string(100000, 'x') +
                             "\n1.0\nmine.img\nhttp://127.0.0.1/m.img\nhdd\n\n";
  auto added = demo_.Run(DatabaseSetup("1", fields + "\n") + "0\n");
  ASSERT_EQ(added.ExitCode, 0) << added.Output.substr(0, 2000);
  EXPECT_EQ(root_.Read("db/Own.ini"),
            "[main]\ncount=1\n[1]\nname=" + name + "\nversion=1.0\n"
            "download=http://127.0.0.1/m.img\nfilename=mine.img\nostype=hdd\n");
}

// A count typed by hand: the delete and the edit end at the one entry there
// is, well within the runner's time limit.
TEST_F(OwnProgramTest, AHandEditedCountOfTwoToTheThirtyFirstLessOne) {
  const std::string mine = "[main]\ncount=2147483647\n[1]\nname=Mine\nversion=2\n";
  root_.Write("db/Own.ini", mine);
  auto edited = demo_.Run(DatabaseSetup("2", "1\n\n\n\n\n\n\n\n") + "0\n");
  ASSERT_EQ(edited.ExitCode, 0) << edited.Output;
  EXPECT_EQ(root_.Read("db/Own.ini"),
            "[main]\ncount=2147483647\n[2147483647]\nname=Mine\nversion=2\n"
            "download=ERROR\nfilename=ERROR\nostype=ERROR\nvga=cirrus\n");
  root_.Write("db/Own.ini", mine);
  auto deleted = demo_.Run(DatabaseSetup("3", "1\n\n") + "0\n");
  ASSERT_EQ(deleted.ExitCode, 0) << deleted.Output;
  EXPECT_NE(deleted.Output.find("\n Deleting Mine 2 ...... [ OK ]\n"), std::string::npos)
      << deleted.Output;
  EXPECT_EQ(root_.Read("db/Own.ini"), "[main]\ncount=2147483646\n");
}

// Under "ulimit -f" a rewrite fails with the report instead of the program
// dying by a signal, and leaves the file as it was and no temporary file.
TEST_F(OwnProgramTest, RewritesPastTheFileSizeLimitEndTheProgramWithTheReport) {
  const std::string padding = ";" + std::string(3000, '-') + "\n";
  const struct {
    const char* file;
    const char* named;
    std::string text;
    std::string input;
  } cases[] = {
      // The start-up deletes the key that nothing reads.
      {"options.ini", "options.ini", padding + "[options]\ndisablekqemu=1\n", "0\n"},
      {"db/Own.ini", "db\\Own.ini", padding + "[main]\ncount=0\n",
       DatabaseSetup("1", "Mine\n1.0\nmine.img\n\nhdd\n\n\n")},
  };
  for (const auto& c : cases) {
    const std::string before = root_.Read(c.file);
    root_.Write(c.file, c.text);
    auto r = RunWithInput("/bin/sh", {"-c", "ulimit -f 2 && exec ./vantorel.exe"}, root_.Dir(),
                          c.input, 30);
    EXPECT_EQ(r.ExitCode, 217) << c.file << "\n" << r.Output;
    EXPECT_NE(r.Output.find("\nAn unhandled error occurred: Unable to write file " +
                            root_.Dir() + c.named + "\n"),
              std::string::npos)
        << c.file << "\n" << r.Output;
    EXPECT_EQ(root_.Read(c.file), c.text);
    EXPECT_FALSE(root_.Exists(std::string(c.file) + ".tmp~"));
    root_.Write(c.file, before);
  }
}

// A rewrite killed before its rename leaves its temporary file; the next
// rewrite of the file takes it away.
TEST_F(OwnProgramTest, TheNextRewriteRemovesWhatAKilledOneLeft) {
  root_.Write("db/Own.ini.tmp~", "[main]\ncount=");
  auto r = demo_.Run(DatabaseSetup("1", "Mine\n1.0\nmine.img\n\nhdd\n\n\n") + "0\n");
  ASSERT_EQ(r.ExitCode, 0) << r.Output;
  EXPECT_FALSE(root_.Exists("db/Own.ini.tmp~"));
  EXPECT_NE(root_.Read("db/Own.ini").find("[1]\nname=Mine\n"), std::string::npos);
}

TEST_F(OwnProgramTest, AReadOnlyOwnFileEndsTheProgramUnchanged) {
  const std::string mine = "[main]\ncount=1\n[1]\nname=Mine\nversion=2\nfilename=mine.iso\n";
  root_.Write("db/Own.ini", mine);
  ::chmod(root_.Path("db/Own.ini").c_str(), 0444);
  for (const std::string& input :
       {DatabaseSetup("3", "1\n\n"), DatabaseSetup("1", "a\n\n\n\n\n\n\n")}) {
    auto r = demo_.Run(input);
    EXPECT_EQ(r.ExitCode, 217) << r.Output;
    EXPECT_NE(r.Output.find("An unhandled error occurred: "), std::string::npos) << r.Output;
    EXPECT_EQ(root_.Read("db/Own.ini"), mine);
  }
  ::chmod(root_.Path("db/Own.ini").c_str(), 0644);
}

}  // namespace
