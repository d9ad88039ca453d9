/*
 * Writes numbered menus and reads the choice. TMenu numbers each item as it writes it. DrawMenu
 * sends a table through one TMenu and returns its count, which MenuChoice gives to ReadChoice as
 * the limit. RunChosenAction maps the number to a row through ChooseRow and runs that row's
 * routine.
 */
#include "main/menu.h"

#include "main/screens.h"
#include "platform/console.h"

int TMenu::Item(const std::string& text) {
  ++count_;
  WriteLn(indent_ + std::to_string(count_) + ") " + text);
  return count_;
}

void TMenu::Gap() { WriteLn(); }

void TMenu::Close(const std::string& text) {
  WriteLn(indent_ + "0) " + text);
  WriteLn();
}

int TMenu::Choose() const { return ReadChoice(count_); }

int DrawMenu(const std::vector<std::string>& lines, const std::string& closing,
             const std::string& indent) {
  TMenu menu(indent);
  for (const std::string& line : lines) {
    // An empty text becomes a gap line, which takes no number.
    if (line.empty()) menu.Gap();
    else menu.Item(line);
  }
  menu.Close(closing);
  return menu.Highest();
}

int MenuChoice(const std::vector<std::string>& lines, const std::string& closing,
               const std::string& indent) {
  return ReadChoice(DrawMenu(lines, closing, indent));
}

bool RunChosenAction(const TMenuTable<TMenuAction>& rows, const std::string& closing) {
  const TMenuAction* action = ChooseRow(rows, closing);
  // A nullptr is 0 or a number no row has; nothing runs and the caller's loop ends.
  if (action == nullptr) return false;
  action->Run();
  return action->After == TAfterAction::ShowMenuAgain;
}
