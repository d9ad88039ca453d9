// Creating, deleting and preparing a virtual disk, as the screens show it,
// with stand-ins for qemu-img, Wget and QEMU (and the real qemu-img) in a
// temporary root that is also the working folder.
#include "main/disks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "main/settings.h"
#include "platform/runerror.h"
#include "tests/support/console_memory.h"
#include "tests/support/standin_root.h"

namespace {


const char kPmIndex[] =
    "[categories]\ncount=0\n[hddmanager]\ndownload=http://127.0.0.1:1/pm.iso\n"
    "filename=pm.iso\nmd5=\n";

class DiskTest : public ::testing::Test {
 protected:
  // Each test gets a fresh root, and the members start in their declared order: root_ before cwd_,
  // so the folder exists before it becomes the working folder, and console_ before scope_, which
  // puts it in use. KeepScreens keeps every cleared screen, so Screen(n) and AllScreens can look
  // back past later clears.
  DiskTest() : console_(200, 400), scope_(console_), cwd_(root_.Dir()) {
    console_.KeepScreens();
    // With DbDir "db", the catalogue index is looked for at db/db.ini under the root, as the error
    // row in WithoutAnIndexOrAManagerEntryNothingRuns shows.
    DbDir = "db";
    QemuChoice = 2;
    // The QEMU runs expected below carry "-m", "64", which follows this value.
    QemuRam = 64;
    DisableRamCheck = true;
    DisableMd5Check = false;
    Qemu1Version = "0.9.1";
    // qemu-img's stand-in records its arguments and makes the disk with the
    // contents of img-answer ("none" makes nothing).
    root_.Script("qemu1/qemu-img.exe",
                 "printf '%s\\n' \"$@\" > qemu-img-args.txt\n"
                 "test -e \"$4\" && echo old > disk-was-there\n"
                 "a=$(cat img-answer); [ \"$a\" = none ] || printf %s \"$a\" > \"$4\"");
    // By default every run of qemu-img leaves the four bytes "vmdk", which the tests expect
    // CreateHdd to take as a created disk.
    ImgAnswer("vmdk");
    // Each QEMU run's arguments land in qemu-args.txt, and Runs reads them back as one list per
    // run, so Runs().size() counts the runs.
    root_.RunRecorder("qemu1/qemu.exe", "qemu-args.txt");
  }
  // Puts QemuRam, DisableRamCheck and QemuChoice back to 0 and false, so a later test does not
  // inherit this fixture's values.
  ~DiskTest() override {
    QemuRam = 0;
    DisableRamCheck = false;
    QemuChoice = 0;
  }

  // "none" makes the next qemu-img run write no file, and "" makes it write an empty one, the two
  // cases NoFileOrAnEmptyFileIsAFailedCreation checks.
  void ImgAnswer(const std::string& a) { root_.Write("img-answer", a); }
  std::vector<std::vector<std::string>> Runs() const { return root_.Runs("qemu-args.txt"); }
  std::vector<std::string> Rows() const { return console_.Rows(); }
  // The last row written to, before the line end of the last input.
  std::string LastRow() const {
    // Trailing blank rows are dropped. For example, rows {" > 2", "", ""} give " > 2", which shows
    // that nothing was written after the answer.
    auto rows = Rows();
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows.empty() ? "" : rows.back();
  }
  // back 0 is the current screen and 1 the one before the last clear. back must be below the
  // number of kept screens.
  std::string Screen(int back = 0) const {
    const auto s = AllScreens(console_);
    return s[s.size() - 1 - static_cast<size_t>(back)];
  }

  TStandInRoot root_;
  TMemoryConsole console_;
  TScopedMemoryConsole scope_;
  TScopedWorkingFolder cwd_;
};

// These are rows 4 to 9 of the size prompt. The rows before them belong to whatever ShowTitle
// draws above the title.
const std::vector<std::string> kSizeScreen = {
    "",
    "                 VIRTUAL HDD",
    "",
    " Enter the size of the new HDD:",
    " Examples: 100M, 1G, 5G, ...",
    "",
};

// "", "0M", "k" and "G" are all in IsRefusedHddSize's list, so the prompt is drawn again for each,
// giving five clears for five inputs. "0" is not in the list, but CreateHdd stops on exactly "0"
// before it looks at any disk.
TEST_F(DiskTest, RefusedSizesDrawThePromptAgainAndZeroEndsWithNothingTouched) {
  root_.Write("images/hdd/hdb.img", "old disk");
  console_.AddInput({"", "0M", "k", "G", "0"});
  EXPECT_FALSE(CreateHdd("hdb.img"));
  EXPECT_EQ(console_.Clears(), 5);
  auto rows = Rows();
  ASSERT_GE(rows.size(), 11u);
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 4, rows.begin() + 10), kSizeScreen);
  EXPECT_EQ(rows[10], " > 0");
  EXPECT_EQ(root_.Read("images/hdd/hdb.img"), "old disk");
  EXPECT_FALSE(root_.Exists("qemu-img-args.txt"));
  EXPECT_EQ(console_.InputLeft(), 0u);
}

