// Runs of an image as the screen shows them, with a recording stand-in for
// QEMU and the kqemu tools in a temporary root.
#include <gtest/gtest.h>

#include <filesystem>

#include "main/run.h"
#include "main/run_testing.h"
#include "main/settings.h"
#include "platform/runerror.h"
#include "tests/support/console_memory.h"
#include "tests/support/standin_root.h"

namespace {

class RunOsTest : public ::testing::Test {
 protected:
  RunOsTest() : console_(200, 400), scope_(console_) {
    QemuChoice = 0;
    QemuRam = 512;
    DisableRamCheck = false;
    Qemu1Version = "0.9.1";
    Qemu2Version = "1.0";
    root_.Recorder("qemu1/qemu.exe", "qemu-args.txt");
    root_.Recorder("qemu2/qemu.exe", "qemu2-args.txt");
  }

  // Defaults: demo.iso as a CD image with the std card and no extra options.
  void Run(const std::string& filename = "demo.iso", const std::string& ostype = "cdrom",
           const std::string& vga = "std", const std::string& other = "") {
    RunOs("Demo", "1.0", filename, ostype, vga, other);
  }
  std::vector<std::string> Args() const { return root_.Lines("qemu-args.txt"); }
  std::vector<std::string> Rows() const { return console_.Rows(); }

