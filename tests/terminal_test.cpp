// What a person at a terminal sees: the program drawn with cursor moves in
// a real terminal (tmux), not the plain text of a pipe.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/catalogue_fixture.h"
#include "tests/tools_fixture.h"

namespace {

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "no tmux";
    socket_ = "vantorel-test-" + std::to_string(::getpid());
    root_.InstallVantorel();
    InstallToolFiles(root_);
    root_.Write("db/db.ini", CatalogueIndex({"Linux"}));
  }
  void TearDown() override {
    if (!socket_.empty()) Tmux("kill-server");
  }

  int Tmux(const std::string& args) {
    return std::system(("tmux -L " + socket_ + " " + args + " >/dev/null 2>&1").c_str());
  }
  std::string Capture() {
    const std::string file = root_.Path("pane.txt");
    std::system(("tmux -L " + socket_ + " capture-pane -t t -p > '" + file + "'").c_str());
    return root_.Read("pane.txt");
  }
  // Waits until the pane shows the text, for at most a few seconds.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      if (Capture().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Starts the program in a pane of 100 by 40, without a display; its exit
  // code lands in exit.txt.
  void StartProgram() {
    const std::string cmd = "cd '" + root_.Dir() +
                            "' && env -u DISPLAY -u WAYLAND_DISPLAY ./vantorel.exe; echo $? > exit.txt";
    ASSERT_EQ(Tmux("new-session -d -s t -x 100 -y 40 \"" + cmd + "\""), 0);
  }
  // The exit code file's text once the program has ended, after a few
  // seconds at most.
  std::string ExitText() {
    for (int i = 0; i < 100 && !root_.Exists("exit.txt"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return root_.Exists("exit.txt") ? root_.Read("exit.txt") : "";
  }

  TTempRoot root_;
  std::string socket_;
};

TEST_F(TerminalTest, WrongChoiceIsAnsweredTwoRowsBelowABlankedPrompt) {
  StartProgram();
  ASSERT_TRUE(WaitFor("  0) Exit"));
  Tmux("send-keys -t t 9 Enter");
  ASSERT_TRUE(WaitFor("[Err] Wrong choice"));
  Tmux("send-keys -t t abc Enter");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(WaitFor("[Err] Wrong choice"));
  auto rows = SplitLines(Capture());
  size_t prompt = 0;
  while (prompt < rows.size() && rows[prompt].rfind(" >", 0) != 0) ++prompt;
  ASSERT_LT(prompt + 2, rows.size()) << Capture();
  EXPECT_EQ(rows[prompt], " >");
  EXPECT_EQ(rows[prompt + 1], "");
  EXPECT_EQ(rows[prompt + 2], " [Err] Wrong choice");
  EXPECT_EQ(CountOf(Capture(), "[Err]"), 1);
  Tmux("send-keys -t t 0 Enter");
  EXPECT_EQ(ExitText(), "0\n");
}

// The cursor row asked after a wrong entry comes through the same line as
// the keys: a line typed ahead with the wrong one is still read.
TEST_F(TerminalTest, ALineTypedAheadAfterAWrongEntryIsRead) {
  StartProgram();
  ASSERT_TRUE(WaitFor("  0) Exit"));
  Tmux("send-keys -t t x Enter 0 Enter");
  EXPECT_EQ(ExitText(), "0\n") << Capture();
}

// A machine that never ends (a floppy with nothing to boot), run through
// the launcher in the terminal: Ctrl-A X ends it, and Vantorel goes on.
TEST_F(TerminalTest, CtrlAXEndsAHeadlessMachineAndTheProgramGoesOn) {
  root_.Install(std::string(SOURCE_ROOT) + "/scripts/tools/qemu", "qemu1/qemu.exe");
  ::chmod(root_.Path("qemu1/qemu.exe").c_str(), 0755);
  root_.Write("images/blank.img", std::string(1474560, '\0'));
  root_.Write("db/Linux.ini",
              "[main]\ncount=1\n[1]\nname=Blank\nversion=1\nfilename=blank.img\nostype=fdd\n");
  root_.Write("options.ini", "[qemu]\nram=32\n");
  StartProgram();
  ASSERT_TRUE(WaitFor("  0) Exit"));
  Tmux("send-keys -t t 2 Enter 1 Enter");
  ASSERT_TRUE(WaitFor(" Ctrl-A X ends the machine; Vantorel goes on.")) << Capture();
  Tmux("send-keys -t t C-a x");
  ASSERT_TRUE(WaitFor(" Press <Enter> to continue")) << Capture();
  Tmux("send-keys -t t Enter 0 Enter");
  EXPECT_EQ(ExitText(), "0\n") << Capture();
}

}  // namespace
