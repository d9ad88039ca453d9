#include "main/screens.h"

#include "common/addresses.h"
#include "common/version.h"
#include "main/catalogue_types.h"
#include "platform/console.h"
#include "platform/strtoint.h"

namespace {
// The largest window the console can show, taken once at start-up: a
// cleared line is that wide.
TConsoleCoord MaxWindowSize;
// The coordinate each cursor call is given.
TConsoleCoord CursorPos;

const char* const kLogo[4] = {
    "__   __             _                   _",
    "\\ \\ / / __ _  _ _  | |_  ___  _ _  ___ | |",
    " \\ V / / _` || ' \\ |  _|/ _ \\| '_|/ -_)| |",
    "  \\_/  \\__,_||_||_| \\__|\\___/|_|  \\___||_|",
};

void WriteLogo(bool withVersion) {
  for (int i = 0; i < 3; ++i) WriteLn(kLogo[i]);
  Write(kLogo[3]);
  if (withVersion) Write(std::string("   v ") + ProgramVersion);
  WriteLn();
}

std::string Blanks(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : ""; }

void MoveCursor(int16_t column, int16_t row) {
  CursorPos.X = column;
  CursorPos.Y = row;
  Console().SetCursor(CursorPos);
}

int CursorRow() {
  TConsoleCoord pos;
  if (!Console().GetCursor(pos)) return 0;
  return pos.Y;
}

void ClearLine(int row) {
  CursorPos.X = 0;
  CursorPos.Y = static_cast<int16_t>(row);
  int16_t width = MaxWindowSize.X > 0 ? MaxWindowSize.X : 80;
  // The largest window may be wider than the buffer; a fill past the row's
  // end would run on over the rows below, the error message among them.
  TConsoleCoord buffer;
  if (Console().GetBufferSize(buffer) && buffer.X > 0 && buffer.X < width) width = buffer.X;
  uint32_t written = 0;
  Console().FillRow(CursorPos, static_cast<uint32_t>(width), written);
  MoveCursor(0, static_cast<int16_t>(row));
}

}  // namespace

void InitConsole() { MaxWindowSize = Console().LargestWindow(); }

void ClearScreen() {
  Console().ClearWindow();
  MoveCursor(0, 0);
}

std::string CenterText(const std::string& text, int width) {
  const int len = static_cast<int>(text.size());
  const int before = width / 2 + width % 2 - len / 2 - len % 2;
  const int after = width / 2 - len / 2;
  return Blanks(before) + text + Blanks(after);
}

void ShowLogo() {
  ClearScreen();
  WriteLogo(true);
  WriteLn();
  WriteLn("  " + WithoutScheme(HomePageUrl));
  WriteLn();
}

void ShowTitle(const std::string& title) {
  ClearScreen();
  WriteLogo(false);
  WriteLn();
  WriteLn(CenterText(title, 45));
}

void ShowOsBanner(const std::string& name, const std::string& version) {
  const std::string border = " +" + std::string(40, '-') + "+ ";
  WriteLn();
  WriteLn(border);
  WriteLn(" |" + CenterText(name + " " + version, 40) + "|");
  WriteLn(border);
  WriteLn();
}

void WaitForEnter() { ReadLn(); }

void ShowFailure() {
  WriteLn();
  WriteLn(" Operation was not succesful");
  WriteLn(" Press <ENTER>");
  WaitForEnter();
}

namespace {
// -1 stands for a line that gave no number.
int ParseChoice(const std::string& line) {
  int32_t value;
  return TryStrToInt(line, value) ? value : -1;
}
}  // namespace

int ReadChoice(int max) {
  for (;;) {
    Write(" > ");
    const std::string line = ReadLn();
    const int value = ParseChoice(line);
    // The number that stands for none, typed, gets the failure notice.
    if (value == kNoValue) {
      ShowFailure();
      continue;
    }
    if (value < 0 || value > max || (value == 0 && line.size() > 1)) {
      WriteLn();
      Write(" [Err] Wrong choice");
      const int row = CursorRow() - 2;
      MoveCursor(0, static_cast<int16_t>(row));
      ClearLine(row);
      continue;
    }
    return value;
  }
}
