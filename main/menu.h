#pragma once
// Numbered menus as every screen draws them. An item line is the indentation,
// the number, ")", a blank and the text ("  1) Boot virtual HDD"); items are
// numbered from 1 in the order they are written. A menu may have an empty line
// between groups of items, and ends with its "0)" line (same indentation) and
// an empty line. The highest number written is the limit ReadChoice accepts.
//
// Short menus are written as a table:
//   const int choice = MenuChoice({"Select QEMU", "RAM setup", ""}, "Go to Options Menu");
// draws "  1) Select QEMU", "  2) RAM setup", "", "  0) Go to Options Menu", ""
// and reads a number from 0 to 2. A "" in the table is an empty line.
//
// A menu whose rows each do or give something is one table of TMenuRow, so
// that inserting a row moves no number by hand:
//   const TMenuTable<void (*)()> rows = {{"Select QEMU", SelectQemuMenu},
//                                        {"RAM setup", RamSettingsMenu}, {}};
//   if (const auto* run = ChooseRow(rows, "Go to Options Menu")) (*run)();
// A row with no text ({}) is an empty line.
//
// Menus whose items are counted at run time use TMenu, which writes each line
// at once, so other lines may stand between its items:
//   TMenu menu;
//   for (...) menu.Item(text);
//   menu.Gap();
//   const int more = menu.Item("Show more");
//   menu.Close("Main Menu");
//   const int choice = menu.Choose();

#include <string>
#include <utility>
#include <vector>

class TMenu {
 public:
  explicit TMenu(std::string indent = "  ") : indent_(std::move(indent)) {}
  // Writes the next item line; returns its number.
  int Item(const std::string& text);
  // The empty line between two groups of items.
  void Gap();
  // The "0)" line and the empty line after it.
  void Close(const std::string& text);
  // The highest number written so far (0 before the first item).
  int Highest() const { return count_; }
  // ReadChoice up to the highest number written.
  int Choose() const;

 private:
  std::string indent_;
  int count_ = 0;
};

// Draws a table menu: each text an item, each "" an empty line, then the
// closing "0)" line and an empty line. Returns the highest number drawn.
int DrawMenu(const std::vector<std::string>& lines, const std::string& closing,
             const std::string& indent = "  ");
// DrawMenu, then ReadChoice up to its highest number.
int MenuChoice(const std::vector<std::string>& lines, const std::string& closing,
               const std::string& indent = "  ");

// A table menu's row: its text ("" for an empty line) and what choosing it
// does or gives.
template <typename T>
struct TMenuRow {
  std::string Text;
  T Value{};
};

template <typename T>
using TMenuTable = std::vector<TMenuRow<T>>;

template <typename T>
std::vector<std::string> RowTexts(const TMenuTable<T>& rows) {
  std::vector<std::string> texts;
  for (const TMenuRow<T>& row : rows) texts.push_back(row.Text);
  return texts;
}

// The value of the row numbered choice, empty lines not counted; nullptr
// for 0 and for a number no row has.
template <typename T>
const T* RowValue(const TMenuTable<T>& rows, int choice) {
  int number = 0;
  for (const TMenuRow<T>& row : rows)
    if (!row.Text.empty() && ++number == choice) return &row.Value;
  return nullptr;
}

// MenuChoice on the table; the chosen row's value, nullptr on 0.
template <typename T>
const T* ChooseRow(const TMenuTable<T>& rows, const std::string& closing,
                   const std::string& indent = "  ") {
  return RowValue(rows, MenuChoice(RowTexts(rows), closing, indent));
}

// What a menu that shows itself again does after a row's action.
enum class TAfterAction { ShowMenuAgain, LeaveMenu };

// A row of such a menu: the routine it runs, and whether the menu follows.
struct TMenuAction {
  void (*Run)() = nullptr;
  TAfterAction After = TAfterAction::LeaveMenu;
};

// ChooseRow, then the chosen row's routine; true when the menu is to be
// shown again (never after 0).
bool RunChosenAction(const TMenuTable<TMenuAction>& rows, const std::string& closing);