// Each size needs three inputs: the size, Enter after success, and "2" at the partition question.
// "1024K" is 1024 × 1024 = 1048576 bytes, not below 1048576, so it is not refused. The leading
// blank of " 1G" is lost when the command line is split.
TEST_F(DiskTest, SizesGoToQemuImgAsTyped) {
  for (const char* size : {"1024K", "1g", " 1G"}) {
    console_.AddInput({size, "", "2"});
    EXPECT_FALSE(CreateHdd("hdd-x.img")) << size;
    EXPECT_EQ(root_.Lines("qemu-img-args.txt"),
              (std::vector<std::string>{"create", "-f", "vmdk", "images//hdd//hdd-x.img",
                                        std::string(size).substr(size[0] == ' ' ? 1 : 0)}))
        << size;
    EXPECT_TRUE(HasLine(Rows(), " Your HDD was created succesfully"));
  }
}

// "0" is neither Yes (1) nor No, so AskForPartitions returns false and ManageHdd never runs.
// Screen(1) is the creation screen that came before the question.
TEST_F(DiskTest, CreatedDiskAndThePartitionQuestion) {
  console_.AddInput({"1G", "", "0"});
  EXPECT_FALSE(CreateHdd("hdb.img"));
  EXPECT_NE(Screen(1).find(" Creating new HDD, please wait.\n DO NOT CLOSE THIS WINDOW!\n\n"
                           " Creating 1G HDD\n\n HDD was created succefully!\n"
                           " Press <enter> to continue\n\n"),
            std::string::npos)
      << Screen(1);
  const std::vector<std::string> question = {
      "",
      "                 VIRTUAL HDD",
      "",
      " Your HDD was created succesfully",
      " Do you want to create partitions on it and/or format it?",
      "",
      "     1) Yes",
      "     2) No",
      "",
      " > 0",
  };
  auto rows = Rows();
  // rows.end() - 1 leaves out the row after the answer, so the question is compared down to " >
  // 0".
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 4, rows.end() - 1), question);
  EXPECT_EQ(root_.Read("images/hdd/hdb.img"), "vmdk");
  EXPECT_FALSE(root_.Exists("qemu-args.txt"));
}

// "1" at the question calls ManageHdd. pm.iso is already in images, so nothing is downloaded.
// hdd-x.img is not the global disk, so ManagerDiskPiece puts "-hda" with its path first.
TEST_F(DiskTest, YesAtThePartitionQuestionRunsThePartitionManager) {
  root_.Write("db/db.ini", kPmIndex);
  root_.Write("images/pm.iso", "cd");
  console_.AddInput({"1G", "", "1", ""});
  EXPECT_TRUE(CreateHdd("hdd-x.img"));
  ASSERT_EQ(Runs().size(), 1u);
  EXPECT_TRUE(HasRun(Runs()[0], {"-hda", "images//hdd//hdd-x.img", "-m", "64", "-vga", "vmware"}));
  EXPECT_EQ(console_.InputLeft(), 0u);
}

// Here the script hands its arguments to the qemu-img found on PATH, so the disk is a real image
// rather than the "vmdk" bytes.
TEST_F(DiskTest, TheRealQemuImgMakesADiskOfSizeAboveZero) {
  root_.Script("qemu1/qemu-img.exe", "exec qemu-img \"$@\"");
  console_.AddInput({"1M", "", "2"});
  EXPECT_FALSE(CreateHdd("hdb.img"));
  EXPECT_TRUE(HasLine(Rows(), " Your HDD was created succesfully"));
  std::string head = root_.Read("images/hdd/hdb.img").substr(0, 4);
  EXPECT_EQ(head, "KDMV");  // a VMDK sparse disk
}

// With no file, HddWasCreated finds none and shows kNotCreated. With an empty file, qemu-img ended
// well but FileSizeOf is 0, so it shows " Unknown ERROR" and erases the empty file. Neither case
// asks the partition question, so two inputs are enough.
TEST_F(DiskTest, NoFileOrAnEmptyFileIsAFailedCreation) {
  ImgAnswer("none");
  console_.AddInput({"1G", ""});
  EXPECT_FALSE(CreateHdd("hdb.img"));
  EXPECT_TRUE(HasRun(Rows(), {" Creating 1G HDD", "", " *ERROR* - HDD was NOT created!",
                              " Press <Enter> to continue"}));
  EXPECT_FALSE(root_.Exists("images/hdd/hdb.img"));

  ImgAnswer("");
  console_.AddInput({"1G", ""});
  EXPECT_FALSE(CreateHdd("hdb.img"));
  EXPECT_TRUE(HasRun(Rows(), {" Creating 1G HDD", "", " Unknown ERROR", " Press <Enter> to continue"}));
  EXPECT_FALSE(root_.Exists("images/hdd/hdb.img"));
  EXPECT_EQ(console_.InputLeft(), 0u);
}

