// What a person at a terminal sees: the program drawn with cursor moves in
// a real terminal (tmux), not the plain text of a pipe.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/filesystem.h"
#include "tests/catalogue_fixture.h"
#include "tests/demo_root.h"
#include "tests/support/file_text.h"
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

  // A machine that never ends (a floppy with nothing to boot), the first
  // entry of the second menu item, run through the launcher.
  void LayOutEndlessMachine() {
  root_.Install(std::string(SOURCE_ROOT) + "/scripts/tools/qemu", "qemu1/qemu.exe");
  ::chmod(root_.Path("qemu1/qemu.exe").c_str(), 0755);
  root_.Write("images/blank.img", std::string(1474560, '\0'));
  root_.Write("db/Linux.ini",
              "[main]\ncount=1\n[1]\nname=Blank\nversion=1\nfilename=blank.img\nostype=fdd\n");
  root_.Write("options.ini", "[qemu]\nram=32\n");
  }

  // Starts a command in the root in a pane of 100 by 40, without a display.
  void StartInPane(const std::string& command) {
    const std::string cmd =
        "cd '" + root_.Dir() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " + command;
    ASSERT_EQ(Tmux("new-session -d -s t -x 100 -y 40 \"" + cmd + "\""), 0);
  }
  // The pane's terminal settings as stty gives them.
  std::string TerminalMode() {
    const std::string file = root_.Path("stty.txt");
    std::system(("stty -a -F \"$(tmux -L " + socket_ + " display -p -t t '#{pane_tty}')\" > '" +
                 file + "' 2>/dev/null").c_str());
    return root_.Read("stty.txt");
  }
  // Waits until a program has put the terminal out of line mode.
  bool WaitForRawTerminal() {
    for (int i = 0; i < 100; ++i) {
      if (TerminalMode().find("-icanon") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // The program alone; its exit code lands in exit.txt.
  void StartProgram() { StartInPane("./vantorel.exe; echo $? > exit.txt"); }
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

// Input from a pipe is echoed by the program itself, as its own texts are
// written: an escape sequence in it (here one that sets the window title)
// is not obeyed by the terminal.
TEST_F(TerminalTest, PipedInputIsEchoedWithoutItsControlCharacters) {
  root_.Write("input.txt", "\033]2;forged\007\0337\n0\n");
  StartInPane("./vantorel.exe < input.txt; echo $? > exit.txt; read x");
  EXPECT_EQ(ExitText(), "0\n") << Capture();
  const std::string file = root_.Path("title.txt");
  std::system(("tmux -L " + socket_ + " display -p -t t '#{pane_title}' > '" + file + "'").c_str());
  EXPECT_EQ(root_.Read("title.txt").find("forged"), std::string::npos) << root_.Read("title.txt");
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
  LayOutEndlessMachine();
  StartProgram();
  ASSERT_TRUE(WaitFor("  0) Exit"));
  Tmux("send-keys -t t 2 Enter 1 Enter");
  ASSERT_TRUE(WaitFor(" Ctrl-A X ends the machine; Vantorel goes on.")) << Capture();
  Tmux("send-keys -t t C-a x");
  ASSERT_TRUE(WaitFor(" Press <Enter> to continue")) << Capture();
  Tmux("send-keys -t t Enter 0 Enter");
  EXPECT_EQ(ExitText(), "0\n") << Capture();
}

// A tool that sets the terminal as QEMU does on its serial line (no line
// mode, no echo, input that does not wait) and is ended by Ctrl+C before it
// can set it back: Vantorel takes the terminal back and reads its prompts.
TEST_F(TerminalTest, TheTerminalIsTakenBackFromAToolEndedByCtrlC) {
  root_.Write("db/Linux.ini", "[main]\ncount=1\n[1]\nname=Demo\nversion=1\n"
                              "download=http://127.0.0.1:9/demo.img\nfilename=demo.img\n");
  root_.Script("wget/wget.exe",
               "stty -icanon -echo\n"
               "python3 -c 'import os; os.set_blocking(0, False)'\n"
               "exec sleep 600\n");
  StartProgram();
  ASSERT_TRUE(WaitFor("  0) Exit"));
  const std::string lineMode = TerminalMode();
  Tmux("send-keys -t t 2 Enter 1 Enter 2 Enter");
  ASSERT_TRUE(WaitForRawTerminal()) << Capture();
  Tmux("send-keys -t t C-c");
  ASSERT_TRUE(WaitFor(" Error in downloading image")) << Capture();
  EXPECT_EQ(TerminalMode(), lineMode);
  Tmux("send-keys -t t Enter");
  ASSERT_TRUE(WaitFor("  0) Exit"));
  Tmux("send-keys -t t 0 Enter");
  EXPECT_EQ(ExitText(), "0\n") << Capture();
}

// Size and SHA-256 of a file in the root, as a stopped move's list names it.
std::string StampOf(const TTempRoot& root, const std::string& relative) {
  std::string digest;
  if (FILE* p = ::popen(("sha256sum '" + root.Path(relative) + "'").c_str(), "r")) {
    char buf[65] = {0};
    if (std::fread(buf, 1, 64, p) == 64) digest = buf;
    ::pclose(p);
  }
  return std::to_string(root.Read(relative).size()) + " " + digest + " ";
}

// What the restore of a stopped update says at the start stays on the
// screen until Enter: the main menu once wiped it at once.
TEST_F(TerminalTest, TheRestoresLineWaitsForEnter) {
  const struct {
    const char* line;
    bool readable;
    bool blocked;  // the new index cannot be replaced by the old
  } cases[] = {
      {" > The old catalogue files of a stopped update were put back.", true, false},
      {" > Error: the list of a stopped update, db\\update.undo~, cannot be read; check the "
       "catalogue files, then delete the list.", false, false},
      {" > Error: the old catalogue files of a stopped update could not all be put back.", true,
       true},
  };
  for (const auto& c : cases) {
    std::remove(root_.Path("exit.txt").c_str());
    ::chmod(root_.Path("db/db.ini").c_str(), 0644);
    root_.Write("db/db.ini", CatalogueIndex({"Linux"}));
    root_.Write("db/db.ini.old~", CatalogueIndex({"Old"}));
    root_.Write("db/update.undo~", c.readable ? "moving\nR " + StampOf(root_, "db/db.ini") +
                                                    StampOf(root_, "db/db.ini.old~") + "db.ini\n"
                                              : "half\n");
    if (c.blocked) ::chmod(root_.Path("db/db.ini").c_str(), 0444);
    StartProgram();
    // The pane wraps a line at its hundredth column.
    const std::string line = std::string(c.line).substr(0, 80);
    ASSERT_TRUE(WaitFor(line)) << Capture();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_NE(Capture().find(line), std::string::npos) << Capture();
    EXPECT_EQ(Capture().find("0) Exit"), std::string::npos) << Capture();
    Tmux("send-keys -t t Enter");
    ASSERT_TRUE(WaitFor("  0) Exit")) << Capture();
    EXPECT_EQ(Capture().find(c.readable && !c.blocked ? ") Linux" : ") Old"), std::string::npos)
        << Capture();
    Tmux("send-keys -t t 0 Enter");
    EXPECT_EQ(ExitText(), "0\n") << Capture();
    Tmux("kill-server");
  }
}

// Vantorel as scripts/run-demo.sh runs it: the script's shell, its web
// server in the background and Vantorel share the terminal's foreground
// group, so Ctrl+C reaches all three. The server serves the demo images;
// db/Linux.ini names its port as @PORT@.
class DemoShellTest : public TerminalTest {
 protected:
  void TearDown() override {
    TerminalTest::TearDown();
    if (ServerRuns()) ::kill(ServerPid(), SIGTERM);
  }

  pid_t ServerPid() {
    return root_.Exists("server.pid") ? std::atoi(root_.Read("server.pid").c_str()) : 0;
  }
  // The script's server is still there: a process of that number that runs
  // the server and has not ended (an ended one may wait to be reaped).
  bool ServerRuns() {
    const std::string proc = "/proc/" + std::to_string(ServerPid());
    const std::string cmdline = ReadFileText(proc + "/cmdline");
    if (ServerPid() <= 0 || cmdline.find("http_server.py") == std::string::npos) return false;
    const std::string stat = ReadFileText(proc + "/stat");
    const size_t name = stat.rfind(')');
    return name != std::string::npos && stat.compare(name, 3, ") Z") != 0;
  }

  // Vantorel's exit code lands in exit.txt when it ends by itself, and the
  // script's clean-up adds "ended" however it ends.
  void StartDemoShell() {
    root_.Write("demo.sh",
                "set -eu\n"
                "python3 '" + std::string(SOURCE_ROOT) + "/tests/support/http_server.py' '" +
                    BuildDir() + "/demo' > port.txt 2> server.log &\n"
                "server=$!\n"
                "echo \"$server\" > server.pid\n"
                "trap 'kill \"$server\" 2>/dev/null; echo ended >> exit.txt' EXIT\n"
                "for _ in $(seq 100); do [ -s port.txt ] && break; sleep 0.1; done\n"
                "sed -i \"s/@PORT@/$(cat port.txt)/\" db/Linux.ini\n"
                "./vantorel.exe\n"
                "echo \"$?\" > exit.txt\n");
    StartInPane("bash demo.sh");
  }
  std::string ServerUrl() { return "http://127.0.0.1:" + SplitLines(root_.Read("port.txt")).at(0); }
  bool ServerServesTheDemoImage() {
    const std::string got = root_.Path("fetched.img");
    const std::string cmd =
        "wget -q -t 1 -T 5 -O '" + got + "' " + ServerUrl() + "/demo.img >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0 && ReadFileText(got) == ReadFileText(DemoImagePath());
  }
  bool ServerEnded() {
    for (int i = 0; i < 100 && ServerRuns(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return !ServerRuns();
  }
  // exit.txt once the script has cleaned up, after a few seconds at most.
  std::string EndText() {
    for (int i = 0; i < 100; ++i) {
      if (root_.Exists("exit.txt") && root_.Read("exit.txt").find("ended") != std::string::npos)
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return root_.Exists("exit.txt") ? root_.Read("exit.txt") : "";
  }
  // Waits until the file is there, for at most the seconds given.
  bool WaitForFile(const std::string& relative, int seconds) {
    for (int i = 0; i < seconds * 20 && !root_.Exists(relative); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return root_.Exists(relative);
  }
};

// Wget, slowed down so that it never ends by itself, is stopped with
// Ctrl+C: the download failed, the part saved stays, and the next download
// resumes it from the server, which is still there. Ctrl+C at a prompt
// still ends Vantorel, and the script cleans up after it.
TEST_F(DemoShellTest, CtrlCStopsADownloadAndVantorelGoesOn) {
  root_.Write("db/Linux.ini",
              "[main]\ncount=1\n[1]\nname=Demo\nversion=1\n"
              "download=http://127.0.0.1:@PORT@/demo.img\nfilename=demo.img\nostype=fdd\n");
  root_.Script("wget/wget.exe",
               "echo \"wget $*\" >> tools.log\n"
               "[ -e slowed ] || { : > slowed; set -- \"$@\" --limit-rate=1k; }\n"
               "exec /usr/bin/wget \"$@\" -t 1 -T 10\n");
  StartDemoShell();
  ASSERT_TRUE(WaitFor("  0) Exit")) << Capture();
  Tmux("send-keys -t t 2 Enter 1 Enter 2 Enter");
  ASSERT_TRUE(WaitFor(" Press CTRL + C to stop downloading image")) << Capture();
  ASSERT_TRUE(WaitForFile("images/temp/demo.img", 10));
  for (int i = 0; i < 100 && FileSizeOf(root_.Path("images/temp/demo.img")) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Tmux("send-keys -t t C-c");
  ASSERT_TRUE(WaitFor(" Error in downloading image")) << Capture();
  EXPECT_TRUE(WaitFor(" Press <Enter> to continue")) << Capture();
  const std::string whole = ReadFileText(DemoImagePath());
  const size_t part = root_.Read("images/temp/demo.img").size();
  EXPECT_GT(part, 0u);
  EXPECT_LT(part, whole.size());

  Tmux("send-keys -t t Enter");
  ASSERT_TRUE(WaitFor("  0) Exit")) << Capture();
  Tmux("send-keys -t t 2 Enter 1 Enter 2 Enter");
  ASSERT_TRUE(WaitForFile("images/demo.img", 20)) << Capture();
  EXPECT_EQ(root_.Read("images/demo.img"), whole);
  const auto runs = root_.Lines("tools.log");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].find(" -c "), std::string::npos) << runs[0];
  EXPECT_NE(runs[1].find(" -c "), std::string::npos) << runs[1];

  ASSERT_TRUE(WaitFor("  0) Exit")) << Capture();
  Tmux("send-keys -t t C-c");
  EXPECT_EQ(EndText(), "ended\n") << Capture();
  EXPECT_TRUE(ServerEnded());
}

// A machine that never ends, run headless through the launcher: Ctrl+C
// ends QEMU once it has the terminal, Vantorel goes on, and the server is
// still serving until Vantorel ends.
TEST_F(DemoShellTest, CtrlCEndsAMachineAndVantorelGoesOn) {
  LayOutEndlessMachine();
  StartDemoShell();
  ASSERT_TRUE(WaitFor("  0) Exit")) << Capture();
  Tmux("send-keys -t t 2 Enter 1 Enter");
  ASSERT_TRUE(WaitFor(" Ctrl-A X ends the machine; Vantorel goes on.")) << Capture();
  ASSERT_TRUE(WaitForRawTerminal());
  Tmux("send-keys -t t C-c");
  ASSERT_TRUE(WaitFor(" Press <Enter> to continue")) << Capture();
  EXPECT_TRUE(ServerServesTheDemoImage());
  Tmux("send-keys -t t Enter 0 Enter");
  EXPECT_EQ(EndText(), "0\nended\n") << Capture();
  EXPECT_TRUE(ServerEnded());
}

}  // namespace