  TStandInRoot root_;
  TRestore<bool> host64_{Host64Bit};
  TMemoryConsole console_;
  TScopedMemoryConsole scope_;
};

// The single empty input answers the final Press <Enter>.
TEST_F(RunOsTest, StoredSizeRunsWithoutMenu) {
  console_.AddInput("");
  Run();
  const std::vector<std::string> screen = {
      "",
      " +----------------------------------------+",
      " |                Demo 1.0                |",
      " +----------------------------------------+",
      "",
      " Host OS: 64-bit",
      " QEMU: 0.9.1",
      " Ram for qemu: 512mb [ OK ]",
      "",
      " Demo is now running,",
      " do NOT close this window",
      "",
      "",
      " Press <Enter> to continue",
  };
  auto rows = Rows();
  // Only the first rows are compared; anything the console holds after them is ignored.
  rows.resize(screen.size());
  EXPECT_EQ(rows, screen);
  // One clear at the start and one after the RAM and disk steps.
  EXPECT_EQ(console_.Clears(), 2);
  const std::vector<std::string> args = {"-L", "./qemu1", "-soundhw", "ac97", "-localtime",
                                         "-m", "512", "-vga", "std", "-cdrom",
                                         "images//demo.iso", "-boot", "once=d"};
  EXPECT_EQ(Args(), args);
  EXPECT_EQ(console_.InputLeft(), 0u);
}

// "6" is past the five sizes and gets the wrong-choice line; "0" then exits, before the second
// clear and before QEMU.
TEST_F(RunOsTest, RamMenuCancelledReturnsAtOnce) {
  QemuRam = 0;
  console_.AddInput({"6", "0"});
  Run();
  const auto rows = Rows();
  EXPECT_TRUE(HasRun(rows, {" Select RAM for QEMU", "", "     1) 128MB", "     2) 256MB",
                            "     3) 384MB", "     4) 512MB", "     5) 1024MB", "",
                            "     0) Exit", ""}));
  EXPECT_TRUE(HasLine(rows, " [Err] Wrong choice"));
  EXPECT_FALSE(HasLine(rows, " Host OS: 64-bit"));
  EXPECT_EQ(console_.Clears(), 1);
  EXPECT_FALSE(root_.Exists("qemu-args.txt"));
}

TEST_F(RunOsTest, RamMenuAnswersAndEmptyVga) {
  QemuRam = 0;
  const struct {
    const char* answer;
    const char* size;
  } cases[] = {{"1", "128"}, {"3", "384"}, {"5", "1024"}};
  for (const auto& c : cases) {
    // Each run needs the menu answer and the final Enter; an empty vga reaches QEMU as cirrus.
    console_.AddInput({c.answer, ""});
    Run("demo.iso", "cdrom", "");
    EXPECT_TRUE(HasRun(Args(), {"-m", c.size, "-vga", "cirrus"})) << c.answer;
    EXPECT_TRUE(HasLine(Rows(), std::string(" Ram for qemu: ") + c.size + "mb [ OK ]"));
  }
}

// The ostype is refused only after the run was announced; the single input answers the refusal's
// Enter.
TEST_F(RunOsTest, BadOsTypeIsRefusedAfterTheRunIsAnnounced) {
  for (const char* ostype : {"CDROM", "dvd"}) {
    console_.AddInput("");
    Run("demo.iso", ostype);
    EXPECT_TRUE(HasRun(Rows(), {" Demo is now running,", " do NOT close this window", "",
                                " * ERROR : bad ostype - for CD/DVD image use `cdrom`, for HDD "
                                "image use `hdd` and for FDD image use `fdd`",
                                "", " Press <Enter> to continue"}))
        << ostype;
    EXPECT_FALSE(root_.Exists("qemu-args.txt"));
    EXPECT_EQ(console_.InputLeft(), 0u);
  }
}

TEST_F(RunOsTest, VgaThatIsNotOnePlainWordIsRefusedLikeABadOsType) {
  // Blanks, a tab, a comma, a leading dash or a quote each fail the one-word check; VMware2 below
  // passes with its case kept.
  for (const char* vga : {"std -plugin x", "std\t-plugin", "cirrus,x", "-plugin", "st\"d"}) {
    console_.AddInput("");
    Run("demo.iso", "cdrom", vga);
    EXPECT_TRUE(HasRun(Rows(), {" Demo is now running,", " do NOT close this window", "",
                                " * ERROR : bad vga - the display card is one word of letters "
                                "and digits",
                                "", " Press <Enter> to continue"}))
        << vga;
    EXPECT_FALSE(root_.Exists("qemu-args.txt")) << vga;
    EXPECT_EQ(console_.InputLeft(), 0u);
  }
  console_.AddInput("");
  Run("demo.iso", "cdrom", "VMware2");
  EXPECT_TRUE(HasRun(Args(), {"-vga", "VMware2", "-cdrom"}));
}

TEST_F(RunOsTest, BlanksInTheImageOrItsFolderKeepEachPathOneArgument) {
  // Blanks in both the folder and the file name; each disk path still reaches QEMU as one
  // argument.
  ImagesDir = "my images";
  root_.Write("my images/hdd/hdb.img", "g");
  root_.Write("my images/hdd/hdd-my os.img", "p");
  console_.AddInput("");
  Run("my os.iso", "hdd");
  EXPECT_EQ(Args(), (std::vector<std::string>{
                        "-L", "./qemu1", "-soundhw", "ac97", "-localtime", "-m", "512", "-vga",
                        "std", "-hda", "my images//my os.iso", "-hdb", "my images//hdd//hdb.img",
                        "-hdd", "my images//hdd//hdd-my os.img", "-boot", "once=c"}));
}

TEST_F(RunOsTest, MemoryCheckBounds) {
  // One size below and one above the bounds fail with the exit screen and no QEMU; 10 and 2047
  // then pass.
  for (int32_t size : {9, 2048}) {
    QemuRam = size;
    console_.AddInput("");
    Run();
    const std::string s = std::to_string(size);
    EXPECT_TRUE(HasRun(Rows(), {" Ram for qemu: " + s + "mb [ ERROR ]", " Press <Enter> to exit"}))
        << size;
    EXPECT_FALSE(HasLine(Rows(), " Demo is now running,"));
    EXPECT_FALSE(root_.Exists("qemu-args.txt"));
    EXPECT_EQ(console_.InputLeft(), 0u);
  }
  for (int32_t size : {10, 2047}) {
    QemuRam = size;
    console_.AddInput("");
    Run();
    EXPECT_TRUE(HasLine(Rows(), " Ram for qemu: " + std::to_string(size) + "mb [ OK ]"));
    EXPECT_TRUE(HasRun(Args(), {"-m", std::to_string(size)}));
  }
}

TEST_F(RunOsTest, WithoutRamCheckAnySizeReachesQemu) {
  DisableRamCheck = true;
  // 4096 lies outside the bounds and reaches QEMU only because the check is off.
  QemuRam = 4096;
  console_.AddInput("");
  Run();
  EXPECT_TRUE(HasRun(Rows(), {" QEMU: 0.9.1", "", " Demo is now running,"}));
  EXPECT_TRUE(HasRun(Args(), {"-m", "4096"}));
  DisableRamCheck = false;
}

TEST_F(RunOsTest, DisksAreAttachedWhenTheyExist) {
  console_.AddInput("");
  root_.Write("images/hdd/hdb.img", "g");
  Run("demo.iso", "cdrom", "std", "-usb -snapshot");
  EXPECT_EQ(Args(), (std::vector<std::string>{
                        "-L", "./qemu1", "-soundhw", "ac97", "-localtime", "-usb", "-snapshot",
                        "-m", "512", "-vga", "std", "-cdrom", "images//demo.iso", "-hdb",
                        "images//hdd//hdb.img", "-boot", "once=d"}));

  // hdb.img from the first run is still there, so the second run attaches both; the own disk of
  // x.vmdk is hdd-x.vimg.
  console_.AddInput("");
  root_.Write("images/hdd/hdd-x.vimg", "p");
  Run("x.vmdk", "hdd");
  EXPECT_EQ(Args(), (std::vector<std::string>{
                        "-L", "./qemu1", "-soundhw", "ac97", "-localtime", "-m", "512", "-vga",
                        "std", "-hda", "images//x.vmdk", "-hdb", "images//hdd//hdb.img", "-hdd",
                        "images//hdd//hdd-x.vimg", "-boot", "once=c"}));
}

// Disks that a creation which never ended left aside go back and are
// attached.
TEST_F(RunOsTest, DisksLeftAsideGoBackAndAreAttached) {
  TScopedWorkingFolder cwd(root_.Dir());
  // Each disk exists only under its .old~ name, which RunOs puts back before the host lines.
  root_.Write("images/hdd/hdb.img.old~", "g");
  root_.Write("images/hdd/hdd-demo.img.old~", "p");
  console_.AddInput("");
  Run();
  EXPECT_TRUE(HasRun(Rows(), {" |                Demo 1.0                |",
                              " +----------------------------------------+", "",
                              " The old HDD was put back from images\\hdd\\hdb.img.old~.",
                              " The old HDD was put back from images\\hdd\\hdd-demo.img.old~.",
                              " Host OS: 64-bit"}));
  EXPECT_TRUE(HasRun(Args(), {"-hdb", "images//hdd//hdb.img", "-hdd", "images//hdd//hdd-demo.img"}));
  // Contents survive the move: "g" and "p" are read back under the plain names.
  EXPECT_EQ(root_.Read("images/hdd/hdb.img"), "g");
  EXPECT_EQ(root_.Read("images/hdd/hdd-demo.img"), "p");
}

// A disk that is a link (the user's disk kept elsewhere) is attached as any
// disk, and stays a link; one that points nowhere is a missing disk.
TEST_F(RunOsTest, ADiskThatIsALinkIsAttachedAsAnyDisk) {
  TScopedWorkingFolder cwd(root_.Dir());
  TTempFolder outside("vantorel-outside");
  outside.Write("disk.img", "outside");
  const struct {
    const char* disk;
    const char* target;
    const char* option;
    bool attached;
  } cases[] = {{"hdb.img", "disk.img", "-hdb", true},
               {"hdd-demo.img", "disk.img", "-hdd", true},
               {"hdb.img", "gone.img", "-hdb", false},
               {"hdd-demo.img", "gone.img", "-hdd", false}};
  for (const auto& c : cases) {
    const std::string link = root_.Path(std::string("images/hdd/") + c.disk);
    // Links to disk.img are attached; links to gone.img point nowhere and are left out of the
    // command line.
    std::filesystem::create_symlink(outside.Path(c.target), link);
    console_.AddInput("");
    Run();
    const std::string named = std::string("images//hdd//") + c.disk;
    EXPECT_EQ(HasRun(Args(), {c.option, named}), c.attached) << c.disk << " " << c.target;
    EXPECT_EQ(HasLine(Args(), c.option), c.attached) << c.disk << " " << c.target;
    // QEMU runs in every case.
    EXPECT_TRUE(root_.Exists("qemu-args.txt")) << c.disk << " " << c.target;
    // The run keeps the link a link and leaves the contents of its target as they were.
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.disk << " " << c.target;
    EXPECT_EQ(outside.Read("disk.img"), "outside") << c.disk;
    EXPECT_FALSE(outside.Exists("gone.img")) << c.disk;
    EXPECT_EQ(console_.InputLeft(), 0u);
    // Link and record are removed so the next case starts with neither.
    std::filesystem::remove(link);
    std::filesystem::remove(root_.Path("qemu-args.txt"));
  }
}

TEST_F(RunOsTest, SecondBuildAndItsErrorFile) {
  QemuChoice = 3;
  root_.Recorder("qemu2/qemu.exe", "qemu2-args.txt",
                 "printf 'a\\nb\\n' > \"$(dirname \"$0\")/stderr.txt\"");
  console_.AddInput("");
  Run();
  EXPECT_TRUE(HasLine(Rows(), " QEMU: 1.0"));
  // The two empty rows are the blank row after the report and the one RunQemuAndWait writes before
  // Press <Enter>.
  EXPECT_TRUE(HasRun(Rows(), {" Qemu .... [ ERROR ]", "  QEMU ERROR:   a", "  b", "", "",
                              " Press <Enter> to continue"}));
  // The second recorded argument is the folder after -L, showing the second build ran.
  EXPECT_EQ(root_.Lines("qemu2-args.txt")[1], "./qemu2");
  // The file is shown, not emptied.
  EXPECT_EQ(root_.Read("qemu2/stderr.txt"), "a\nb\n");
  QemuChoice = 0;
}

TEST_F(RunOsTest, EmptyOrMissingErrorFileGivesNoReport) {
  for (bool present : {false, true}) {
    // First pass: no file; second: an empty one. Neither is reported.
    if (present) root_.Write("qemu1/stderr.txt", "");
    console_.AddInput("");
    Run();
    EXPECT_FALSE(HasLine(Rows(), " Qemu .... [ ERROR ]"));
  }
}

TEST_F(RunOsTest, ErrorFileLeftByAnEarlierRunShowsAgain) {
  // A file left from before is reported although this run wrote nothing to it.
  root_.Write("qemu1/stderr.txt", "old line");
  console_.AddInput("");
  Run();
  EXPECT_TRUE(HasLine(Rows(), "  QEMU ERROR:   old line"));
}

TEST_F(RunOsTest, ImageNameWithAFolderIsRefused) {
  // Backslash and slash parents, a drive prefix, a bare .. and a name with escape characters; the
  // last is shown through PrintableText.
  for (const char* name : {"..\\..\\x", "../x", "c:x", "..", "\x1b]0;title\x07x.iso"}) {
    console_.AddInput("");
    Run(name);
    EXPECT_TRUE(HasLine(Rows(), " * ERROR bad image file name: " + PrintableText(name)));
    EXPECT_TRUE(HasLine(Rows(), " Operation was not succesful"));
    EXPECT_FALSE(HasLine(Rows(), " Host OS: 64-bit"));
    EXPECT_FALSE(root_.Exists("qemu-args.txt"));
  }
}

TEST_F(RunOsTest, MissingQemuEndsTheProgram) {
  // Without the program the run raises EUnhandledError naming the root, the program in backslash
  // form and the start of its options.
  std::filesystem::remove(root_.Path("qemu1/qemu.exe"));
  try {
    Run();
    FAIL() << "no error";
  } catch (const EUnhandledError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Failed to execute " + root_.Dir() + "qemu1\\qemu -L", 0),
              0u)
        << e.what();
  }
}