// The script writes disk-was-there only when its fourth argument, the disk path, already exists.
// Its absence shows the old disk was renamed aside before qemu-img started. Since "none" makes no
// file, the aside disk is renamed back and kOldKept is shown.
TEST_F(DiskTest, AnOldDiskIsSetAsideFirstWithoutAQuestion) {
  root_.Write("images/hdd/hdb.img", "old disk");
  ImgAnswer("none");
  console_.AddInput({"2G", ""});
  EXPECT_FALSE(CreateHdd("hdb.img"));
  EXPECT_NE(Screen(1).find("\n\n Deleting old HDD, please wait.\n DO NOT CLOSE THIS WINDOW!\n\n"),
            std::string::npos)
      << Screen(1);
  EXPECT_FALSE(root_.Exists("disk-was-there"));
  EXPECT_TRUE(HasRun(Rows(), {" *ERROR* - HDD was NOT created!", " The old HDD was kept.",
                              " Press <Enter> to continue"}));
  EXPECT_EQ(root_.Read("images/hdd/hdb.img"), "old disk");
}

// The lines that refuse a size shown as given, with an old disk kept.
std::string TooSmall(const std::string& shown) {
  // The lines RefuseHddSize prints for a size shown as given, with kOldKept because each case
  // starts with an old disk.
  return "\n *ERROR* - HDD was NOT created!\n The size " + shown +
         " is below 1 MB (a number alone is bytes); for example 10M.\n The old HDD was kept.\n"
         " Press <Enter> to continue\n";
}

// The real qemu-img: a size it refuses leaves no disk, and under a
// file-size limit of 0 it fails with an empty one; both keep the old disk.
// A good size replaces it.
TEST_F(DiskTest, TheOldDiskIsKeptUnlessTheRealQemuImgMadeANewOne) {
  // This 512-byte old disk is compared byte for byte after each case.
  const std::string old = std::string(510, 'o') + "\x55\xaa";
  const struct {
    std::string size;
    const char* tool;
    std::string lines;
    bool made;
  } cases[] = {
      {"abc", "exec qemu-img \"$@\"",
       "\n *ERROR* - HDD was NOT created!\n The old HDD was kept.\n Press <Enter> to continue\n", false},
      // Read as bytes, 10 would make a disk of one sector; so would hex,
      // a "+" and quotes, which qemu-img and the command line take too.
      {"10", "exec qemu-img \"$@\"", TooSmall("10"), false},
      {"0x10", "exec qemu-img \"$@\"", TooSmall("0x10"), false},
      {"+10", "exec qemu-img \"$@\"", TooSmall("+10"), false},
      {"\"10\"", "exec qemu-img \"$@\"", TooSmall("\"10\""), false},
      {std::string("10\0M", 4), "exec qemu-img \"$@\"", TooSmall("10?M"), false},
      {"1M", "trap '' XFSZ; ulimit -f 0; exec qemu-img \"$@\"",
       "\n *ERROR* - HDD was NOT created!\n The old HDD was kept.\n Press <Enter> to continue\n", false},
      {"1M", "exec qemu-img \"$@\"", "\n HDD was created succefully!\n Press <enter> to continue\n",
       true},
  };
  // Each case rewrites the old disk and the qemu-img script. "abc" is no size, so
  // IsTooSmallHddSize lets it through and qemu-img refuses it. "10\0M" is cut at the NUL to "10",
  // which is 10 bytes. "0x10" is 16 bytes. Under ulimit -f 0 qemu-img fails, so the result is
  // kNotCreated rather than " Unknown ERROR".
  for (const auto& c : cases) {
    root_.Write("images/hdd/hdb.img", old);
    root_.Script("qemu1/qemu-img.exe", c.tool);
    console_.AddInput({c.size, ""});
    // Only a made disk reaches the partition question, which needs this extra answer.
    if (c.made) console_.AddInput("2");  // no partitions
    CreateHdd("hdb.img");
    // When a disk is made, the question screen follows, so the result lines are on the screen
    // before it.
    const std::string screen = Screen(c.made ? 1 : 0);
    EXPECT_NE(screen.find(c.lines), std::string::npos) << c.tool << "\n" << screen;
    const std::string disk = root_.Read("images/hdd/hdb.img");
    EXPECT_EQ(c.made ? disk.substr(0, 4) : disk, c.made ? "KDMV" : old) << c.tool;
    // No set-aside file is left over: success erases it, and each failure renames it back.
    EXPECT_FALSE(root_.Exists("images/hdd/hdb.img.old~")) << c.tool;
    EXPECT_EQ(console_.InputLeft(), 0u) << c.tool;
  }
}

