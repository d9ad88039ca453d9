/*
 * Checks the menu layout and numbering against a memory console. One table of forms covers gaps,
 * indentation, a menu with only the 0 line and two-digit numbers. Other tests check that
 * ReadChoice refuses numbers above the highest item, that items written with other lines between
 * them keep counting, and that RowValue skips empty rows. Each form gets its own console, so rows
 * do not carry over between forms.
 */
#include "main/menu.h"

#include <gtest/gtest.h>

#include "main/screens.h"
#include "tests/support/console_memory.h"

namespace {

struct MenuForm {
  const char* what;
  std::vector<std::string> lines;
  std::string closing;
  std::string indent;
  // The expected rows end with the closing line's empty row; the cursor's row is added in the
  // loop.
  std::vector<std::string> rows;  // what the screen shows, prompt row excluded
  int highest;
};

TEST(Menu, TableFormsDrawTheirLinesAndTheirLimit) {
  const MenuForm forms[] = {
      {"groups with a gap before the 0 line",
       {"Virtual HDD setup", "OS Database setup", "", "Open homepage", ""},
       "Exit",
       "  ",
       {"  1) Virtual HDD setup", "  2) OS Database setup", "", "  3) Open homepage", "",
        "  0) Exit", ""},
       3},
      {"no gap before the 0 line, wider indentation",
       {"Download and run", "Download"},
       "Exit",
       "    ",
       {"    1) Download and run", "    2) Download", "    0) Exit", ""},
       2},
      {"only the 0 line", {}, "Go to Options Menu", "  ", {"  0) Go to Options Menu", ""}, 0},
      {"two-digit numbers keep the indentation",
       {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "", "Show more"},
       "Main Menu",
       "  ",
       {"  1) a", "  2) b", "  3) c", "  4) d", "  5) e", "  6) f", "  7) g", "  8) h", "  9) i",
        "  10) j", "", "  11) Show more", "  0) Main Menu", ""},
       11},
  };
  for (const auto& f : forms) {
    TMemoryConsole con;
    TScopedMemoryConsole scope(con);
    EXPECT_EQ(DrawMenu(f.lines, f.closing, f.indent), f.highest) << f.what;
    std::vector<std::string> rows = f.rows;
    // Every drawing ends with a line break, so the console holds one more row, empty, where the
    // cursor stands.
    rows.push_back("");  // the cursor's row
    EXPECT_EQ(con.Rows(), rows) << f.what;
    // The cursor stands on the row just after the last expected one, for example row 4 for the
    // four-row "Download" form.
    EXPECT_EQ(con.Cursor().Y, static_cast<int>(f.rows.size())) << f.what;
  }
}

TEST(Menu, ChoiceRefusesTheNumberAboveTheLastItem) {
  TMemoryConsole con;
  TScopedMemoryConsole scope(con);
  // "3" is refused because the gap takes no number, so the highest item is 2.
  con.AddInput({"3", "2"});
  InitConsole();
  EXPECT_EQ(MenuChoice({"one", "", "two"}, "Exit"), 2);
  EXPECT_NE(con.Text().find(" [Err] Wrong choice"), std::string::npos);
}

TEST(Menu, ItemsCountOnAcrossOtherLines) {
  TMemoryConsole con;
  TScopedMemoryConsole scope(con);
  TMenu menu;
  EXPECT_EQ(menu.Highest(), 0);
  EXPECT_EQ(menu.Item("first"), 1);
  // A line written between items does not break the count; the next item is still 2.
  WriteLn("------Own(old ver.)-------");
  EXPECT_EQ(menu.Item("second"), 2);
  menu.Close("Go to Options Menu");
  EXPECT_EQ(menu.Highest(), 2);
  // The two final empty rows are Close's empty line and the cursor's row.
  EXPECT_EQ(con.Rows(), (std::vector<std::string>{"  1) first", "------Own(old ver.)-------",
                                                  "  2) second", "  0) Go to Options Menu",
                                                  "", ""}));
}

TEST(Menu, RowNumbersSkipTheEmptyLines) {
  const TMenuTable<int> rows = {{"one", 10}, {}, {"two", 20}, {"three", 30}, {}};
  const struct {
    int choice;
    const int* value;
  } cases[] = {{0, nullptr}, {1, &rows[0].Value}, {2, &rows[2].Value}, {3, &rows[3].Value},
               {4, nullptr}, {-1, nullptr}};
  for (const auto& c : cases) EXPECT_EQ(RowValue(rows, c.choice), c.value) << c.choice;
}

TEST(Menu, ChosenRowGivesItsValueAndZeroNone) {
  const TMenuTable<int> rows = {{"Always ask", 0}, {"Always 128MB", 128}, {}};
  for (const auto& c : std::vector<std::pair<std::string, const int*>>{
           {"1", &rows[0].Value}, {"2", &rows[1].Value}, {"0", nullptr}}) {
    TMemoryConsole con;
    TScopedMemoryConsole scope(con);
    // "3" is above the two numbered rows and is refused first, so every case also checks the error
    // line.
    con.AddInput({"3", c.first});
    InitConsole();
    EXPECT_EQ(ChooseRow(rows, "Exit", "     "), c.second) << c.first;
    EXPECT_EQ(con.Rows()[0], "     1) Always ask") << c.first;
    EXPECT_NE(con.Text().find(" [Err] Wrong choice"), std::string::npos) << c.first;
  }
}

}  // namespace
