/*
 * Checks the screen helpers against an in-memory console: how CenterText splits its blanks, the
 * rows and final cursor row that the logo, title and OS banner leave, the single line the failure
 * notice reads, and how ReadChoice accepts, refuses and redraws its entries. Each ReadChoice case
 * queues its input ahead, following a refused entry with one that ends the loop, since running out
 * of input ends the program.
 */
#include "main/screens.h"

#include <gtest/gtest.h>

#include "platform/runerror.h"
#include "tests/support/console_memory.h"

namespace {

// before and after are the blank counts expected on either side of text.
struct CenterCase {
  std::string text;
  int width;
  int before;
  int after;
};

TEST(CenterText, OddBlankGoesLeftForOddWidthRightForEven) {
  // For "HELP" in 45 the left side gets 22 + 1 - 2 - 0 = 21 blanks and the right 22 - 2 = 20; for
  // "abc" in 40 the left gets 20 + 0 - 1 - 1 = 18 and the right 20 - 1 = 19.
  const CenterCase cases[] = {
      {"HELP", 45, 21, 20},   {"OPTIONS", 45, 19, 19}, {"abc", 40, 18, 19},
      {"abcd", 40, 18, 18},   {"", 45, 23, 22},        {"x", 1, 0, 0},
      {std::string(45, 'x'), 45, 0, 0},
  };
  for (const auto& c : cases) {
    const std::string expected =
        std::string(static_cast<size_t>(c.before), ' ') + c.text +
        std::string(static_cast<size_t>(c.after), ' ');
    EXPECT_EQ(CenterText(c.text, c.width), expected) << c.text << " in " << c.width;
    // The result fills the whole width only when the text fits in it.
    if (static_cast<int>(c.text.size()) <= c.width) {
      EXPECT_EQ(static_cast<int>(CenterText(c.text, c.width).size()), c.width);
    }
  }
}

TEST(CenterText, LongerTextComesBackUnchanged) {
  // 46 characters in 45 columns give 0 blanks before and -1 after, and Blanks turns a negative
  // count into nothing.
  const std::string text(46, 'y');
  EXPECT_EQ(CenterText(text, 45), text);
}

class ScreenTest : public ::testing::Test {
 protected:
  // console_ is declared before scope_, so it exists when scope_ is built from it and outlives it;
  // InitConsole then takes the largest window from this console, since that value is read once and
  // kept.
  ScreenTest() : scope_(console_) { InitConsole(); }
  TMemoryConsole console_;
  TScopedMemoryConsole scope_;
};

TEST_F(ScreenTest, LogoLinesFitAndCarryVersionAndHomePage) {
  ShowLogo();
  auto rows = console_.Rows();
  ASSERT_GE(rows.size(), 7u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_LE(rows[static_cast<size_t>(i)].size(), 51u + (i == 3 ? 10u : 0u));
  }
  EXPECT_NE(rows[3].find("   v 2.2.1"), std::string::npos);
  EXPECT_EQ(rows[3].substr(rows[3].size() - 10), "   v 2.2.1");
  EXPECT_EQ(rows[4], "");
  EXPECT_EQ(rows[5], "  vantorel.example.org/vantorel?lng=en");
  // Four logo rows, a blank, the home page and another blank leave the cursor on row 7.
  EXPECT_EQ(console_.Cursor().Y, 7);
}

TEST_F(ScreenTest, TitleIsCentredInFortyFiveColumns) {
  // This console is put over the fixture's; OPTIONS in 45 gets 22 + 1 - 3 - 1 = 19 blanks on the
  // left.
  TMemoryConsole wide(120, 50);
  TScopedMemoryConsole wideScope(wide);
  ShowTitle("OPTIONS");
  // The grid drops trailing blanks, so check through the cursor-free text.
  EXPECT_EQ(wide.Row(5), std::string(19, ' ') + "OPTIONS");
  EXPECT_EQ(wide.Row(3).find("v 2.2.1"), std::string::npos);
  EXPECT_EQ(wide.Cursor().Y, 6);
}

TEST_F(ScreenTest, OsBannerBarsStandUnderTheCorners) {
  ShowOsBanner("Demo", "1.0");
  EXPECT_EQ(console_.Row(0), "");
  // The grid drops the border's trailing blank, so this row is as long as the name row between the
  // bars.
  EXPECT_EQ(console_.Row(1), " +----------------------------------------+");
  EXPECT_EQ(console_.Row(2), " |" + CenterText("Demo 1.0", 40) + "|");
  EXPECT_EQ(console_.Row(2).size(), console_.Row(1).size());
  EXPECT_EQ(console_.Row(3), console_.Row(1));
  EXPECT_EQ(console_.Cursor().Y, 5);
}

TEST_F(ScreenTest, OsBannerWithLongTextPushesTheBarOut) {
  // Name, blank and version come to 46 characters, more than 40, so CenterText adds no blanks and
  // the closing bar moves right.
  ShowOsBanner(std::string(30, 'n'), std::string(15, 'v'));
  EXPECT_EQ(console_.Row(2), " |" + std::string(30, 'n') + " " + std::string(15, 'v') + "|");
}

TEST_F(ScreenTest, FailureNoticeWaitsForOneLine) {
  console_.AddInput({"anything", "left"});
  ShowFailure();
  EXPECT_EQ(console_.Row(1), " Operation was not succesful");
  EXPECT_EQ(console_.Row(2), " Press <ENTER>");
  EXPECT_EQ(console_.InputLeft(), 1u);
}

struct ChoiceCase {
  std::string input;
  int max;
  int expected;  // -1: refused with the error message
};

TEST_F(ScreenTest, ReadChoiceAcceptsAndRefusesByTheConversionRules) {
  // Through the conversion rules, " +3", "02" and the hex "$A" pass, while "3 " and the
  // overflowing 2147483648 give no number; 0 counts only as the single character "0", so "00",
  // "-0", "+0" and " 0" are refused.
  const ChoiceCase cases[] = {
      {"3", 3, 3},    {" +3", 3, 3},  {"02", 3, 2},  {"$2", 3, 2},  {"$A", 11, 10},
      {"0", 0, 0},    {"0", 3, 0},    {"4", 3, -1},  {"-1", 3, -1}, {"abc", 3, -1},
      {"3 ", 3, -1},  {"", 3, -1},    {"00", 0, -1}, {"-0", 3, -1}, {"+0", 3, -1},
      {" 0", 3, -1},  {"1", 0, -1},   {"2147483648", 3, -1},
  };
  for (const auto& c : cases) {
    // A fresh console for each case puts a refused entry's message on row 2.
    TMemoryConsole con;
    TScopedMemoryConsole conScope(con);
    con.AddInput(c.input);
    con.AddInput("0");  // a refused entry is followed by one that ends the read
    const int got = ReadChoice(c.max);
    if (c.expected >= 0) {
      EXPECT_EQ(got, c.expected) << "input '" << c.input << "'";
      EXPECT_EQ(con.InputLeft(), 1u) << "input '" << c.input << "'";
    } else {
      EXPECT_EQ(got, 0) << "input '" << c.input << "'";
      EXPECT_EQ(con.Row(2), " [Err] Wrong choice") << "input '" << c.input << "'";
    }
  }
}

TEST_F(ScreenTest, WrongEntryBlanksThePromptRowAndKeepsTheMessageBelow) {
  WriteLn("menu line");
  // 9, abc and 7 are each refused: prompt row 1 is blanked and asked again, and the message is
  // rewritten on row 3, so only one copy remains.
  console_.AddInput({"9", "abc", "7", "2"});
  EXPECT_EQ(ReadChoice(3), 2);
  EXPECT_EQ(console_.Row(0), "menu line");
  EXPECT_EQ(console_.Row(1), " > 2");
  EXPECT_EQ(console_.Row(2), "");
  EXPECT_EQ(console_.Row(3), " [Err] Wrong choice");
  EXPECT_EQ(console_.Row(4), "");
  EXPECT_EQ(console_.Cursor().Y, 2);
  const std::string text = console_.Text();
  EXPECT_EQ(text.find("[Err]"), text.rfind("[Err]"));
}

TEST_F(ScreenTest, ALargestWindowWiderThanTheBufferBlanksOnlyThePromptRow) {
  // The fill of a console runs on into the next rows, as Windows' does.
  TMemoryConsole con(80, 50);
  // The largest window is 240 columns in an 80-wide buffer; the fill of the prompt row is cut to
  // 80, else it would run over rows 2 and 3 and erase the message.
  TConsoleCoord largest;
  largest.X = 240;
  largest.Y = 60;
  con.SetLargestWindow(largest);
  TScopedMemoryConsole scope(con);
  // InitConsole is called again so the largest window comes from this console.
  InitConsole();
  WriteLn("menu line");
  con.AddInput({"9", "8", "2"});
  EXPECT_EQ(ReadChoice(3), 2);
  EXPECT_EQ(con.Row(1), " > 2");
  EXPECT_EQ(con.Row(3), " [Err] Wrong choice");
}

TEST_F(ScreenTest, MinusNinetyNineShowsTheFailureNoticeThenAsksBelowIt) {
  for (const char* entry : {"-99", "-099"}) {
    TMemoryConsole con;
    TScopedMemoryConsole conScope(con);
    // -99 and -099 both parse to the none value: the notice fills rows 1 to 3, the empty line
    // answers its Press <ENTER>, and the prompt returns on row 5.
    con.AddInput({entry, "", "1"});
    EXPECT_EQ(ReadChoice(2), 1) << entry;
    EXPECT_EQ(con.Row(0), std::string(" > ") + entry);
    EXPECT_EQ(con.Row(2), " Operation was not succesful");
    EXPECT_EQ(con.Row(3), " Press <ENTER>");
    EXPECT_EQ(con.Row(5), " > 1");
    EXPECT_EQ(con.Text().find("[Err]"), std::string::npos);
  }
}

TEST(ReadChoiceEnd, EndOfInputEndsTheProgramWith217) {
  TMemoryConsole con;
  TScopedMemoryConsole scope(con);
  // abc is refused and no line follows, so the next read finds the input ended.
  con.AddInput("abc");
  const int code = RunProgram([] { ReadChoice(3); });
  EXPECT_EQ(code, kUnhandledErrorExitCode);
}

}  // namespace