// qemu-img under a file-size limit leaves a disk cut short after its
// header and still ends with 0; one killed at its end leaves a whole disk.
// Neither is taken: the old disk goes back, as it was.
TEST_F(DiskTest, ADiskQemuImgDidNotFinishIsNoDisk) {
  // The 100G case is expected to end badly under the one-block limit. The trapped 1M case ends
  // with 0 but leaves a short file that IsWholeDiskFile rejects. In the third case, the script
  // kills its own shell after qemu-img, so the run does not end well even though the file is
  // whole.
  const std::string old = std::string(510, 'o') + "\x55\xaa";
  const struct {
    const char* size;
    const char* tool;
  } cases[] = {
      {"100G", "ulimit -f 1; exec qemu-img \"$@\""},
      {"1M", "trap '' XFSZ; ulimit -f 1; exec qemu-img \"$@\""},
      {"1M", "qemu-img \"$@\"; kill -KILL $$"},
  };
  for (const auto& c : cases) {
    root_.Write("images/hdd/hdb.img", old);
    root_.Script("qemu1/qemu-img.exe", c.tool);
    console_.AddInput({c.size, ""});
    EXPECT_FALSE(CreateHdd("hdb.img")) << c.tool;
    EXPECT_TRUE(HasRun(Rows(), {" Creating " + std::string(c.size) + " HDD", "",
                                " *ERROR* - HDD was NOT created!", " The old HDD was kept.",
                                " Press <Enter> to continue"}))
        << c.tool << "\n" << Screen();
    EXPECT_EQ(root_.Read("images/hdd/hdb.img"), old) << c.tool;
    EXPECT_FALSE(root_.Exists("images/hdd/hdb.img.old~")) << c.tool;
    EXPECT_EQ(console_.InputLeft(), 0u) << c.tool;
  }
}

// A size below 1 MB is a typo for megabytes: nothing is run, the old disk
// stays as it is, and the screen says why, and that the old disk was kept
// only when there is one.
TEST_F(DiskTest, ASizeBelowOneMegabyteIsRefusedBeforeTheOldDiskIsTouched) {
  // "512k" and "0.5M" are 524288 bytes, and "1023K" is 1047552, all below 1048576. "0K" is not in
  // the refused list, which holds "0k" and is case-sensitive, so it reaches the size check as 0.
  for (bool old : {true, false}) {
    for (const char* size : {"10", "512k", "1023K", "0K", "0.5M"}) {
      if (old) root_.Write("images/hdd/hdb.img", "old disk");
      else std::filesystem::remove(root_.Path("images/hdd/hdb.img"));
      console_.AddInput({size, ""});
      EXPECT_FALSE(CreateHdd("hdb.img"));
      std::vector<std::string> screen = {
          "", "                 VIRTUAL HDD", "", " *ERROR* - HDD was NOT created!",
          std::string(" The size ") + size +
              " is below 1 MB (a number alone is bytes); for example 10M."};
      if (old) screen.push_back(" The old HDD was kept.");
      screen.push_back(" Press <Enter> to continue");
      const auto rows = Rows();
      ASSERT_GE(rows.size(), 4 + screen.size());
      EXPECT_EQ(std::vector<std::string>(rows.begin() + 4, rows.begin() + 4 + static_cast<long>(screen.size())), screen) << size;
      EXPECT_EQ(console_.InputLeft(), 0u) << size;
      EXPECT_FALSE(root_.Exists("qemu-img-args.txt")) << size;
      // A refused size neither creates nor removes a disk: the file exists only in the rounds that
      // wrote it.
      EXPECT_EQ(root_.Exists("images/hdd/hdb.img"), old) << size;
      if (old) {
        EXPECT_EQ(root_.Read("images/hdd/hdb.img"), "old disk") << size;
      }
      EXPECT_FALSE(root_.Exists("images/hdd/hdb.img.old~")) << size;
    }
  }
}

// With the program gone, running qemu-img throws EUnhandledError. RunQemuImg renames the aside
// disk back before rethrowing, so the old disk is in place. Only one input is needed, since the
// throw comes before any other read.
TEST_F(DiskTest, AQemuImgThatCannotBeStartedLeavesTheOldDiskInPlace) {
  root_.Write("images/hdd/hdb.img", "old disk");
  std::filesystem::remove(root_.Path("qemu1/qemu-img.exe"));
  console_.AddInput("1G");
  EXPECT_THROW(CreateHdd("hdb.img"), EUnhandledError);
  EXPECT_EQ(root_.Read("images/hdd/hdb.img"), "old disk");
}