// A root with recording kqemu tools and a console, new for each case, so
// that what one case left behind never lets the next one pass.
struct TKqemuCase {
  TKqemuCase() : Scope(Screen) {
    Qemu1Version = "0.9.1";
    Qemu2Version = "1.0";
    Host64Bit = false;
    Root.Recorder("kqemu/USB-Kqemu.exe", "kqemu-start.txt");
    Root.Recorder("kqemu/USB-Kqemu-Halt.exe", "kqemu-stop.txt", "exit 3");
  }
  TStandInRoot Root;
  TRestore<bool> Host64{Host64Bit};
  // Screen is declared before Scope, so it is built by the time Scope takes it.
  TMemoryConsole Screen{200, 400};
  TScopedMemoryConsole Scope;
};

// The test writes " QEMU: " itself, since ChooseQemuVariant writes only the version.
TEST(KqemuTest, LoadedForTheAutomaticChoiceOnA32BitHost) {
  // Values outside 0 to 3 are the automatic choice, for the loader too.
  for (int choice : {0, 1, 4, -1}) {
    TKqemuCase k;
    QemuChoice = choice;
    Write(" QEMU: ");
    const TQemuVariant v = ChooseQemuVariant();
    StopKqemu();
    EXPECT_TRUE(HasRun(k.Screen.Rows(), {" QEMU: 0.9.1", " Starting kqemu ... [ OK ]",
                                          " Stopping kqemu ... [ OK ]"}))
        << choice;
    EXPECT_TRUE(v.Kqemu) << choice;
    EXPECT_TRUE(k.Root.Exists("kqemu-start.txt")) << choice;
    EXPECT_TRUE(k.Root.Exists("kqemu-stop.txt")) << choice;
  }
}

