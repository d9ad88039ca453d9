/*
 * Drives the own-entry screens through an in-memory console: each test queues input lines, runs a
 * screen, then compares the console rows, the raw text written and the text of Own.ini. The
 * fixture declares two categories with Own as number 2, so OwnList reads the same file the screens
 * write. Tests that need a fresh console make a RecordingConsole, point the device at it, and
 * point it back at console_ at the end.
 */
#include "main/own_screens.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "main/catalogue.h"
#include "main/screens.h"
#include "platform/runerror.h"
#include "tests/support/console_memory.h"
#include "tests/support/own_root.h"

namespace {

// Whether the lines hold these lines one after another.
bool HasRun(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
  return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return HasRun(lines, {line});
}

// Keeps the text as written too, trailing blanks and all.
class RecordingConsole : public TMemoryConsole {
 public:
  RecordingConsole() : TMemoryConsole(300, 400) {}
  bool WriteText(const std::string& text) override {
    // Raw grows before the base class lays the text out into rows, so AfterTitle and the menu
    // checks can match exact text, line breaks included.
    Raw += text;
    return TMemoryConsole::WriteText(text);
  }
  std::string Raw;
};

// Entry 1 lacks vga; entry 2 lacks version and vga but has md5 and other; entry 3 has every key
// but md5 and other. The edit and delete tests rely on these gaps.
const char kThree[] =
    "[main]\ncount=3\n"
    "[1]\nname=OS1\nversion=1.0\ndownload=http://h/os1.iso\nfilename=os1.iso\nostype=cdrom\n"
    "[2]\nname=OS2\ndownload=http://h/os2.img\nfilename=os2.img\nostype=hdd\nmd5=ab\nother=-x\n"
    "[3]\nname=OS3\nversion=3.0\ndownload=http://h/os3.img\nfilename=os3.img\nostype=fdd\n"
    "vga=std\n";

// Rows are compared without trailing blanks, so the centred title is cut the same way before a
// search.
std::string TitleRow(const std::string& title) {
  std::string row = CenterText(title, 45);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// The rows of the failure notice, starting with a blank row.
const std::vector<std::string> kFailure = {"", " Operation was not succesful", " Press <ENTER>"};

class OwnScreenTest : public ::testing::Test {
 protected:
  // scope_ is declared after console_, so the console it takes is already constructed; with
  // CategoryCount 2 and index 0 of Categories left empty, Own is category 2.
  OwnScreenTest() : scope_(console_) {
    InitConsole();
    CategoryCount = 2;
    Categories = {"", "Linux", "Own"};
  }
  void WriteOwn(const std::string& text) { root_.Write("db/Own.ini", text); }
  std::string Own() const { return root_.Read("db/Own.ini"); }
  std::vector<std::string> Rows() const { return console_.Rows(); }
  // Runs a screen on the input and checks that it read all of it.
  void Run(void (*screen)(), const std::vector<std::string>& input) {
    for (const auto& line : input) console_.AddInput(line);
    screen();
    // A count of 0 shows that the screen consumed every queued line.
    EXPECT_EQ(console_.InputLeft(), 0u);
  }
  // What the screen wrote after its title line.
  std::string AfterTitle(const std::string& title) const {
    const std::string row = CenterText(title, 45) + "\n";
    // rfind takes the last title, so for Edit it returns the text after the form's title, not
    // after the list's title.
    const size_t at = console_.Raw.rfind(row);
    return at == std::string::npos ? "" : console_.Raw.substr(at + row.size());
  }
  std::vector<std::string> OwnList() {
    TStringArray list;
    const int n = GetCategoryCount(TCategoryFile(2));
    ReadCategoryList(TCategoryFile(2), list);
    // A negative count gives an empty vector instead of a reversed range.
    return std::vector<std::string>(list.begin(), list.begin() + std::max(n, 0));
  }

  TOwnRoot root_;
  RecordingConsole console_;
  TScopedMemoryConsole scope_;
};

TEST_F(OwnScreenTest, DatabaseSetupMenuLeadsToItsThreeScreens) {
  struct Case {
    std::vector<std::string> input;
    std::string next;  // the title of the screen that follows, "" for none
  } cases[] = {
      {{"0"}, ""},
      {{"1", "n", "v", "f", "d", "o", "g", ""}, "ADD OS"},
      {{"2", "0"}, "EDIT OS"},
      {{"3", "0"}, "DELETE OS"},
  };
  // Each case starts from count 0: 0 closes the menu; 1 runs the six-question add form and answers
  // the closing Enter; 2 and 3 reach their screens, and the 0 after them is the only further line
  // they read.
  for (const auto& c : cases) {
    RecordingConsole con;
    SetConsoleDevice(&con);
    WriteOwn("[main]\ncount=0\n");
    for (const auto& line : c.input) con.AddInput(line);
    DatabaseSetupMenu();
    EXPECT_EQ(con.InputLeft(), 0u);
    // The menu echoes the chosen digit after its prompt, so the raw text proves which row was
    // taken.
    EXPECT_NE(con.Raw.find(CenterText("DATABASE SETUP", 45) +
                           "\n\n  1) Add OS\n  2) Edit OS\n  3) Delete OS\n\n"
                           "  0) Go to Options Menu\n\n > " + c.input[0] + "\n"),
              std::string::npos)
        << c.input[0];
    if (!c.next.empty()) {
      EXPECT_TRUE(HasLine(con.Rows(), TitleRow(c.next))) << c.input[0];
    }
    SetConsoleDevice(&console_);
  }
}

TEST_F(OwnScreenTest, AddAsksSixBlocksAndStoresTheLinesWhole) {
  // The form asks for filename before download, while the file stores download first; the name
  // keeps its outer blanks, and the new file gets CR LF line ends.
  Run(AddOwnOs, {"  My OS ", "1.0", "my.iso", "http://h/my.iso", "cdrom", "std", ""});
  EXPECT_EQ(AfterTitle("ADD OS"),
            "\n"
            " OS name:\n Name of OS\n >   My OS \n\n"
            " OS version:\n Version of OS\n > 1.0\n\n"
            " OS filename:\n name of image (ubuntu0904.iso, ReactOS0310.img, ...) \n > my.iso\n\n"
            " OS download link: \n full download link with http:// or ftp:// \n"
            " > http://h/my.iso\n\n"
            " OS type: \n For cd/dvd image type `cdrom`, for hdd image type `hdd`, for fdd image"
            " type `fdd`\n > cdrom\n\n"
            " VGA card: \n cirrus [default] / std / vmware\n > std\n\n"
            "\n OS was saved, you can find it in `Own` category\n Press <Enter> to continue \n");
  EXPECT_EQ(Own(),
            "[main]\r\ncount=1\r\n[1]\r\nname=  My OS \r\nversion=1.0\r\n"
            "download=http://h/my.iso\r\nfilename=my.iso\r\nostype=cdrom\r\nvga=std\r\n");
}

TEST_F(OwnScreenTest, AddWithEveryPromptEmptyStillSaves) {
  // Seven empty lines: six fields and the Enter after the saved notice. The entry is then read
  // back from defaults alone.
  Run(AddOwnOs, {"", "", "", "", "", "", ""});
  EXPECT_TRUE(HasLine(Rows(), " OS was saved, you can find it in `Own` category"));
  EXPECT_EQ(OwnList(), std::vector<std::string>{"ERROR ERROR"});
}

TEST_F(OwnScreenTest, AddRefusesTheHundredAndFirstEntry) {
  WriteOwn("[main]\ncount=100\n");
  // The single line answers the Enter after the full notice; no question is asked and the file is
  // untouched.
  Run(AddOwnOs, {""});
  EXPECT_TRUE(HasRun(Rows(), {TitleRow("ADD OS"), "",
                              " Own category is full (100 OS), delete one before you add another",
                              " Press <Enter> to continue"}));
  EXPECT_FALSE(HasLine(Rows(), " OS name:"));
  EXPECT_EQ(Own(), "[main]\ncount=100\n");

  WriteOwn("[main]\ncount=99\n");
  // At 99 the add goes ahead as entry 100; only the name is non-empty, so only the name is
  // written.
  Run(AddOwnOs, {"Last", "", "", "", "", "", ""});
  EXPECT_EQ(Own(), "[main]\ncount=100\n[100]\nname=Last\n");
}

TEST_F(OwnScreenTest, EditKeepingEveryValueMovesTheEntryToTheEnd) {
  WriteOwn(kThree);
  // Choice 2, six empty answers that keep every value, and the closing Enter.
  Run(EditOwnOs, {"2", "", "", "", "", "", "", ""});
  // The list screen is cleared by the form; it stands in what was written.
  EXPECT_NE(console_.Raw.find(CenterText("EDIT OS", 45) +
                              "\n\n | Choose OS that you want to edit |\n\n"
                              "  1) Edit OS1 1.0\n  2) Edit OS2 ERROR\n  3) Edit OS3 3.0\n\n"
                              "  0) Go to Options Menu\n\n > 2\n"),
            std::string::npos);
  // The edit labels show the values the screen read, including the defaults ERROR and cirrus for
  // the version and vga that entry 2 lacks.
  EXPECT_EQ(AfterTitle("EDIT OS"),
            "\n"
            " OS name: OS2\n Name of OS\n new OS name: \n\n"
            " OS version: ERROR\n Version of OS\n new OS version: \n\n"
            " OS filename:os2.img\n name of image (ubuntu0904.iso, ReactOS0310.img, ...) \n"
            " new OS filename: \n\n"
            " OS download link: http://h/os2.img\n full download link with http:// or ftp:// \n"
            " new OS download link: \n\n"
            " OS type:hdd\n For cd/dvd image type `cdrom`, for hdd image type `hdd`, for fdd image"
            " type `fdd`\n new OS type: \n\n"
            " VGA card: cirrus\n cirrus [default] / std / vmware\n new VGA card: \n\n"
            "\n OS was saved, you can find it in `Own` category\n Press <Enter> to continue \n");
  // The missing version and vga are written out; md5 and other are gone.
  EXPECT_EQ(Own(),
            "[main]\ncount=3\n"
            "[1]\nname=OS1\nversion=1.0\ndownload=http://h/os1.iso\nfilename=os1.iso\n"
            "ostype=cdrom\n"
            "[2]\nname=OS3\nversion=3.0\ndownload=http://h/os3.img\nfilename=os3.img\nostype=fdd\n"
            "vga=std\n"
            "[3]\nname=OS2\nversion=ERROR\ndownload=http://h/os2.img\nfilename=os2.img\n"
            "ostype=hdd\nvga=cirrus\n");
}

TEST_F(OwnScreenTest, EditReplacesAValueWithAnyTypedText) {
  WriteOwn(kThree);
  // A single blank is a typed line, so it replaces the version. Entry 3 is already last, so
  // replacing it keeps the order, and entry 2 keeps md5 and other because nothing moved.
  Run(EditOwnOs, {"3", "", " ", "", "http://h/new.img", "", "vmware", ""});
  EXPECT_EQ(Own(),
            "[main]\ncount=3\n"
            "[1]\nname=OS1\nversion=1.0\ndownload=http://h/os1.iso\nfilename=os1.iso\n"
            "ostype=cdrom\n"
            "[2]\nname=OS2\ndownload=http://h/os2.img\nfilename=os2.img\nostype=hdd\nmd5=ab\n"
            "other=-x\n"
            "[3]\nname=OS3\nversion= \ndownload=http://h/new.img\nfilename=os3.img\nostype=fdd\n"
            "vga=vmware\n");
}

TEST_F(OwnScreenTest, DeleteRemovesTheEntryAndItsImage) {
  struct Case {
    std::string filename;
    std::string image;   // a file put in place first, "" for none
    bool readOnly;
    std::string line;
    bool imageStays;
  } cases[] = {
      {"os1.iso", "images/os1.iso", false, " Deleting OS1 1.0 ...... [ OK ]", false},
      {"os1.iso", "", false, " Deleting OS1 1.0 ...... [ OK ]", false},
      {"os1.iso", "images/os1.iso", true, " Deleting OS1 1.0 ..*ERROR*.... [ OK ]", true},
      // Only a bare file name names a file in the images folder.
      {"../keep.iso", "keep.iso", false, " Deleting OS1 1.0 ...... [ OK ]", true},
  };
  // Each case deletes entry 1 of kThree, with its filename changed and output going to a fresh
  // console: an image present, no image at all, a read-only image whose failed erase prints
  // *ERROR*, and a name outside the images folder.
  for (const auto& c : cases) {
    RecordingConsole con;
    SetConsoleDevice(&con);
    std::string own = kThree;
    // 16 is the length of filename=os1.iso: nine characters for filename= and seven for os1.iso.
    own.replace(own.find("filename=os1.iso"), 16, "filename=" + c.filename);
    WriteOwn(own);
    if (!c.image.empty()) {
      root_.Write(c.image, "image");
      root_.SetReadOnly(c.image, c.readOnly);
    }
    // 1 picks the first entry, and the empty line answers the closing Enter.
    for (const auto& line : {"1", ""}) con.AddInput(line);
    DeleteOwnOs();
    EXPECT_TRUE(HasRun(con.Rows(), {TitleRow("DELETE OS"), "", c.line,
                                    " Press <Enter> to continue"}))
        << c.line << c.image;
    if (!c.image.empty()) {
      EXPECT_EQ(root_.Exists(c.image), c.imageStays) << c.image;
    }
    // The entry goes in every case, even when its image could not be erased.
    EXPECT_EQ(OwnList(), (std::vector<std::string>{"OS2 ERROR", "OS3 3.0"})) << c.image;
    if (!c.image.empty()) root_.SetReadOnly(c.image, false);
  }
  SetConsoleDevice(&console_);
  // The two entries left are renumbered 1 and 2 in the list; 0 leaves the screen.
  Run(DeleteOwnOs, {"0"});
  EXPECT_TRUE(HasRun(Rows(), {" | Choose OS that you want to delete |", "",
                              "  1) Delete OS2 ERROR", "  2) Delete OS3 3.0", "",
                              "  0) Go to Options Menu"}));
}

TEST_F(OwnScreenTest, EditAndDeleteFailWithoutTheOwnCategoryOrItsFile) {
  const std::string missing = " * ERROR File " + RootDir + "db\\Own.ini not exists!";
  struct Case {
    void (*screen)();
    std::string title, question;
  } screens[] = {
      {EditOwnOs, "EDIT OS", " | Choose OS that you want to edit |"},
      {DeleteOwnOs, "DELETE OS", " | Choose OS that you want to delete |"},
  };
  for (const auto& s : screens) {
    for (int listed : {0, 1}) {
      RecordingConsole con;
      SetConsoleDevice(&con);
      // With CategoryCount 1, Own is not among the categories and the failure notice follows the
      // question directly; with 2 it is listed but its file is missing, so three missing-file
      // lines come first.
      CategoryCount = listed ? 2 : 1;
      std::vector<std::string> expected = {TitleRow(s.title), "", s.question, ""};
      if (listed) expected.insert(expected.end(), {missing, missing, missing});
      expected.insert(expected.end(), kFailure.begin(), kFailure.end());
      // The one line answers the Enter prompt of the failure notice.
      con.AddInput("");
      s.screen();
      EXPECT_EQ(con.InputLeft(), 0u);
      EXPECT_TRUE(HasRun(con.Rows(), expected)) << s.title << listed;
      EXPECT_FALSE(root_.Exists("db/Own.ini"));
    }
  }
  SetConsoleDevice(&console_);
}

TEST_F(OwnScreenTest, TheListsShowAtMostAHundredEntries) {
  struct Case {
    std::string count;
    int shown;
  } cases[] = {{"0", 0}, {"150", 100}};
  // Counts 0 and 150 show 0 and 100 rows; the number one past the last row is refused as a wrong
  // choice, and then 0 closes the list.
  for (const auto& c : cases) {
    RecordingConsole con;
    SetConsoleDevice(&con);
    WriteOwn("[main]\ncount=" + c.count + "\n");
    con.AddInput({std::to_string(c.shown + 1), "0"});
    EditOwnOs();
    EXPECT_EQ(con.InputLeft(), 0u);
    const auto rows = con.Rows();
    EXPECT_TRUE(HasLine(rows, " [Err] Wrong choice")) << c.count;
    const std::string last = "  " + std::to_string(c.shown) + ") Edit ERROR ERROR";
    EXPECT_EQ(HasLine(rows, last), c.shown > 0) << c.count;
    EXPECT_FALSE(HasLine(rows, "  " + std::to_string(c.shown + 1) + ") Edit ERROR ERROR"));
    EXPECT_EQ(Own(), "[main]\ncount=" + c.count + "\n");
  }
  SetConsoleDevice(&console_);
}

TEST_F(OwnScreenTest, ARefusedWriteEndsTheProgramAndLeavesTheFile) {
  struct Case {
    void (*screen)();
    std::vector<std::string> input;
  } cases[] = {
      {EditOwnOs, {"1", "", "", "", "", "", "", ""}},
      {DeleteOwnOs, {"1", ""}},
      {AddOwnOs, {"", "", "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    WriteOwn(kThree);
    root_.SetReadOnly("db/Own.ini", true);
    for (const auto& line : c.input) console_.AddInput(line);
    // The edit, delete and add inputs are eight, two and seven lines, and in each the last line
    // answers the closing Enter.
    EXPECT_THROW(c.screen(), EUnhandledError);
    // Raised by the write, before the closing wait.
    EXPECT_EQ(console_.InputLeft(), 1u);
    EXPECT_EQ(Own(), kThree);
    while (console_.InputLeft() > 0) ReadLn();
    root_.SetReadOnly("db/Own.ini", false);
  }
}

}  // namespace