// A disk that is a link is replaced as a link: qemu-img never writes where
// it points, whether that file is there or not, and a refused size keeps it.
TEST_F(DiskTest, ADiskThatIsALinkIsNeverWrittenThrough) {
  // For each case a fresh link at hdb.img points into a folder outside the root. A link to a
  // missing file is still moved aside and replaced. "abc" is refused by qemu-img, so the link is
  // renamed back and is still a link.
  TTempFolder outside("vantorel-outside");
  outside.Write("disk.img", "outside");
  const struct {
    const char* target;
    const char* size;
    bool replaced;
  } cases[] = {{"disk.img", "1M", true}, {"gone.img", "1M", true}, {"disk.img", "abc", false}};
  root_.Script("qemu1/qemu-img.exe", "exec qemu-img \"$@\"");
  for (const auto& c : cases) {
    const std::string link = root_.Path("images/hdd/hdb.img");
    std::filesystem::remove(link);
    std::filesystem::create_symlink(outside.Path(c.target), link);
    console_.AddInput({c.size, ""});
    if (c.replaced) console_.AddInput("2");  // no partitions
    CreateHdd("hdb.img");
    EXPECT_EQ(console_.InputLeft(), 0u) << c.target << " " << c.size;
    EXPECT_EQ(outside.Read("disk.img"), "outside") << c.target << " " << c.size;
    EXPECT_FALSE(outside.Exists("gone.img")) << c.target << " " << c.size;
    EXPECT_EQ(std::filesystem::is_symlink(link), !c.replaced) << c.target << " " << c.size;
    if (c.replaced) {
      EXPECT_EQ(root_.Read("images/hdd/hdb.img").substr(0, 4), "KDMV");
    }
    EXPECT_FALSE(root_.Exists("images/hdd/hdb.img.old~")) << c.target << " " << c.size;
  }
}

// A console whose user does something at the n-th line read.
class TActingConsole : public TMemoryConsole {
 public:
  // act runs just before the read-th line is read, so a test can change files while the code waits
  // at that prompt. An empty act does nothing.
  TActingConsole(int read, std::function<void()> act)
      : TMemoryConsole(200, 400), read_(read), act_(std::move(act)) {
    KeepScreens();
  }
  // reads_ counts every line read, including the Enter at each prompt, so read_ picks the place in
  // the dialogue.
  bool ReadLine(std::string& line) override {
    if (++reads_ == read_ && act_) act_();
    return TMemoryConsole::ReadLine(line);
  }

 private:
  int read_, reads_ = 0;
  std::function<void()> act_;
};

// The file that keeps the old disk from being set aside is named: the disk
// when it is read-only, the set-aside name when a folder or a read-only
// file holds it. Nothing is created over the old disk unless the user
// clears that file at the prompt.
TEST_F(DiskTest, AnOldDiskThatCannotBeSetAsideIsLeftToTheUser) {
  // For a read-only disk, MoveOldHddAside names the disk itself. For a folder or a read-only file
  // at the set-aside name, EraseFile fails and that name is shown instead. Each case runs once
  // uncleared and once cleared at the manual-delete prompt.
  const std::string disk = root_.Path("images/hdd/hdb.img");
  const std::string aside = disk + ".old~";
  const struct {
    const char* what;
    std::function<void()> plant;
    const char* named;
    std::function<void()> clear;
  } cases[] = {
      {"read-only disk", [&] { ::chmod(disk.c_str(), 0444); }, "images\\hdd\\hdb.img",
       [&] { std::filesystem::remove(disk); }},
      {"folder aside", [&] { root_.Write("images/hdd/hdb.img.old~/x", "x"); },
       "images\\hdd\\hdb.img.old~", [&] { std::filesystem::remove_all(aside); }},
      {"read-only aside",
       [&] {
         root_.Write("images/hdd/hdb.img.old~", "other");
         ::chmod(aside.c_str(), 0444);
       },
       "images\\hdd\\hdb.img.old~", [&] { std::filesystem::remove(aside); }},
  };
  for (const auto& c : cases) {
    for (bool cleared : {false, true}) {
      // Every round starts with no set-aside entry and a writable old disk. Permission is given
      // back before removal so the fixture can write the disk again.
      std::filesystem::remove_all(aside);
      if (std::filesystem::exists(disk)) ::chmod(disk.c_str(), 0644);
      std::filesystem::remove(disk);
      std::filesystem::remove(root_.Path("qemu-img-args.txt"));
      root_.Write("images/hdd/hdb.img", "old disk");
      c.plant();
      // The size, then the prompt to delete by hand.
      TActingConsole user(2, cleared ? c.clear : std::function<void()>());
      TScopedMemoryConsole scope(user);
      user.AddInput({"2G", "", ""});
      // A cleared round goes on to creation, which reads Enter after success and then "2" at the
      // partition question.
      if (cleared) user.AddInput("2");  // no partitions
      EXPECT_FALSE(CreateHdd("hdb.img"));
      const auto screens = AllScreens(user);
      const std::string prompt = std::string(" DO NOT CLOSE THIS WINDOW!\n\n ERROR - cannot delete file.\n"
                                             "  ^^   Delete file ") +
                                 c.named + " manually and press <Enter>\n";
      // In a cleared round, the prompt screen is followed by the creation screen and the question
      // screen, so it is third from the end.
      const std::string& at = screens[cleared ? screens.size() - 3 : screens.size() - 1];
      EXPECT_NE(at.find(prompt), std::string::npos) << c.what << "\n" << at;
      EXPECT_EQ(user.InputLeft(), 0u) << c.what << " " << cleared;
      EXPECT_FALSE(root_.Exists("disk-was-there")) << c.what << " " << cleared;
      if (cleared) {
        EXPECT_EQ(root_.Read("images/hdd/hdb.img"), "vmdk") << c.what;
        EXPECT_FALSE(std::filesystem::exists(aside)) << c.what;
        continue;
      }
      EXPECT_NE(at.find(prompt + "\n *ERROR* - HDD was NOT created!\n The old HDD was kept.\n"
                                 " Press <Enter> to continue\n"),
                std::string::npos)
          << c.what << "\n" << at;
      EXPECT_FALSE(root_.Exists("qemu-img-args.txt")) << c.what;
      EXPECT_EQ(root_.Read("images/hdd/hdb.img"), "old disk") << c.what;
      // Only the read-only disk case has nothing at the set-aside name. In the other cases, the
      // planted folder or file is still there.
      EXPECT_TRUE(std::filesystem::exists(aside) || std::string(c.what) == "read-only disk")
          << c.what;
    }
  }
}