// With both tools gone each step shows [ ERROR ] and nothing is raised.
TEST(KqemuTest, MissingToolsSayErrorAndTheRunGoesOn) {
  TKqemuCase k;
  std::filesystem::remove_all(k.Root.Path("kqemu"));
  Write(" QEMU: ");
  ChooseQemuVariant();
  StopKqemu();
  EXPECT_TRUE(HasRun(k.Screen.Rows(), {" QEMU: 0.9.1", " Starting kqemu ... [ ERROR ]",
                                        " Stopping kqemu ... [ ERROR ]"}));
}

TEST(KqemuTest, NothingForOtherChoicesOrA64BitHost) {
  const struct {
    int choice;
    bool host64;
  } cases[] = {{2, false}, {3, false}, {0, true}, {1, true}, {4, true}};
  for (const auto& c : cases) {
    TKqemuCase k;
    QemuChoice = c.choice;
    Host64Bit = c.host64;
    ChooseQemuVariant();
    // StartKqemu called directly still does nothing, as the tool runner asks UsesKqemu itself.
    StartKqemu();
    StopKqemu();
    EXPECT_EQ(k.Screen.Text().find("kqemu"), std::string::npos) << c.choice;
    EXPECT_FALSE(k.Root.Exists("kqemu-start.txt")) << c.choice;
    EXPECT_FALSE(k.Root.Exists("kqemu-stop.txt")) << c.choice;
  }
}

}  // namespace