// "1" deletes the disk and waits for Enter. "2" and "0" return straight after ReadYesNo without
// writing anything more.
TEST_F(DiskTest, DeleteAnsweredYesNoOrZero) {
  const struct {
    const char* answer;
    bool gone;
  } cases[] = {{"1", true}, {"2", false}, {"0", false}};
  for (const auto& c : cases) {
    root_.Write("images/hdd/hdd-x.img", "disk");
    console_.AddInput(c.answer);
    if (c.gone) console_.AddInput("");
    DeleteHdd("hdd-x.img");
    EXPECT_EQ(!root_.Exists("images/hdd/hdd-x.img"), c.gone) << c.answer;
    EXPECT_EQ(console_.InputLeft(), 0u);
    if (c.gone) {
      // The second clear before the deletion's screen wipes an empty one.
      EXPECT_NE(Screen(2).find("                     HDD\n\n Do you want to delete virtual HDD?\n\n"
                               "     1) Yes\n     2) No\n\n > 1\n"),
                std::string::npos)
          << Screen(2);
      EXPECT_TRUE(HasRun(Rows(), {"                  HDD SETUP", "", " Virtual HDD was deleted",
                                  " Press <enter> to continue"}));
    } else {
      // Nothing is written after the answer.
      EXPECT_EQ(LastRow(), std::string(" > ") + c.answer);
    }
  }
}

// A missing disk takes one Enter. A read-only disk makes EraseFile fail, so " Unknown ERROR" is
// shown and the file stays.
TEST_F(DiskTest, DeleteAMissingDiskOrOneTheSystemRefuses) {
  console_.AddInput("");
  DeleteHdd("hdb.img");
  EXPECT_TRUE(HasRun(Rows(), {"                     HDD", "", " Virtual HDD not exists",
                              " Press <enter> to continue"}));
  root_.Write("images/hdd/hdb.img", "disk");
  ::chmod((root_.Dir() + "images/hdd/hdb.img").c_str(), 0444);
  console_.AddInput({"1", ""});
  DeleteHdd("hdb.img");
  EXPECT_TRUE(HasRun(Rows(), {" Unknown ERROR", " Press <enter> to continue"}));
  EXPECT_TRUE(root_.Exists("images/hdd/hdb.img"));
}

// Deleting a disk that is a link deletes the link, never the file it points
// to; one that points nowhere is a disk that does not exist.
TEST_F(DiskTest, ADiskThatIsALinkIsDeletedAsALink) {
  // After the link to an existing file is deleted, symlink_status shows nothing is left at its
  // path. A link to a missing file fails FileExists, so it counts as no disk and is left alone.
  TTempFolder outside("vantorel-outside");
  outside.Write("disk.img", "outside");
  const std::string link = root_.Path("images/hdd/hdd-x.img");
  std::filesystem::create_symlink(outside.Path("disk.img"), link);
  console_.AddInput({"1", ""});
  DeleteHdd("hdd-x.img");
  EXPECT_TRUE(HasLine(Rows(), " Virtual HDD was deleted"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
  EXPECT_EQ(outside.Read("disk.img"), "outside");

  std::filesystem::create_symlink(outside.Path("gone.img"), link);
  console_.AddInput("");
  DeleteHdd("hdd-x.img");
  EXPECT_TRUE(HasRun(Rows(), {" Virtual HDD not exists", " Press <enter> to continue"}));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(console_.InputLeft(), 0u);
}

// HddFilePath is relative, so after the working folder moves to "elsewhere", its empty images/hdd
// is searched and the root's disk is never seen.
TEST_F(DiskTest, DisksAreLookedForUnderTheWorkingFolder) {
  root_.Write("images/hdd/hdb.img", "disk");
  root_.Write("elsewhere/images/hdd/.keep", "");
  TScopedWorkingFolder other(root_.Dir() + "elsewhere");
  console_.AddInput("");
  DeleteHdd("hdb.img");
  EXPECT_TRUE(HasLine(Rows(), " Virtual HDD not exists"));
  EXPECT_TRUE(root_.Exists("images/hdd/hdb.img"));
}

// Each of the three calls takes one Enter. hdb.img, the global disk, gets no "-hda", yet the run
// still attaches it as "-hdb". "hdd-my os.img" keeps its blank inside one argument. images/temp is
// never made because pm.iso is already there.
TEST_F(DiskTest, ManageTheGlobalDiskOrAPerOsDiskWithThePartitionManagerPresent) {
  root_.Write("db/db.ini", kPmIndex);
  root_.Write("images/pm.iso", "cd");
  root_.Write("images/hdd/hdb.img", "disk");
  console_.AddInput({"", "", ""});
  ManageHdd("hdb.img");
  ManageHdd("hdd-x.img");
  ManageHdd("hdd-my os.img");
  const std::vector<std::string> base = {"-L", "./qemu1", "-soundhw", "ac97", "-localtime"};
  auto expect = [&](std::vector<std::string> rest) {
    std::vector<std::string> all = base;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
  };
  ASSERT_EQ(Runs().size(), 3u);
  EXPECT_EQ(Runs()[0], expect({"-m", "64", "-vga", "vmware", "-cdrom", "images//pm.iso", "-hdb",
                               "images//hdd//hdb.img", "-boot", "once=d"}));
  // The per-OS disk comes right after the base command, even when missing.
  EXPECT_EQ(Runs()[1], expect({"-hda", "images//hdd//hdd-x.img", "-m", "64", "-vga", "vmware",
                               "-cdrom", "images//pm.iso", "-hdb", "images//hdd//hdb.img",
                               "-boot", "once=d"}));
  EXPECT_TRUE(HasRun(Runs()[2], {"-hda", "images//hdd//hdd-my os.img", "-m"}));
  EXPECT_TRUE(HasRun(Rows(), {" |           Partition manager            |"}));
  EXPECT_FALSE(root_.Exists("images/temp"));
}

// A disk that is a link is the user's disk kept elsewhere: the partition
// manager gets it as any disk, and it stays a link. Where it points nowhere,
// the global disk is missing and not attached, and a per-OS disk is named
// to QEMU all the same.
TEST_F(DiskTest, ADiskThatIsALinkIsManagedAsAnyDisk) {
  // The global disk's "-hdb" appears only when its link points at a file. A per-OS disk gets
  // "-hda" even when its link points nowhere, because ManagerDiskPiece adds it without checking
  // the disk.
  root_.Write("db/db.ini", kPmIndex);
  root_.Write("images/pm.iso", "cd");
  TTempFolder outside("vantorel-outside");
  outside.Write("disk.img", "outside");
  const struct {
    const char* disk;
    const char* target;
    std::vector<std::string> attached;
  } cases[] = {
      {"hdb.img", "disk.img", {"-cdrom", "images//pm.iso", "-hdb", "images//hdd//hdb.img"}},
      {"hdd-x.img", "disk.img", {"-hda", "images//hdd//hdd-x.img", "-m"}},
      {"hdd-x.img", "gone.img", {"-hda", "images//hdd//hdd-x.img", "-m"}},
      {"hdb.img", "gone.img", {"-cdrom", "images//pm.iso", "-boot"}},
  };
  for (const auto& c : cases) {
    const std::string link = root_.Path(std::string("images/hdd/") + c.disk);
    std::filesystem::create_symlink(outside.Path(c.target), link);
    console_.AddInput("");
    ManageHdd(c.disk);
    ASSERT_EQ(Runs().size(), 1u) << c.disk << " " << c.target;
    EXPECT_TRUE(HasRun(Runs()[0], c.attached)) << c.disk << " " << c.target;
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.disk << " " << c.target;
    EXPECT_EQ(outside.Read("disk.img"), "outside") << c.disk;
    EXPECT_FALSE(outside.Exists("gone.img")) << c.disk;
    EXPECT_EQ(console_.InputLeft(), 0u);
    std::filesystem::remove(link);
    std::filesystem::remove(root_.Path("qemu-args.txt"));
  }
  // A per-OS disk beside a global disk that is a link: both attached.
  root_.Write("images/hdd/hdd-x.img", "disk");
  // A per-OS disk beside the global disk's link gets "-hda" for itself and "-hdb" for the link,
  // both in one run.
  std::filesystem::create_symlink(outside.Path("disk.img"), root_.Path("images/hdd/hdb.img"));
  console_.AddInput("");
  ManageHdd("hdd-x.img");
  ASSERT_EQ(Runs().size(), 1u);
  EXPECT_TRUE(HasRun(Runs()[0], {"-hda", "images//hdd//hdd-x.img", "-m"}));
  EXPECT_TRUE(HasRun(Runs()[0], {"-hdb", "images//hdd//hdb.img"}));
}

// The script reads its second argument as the -P folder and writes pm.iso there. The checks then
// find it in images and the CD attached, and the second kept screen shows the download.
TEST_F(DiskTest, AMissingPartitionManagerIsDownloadedFirst) {
  root_.Write("db/db.ini", kPmIndex);
  // Wget's stand-in saves the file into the -P folder.
  root_.Script("wget/wget.exe", "printf '%s\\n' \"$@\" > wget-args.txt\nprintf cd > \"$2pm.iso\"");
  console_.AddInput("");
  ManageHdd("hdb.img");
  EXPECT_EQ(root_.Lines("wget-args.txt"),
            (std::vector<std::string>{"-P", "images/temp/", "http://127.0.0.1:1/pm.iso"}));
  EXPECT_EQ(root_.Read("images/pm.iso"), "cd");
  ASSERT_EQ(Runs().size(), 1u);
  EXPECT_TRUE(HasRun(Runs()[0], {"-cdrom", "images//pm.iso", "-boot", "once=d"}));
  EXPECT_NE(AllScreens(console_)[1].find( " Downloading Partition manager\n"), std::string::npos);
}

// The script writes only to stderr and makes no file, so the download fails and ShowDownloadError
// takes the one Enter. QEMU never runs.
TEST_F(DiskTest, AFailedDownloadRunsNothing) {
  root_.Write("db/db.ini", kPmIndex);
  root_.Script("wget/wget.exe", "echo 'no such host' >&2");
  console_.AddInput("");
  ManageHdd("hdb.img");
  EXPECT_TRUE(HasRun(Rows(), {"", " Error in downloading image", " Press <Enter> to continue"}));
  EXPECT_FALSE(root_.Exists("qemu-args.txt"));
  EXPECT_EQ(console_.InputLeft(), 0u);
}

// Without db/db.ini, the full path is named and one Enter is taken. An index with no [hddmanager]
// section gives the defaults "ERROR", which pass the file-name check, and the download step then
// reports the missing link after two Enters.
TEST_F(DiskTest, WithoutAnIndexOrAManagerEntryNothingRuns) {
  console_.AddInput("");
  ManageHdd("hdb.img");
  EXPECT_EQ(LastRow(), " * ERROR File " + root_.Dir() + "db\\db.ini not exists!");
  EXPECT_EQ(console_.InputLeft(), 0u);

  root_.Write("db/db.ini", "[categories]\ncount=0\n");
  console_.AddInput({"", ""});
  ManageHdd("hdb.img");
  EXPECT_TRUE(HasRun(Rows(), {" Downloading Partition manager", "",
                              " * ERROR missing download link", "", " Press < ENTER >"}));
  EXPECT_FALSE(root_.Exists("qemu-args.txt"));
  EXPECT_FALSE(root_.Exists("images/temp"));
  EXPECT_EQ(console_.InputLeft(), 0u);
}

// Each call opens the index again, so rewriting db.ini between calls changes the file name used.
// Every bad name is stopped by IsImageFileName before any file is tested or downloaded, so only
// the first call runs QEMU.
TEST_F(DiskTest, TheManagerEntryIsReadAfreshAndMustNameABareFile) {
  root_.Write("db/db.ini", kPmIndex);
  root_.Write("images/pm.iso", "cd");
  console_.AddInput("");
  ManageHdd("hdb.img");
  // The screen shows a control character as "?".
  const std::pair<const char*, const char*> names[] = {{"..\\pm.iso", "..\\pm.iso"},
                                                       {"../pm.iso", "../pm.iso"},
                                                       {"c:pm.iso", "c:pm.iso"},
                                                       {"pm\x1b]0;x\x07.iso", "pm?]0;x?.iso"}};
  for (const auto& [name, shown] : names) {
    root_.Write("db/db.ini", std::string("[hddmanager]\ndownload=http://h/pm.iso\nfilename=") +
                                 name + "\n");
    console_.AddInput("");
    ManageHdd("hdb.img");
    EXPECT_TRUE(HasRun(Rows(), {std::string(" * ERROR bad image file name: ") + shown, "",
                                " Operation was not succesful", " Press <ENTER>"}))
        << name;
    EXPECT_EQ(console_.InputLeft(), 0u);
  }
  EXPECT_EQ(Runs().size(), 1u);
  EXPECT_FALSE(root_.Exists("images/temp"));
}

}  // namespace
