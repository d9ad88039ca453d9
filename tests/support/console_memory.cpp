/*
 * Text written to this console goes through Put one character at a time into a fixed grid of rows,
 * wrapping at the last column and scrolling the grid up once the bottom row is passed. ReadLine
 * takes lines from the input queue and writes each back with its Enter, as a real console echoes
 * typing. lastRow_ marks the lowest row written, so Rows and Text stop there. ClearWindow blanks
 * every cell and resets that mark. Once KeepScreens is on, the text is kept before each clear and
 * before each read.
 */
#include "tests/support/console_memory.h"

TMemoryConsole::TMemoryConsole(int columns, int rows)
    : columns_(columns), rows_(rows),
      cells_(static_cast<size_t>(rows), std::string(static_cast<size_t>(columns), ' ')) {}

void TMemoryConsole::AddInput(std::initializer_list<std::string> lines) {
  for (const auto& l : lines) input_.push_back(l);
}

std::string TMemoryConsole::Row(int r) const {
  if (r < 0 || r >= rows_) return "";
  std::string s = cells_[static_cast<size_t>(r)];
  // An all-blank row gives npos, and npos + 1 wraps to 0, so the row comes back empty.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::vector<std::string> TMemoryConsole::Rows() const {
  std::vector<std::string> out;
  for (int r = 0; r <= lastRow_; ++r) out.push_back(Row(r));
  return out;
}

std::string TMemoryConsole::Text() const {
  std::string out;
  for (const auto& r : Rows()) out += r + "\n";
  return out;
}

void TMemoryConsole::NewLine() {
  cursor_.X = 0;
  if (cursor_.Y + 1 < rows_) {
    ++cursor_.Y;
  } else {
    // Scroll as a console buffer does when output reaches its bottom.
    cells_.erase(cells_.begin());
    cells_.push_back(std::string(static_cast<size_t>(columns_), ' '));
  }
  if (cursor_.Y > lastRow_) lastRow_ = cursor_.Y;
}

void TMemoryConsole::Put(char c) {
  if (c == '\n') return NewLine();
  if (c == '\r') {
    cursor_.X = 0;
    return;
  }
  cells_[static_cast<size_t>(cursor_.Y)][static_cast<size_t>(cursor_.X)] = c;
  if (cursor_.Y > lastRow_) lastRow_ = cursor_.Y;
  // With 80 columns, the character at X 79 moves X to 80, so the next one starts a new row.
  if (++cursor_.X >= columns_) NewLine();
}

bool TMemoryConsole::WriteText(const std::string& text) {
  for (char c : text) Put(c);
  return true;
}

bool TMemoryConsole::ReadLine(std::string& line) {
  // The screen is kept before the queue is checked, so a read that finds no input still leaves its
  // screen.
  if (keep_) atReads_.push_back(Text());
  if (input_.empty()) return false;
  line = input_.front();
  input_.pop_front();
  return WriteText(line + "\n");  // the console's echo and the Enter
}

bool TMemoryConsole::SetCursor(TConsoleCoord pos) {
  if (pos.X < 0 || pos.Y < 0 || pos.X >= columns_ || pos.Y >= rows_) return false;
  cursor_ = pos;
  return true;
}

bool TMemoryConsole::GetCursor(TConsoleCoord& pos) {
  pos = cursor_;
  return true;
}

bool TMemoryConsole::FillRow(TConsoleCoord from, uint32_t count, uint32_t& written) {
  written = 0;
  if (from.X < 0 || from.Y < 0 || from.X >= columns_ || from.Y >= rows_) return false;
  int x = from.X, y = from.Y;
  // Blanking runs past the row's end onto the next rows. From X 78 with count 5 in 80 columns, it
  // blanks 78 and 79, then 0 to 2 of the next row. It stops at the bottom, and written tells how
  // many cells were blanked.
  while (written < count && y < rows_) {
    cells_[static_cast<size_t>(y)][static_cast<size_t>(x)] = ' ';
    ++written;
    if (++x >= columns_) {
      x = 0;
      ++y;
    }
  }
  return true;
}

TConsoleCoord TMemoryConsole::LargestWindow() {
  // largest_ starts at {-1, -1}, so the buffer's size is reported until SetLargestWindow is
  // called.
  if (largest_.X >= 0) return largest_;
  TConsoleCoord size;
  GetBufferSize(size);
  return size;
}

bool TMemoryConsole::GetBufferSize(TConsoleCoord& size) {
  size.X = static_cast<int16_t>(columns_);
  size.Y = static_cast<int16_t>(rows_);
  return true;
}

bool TMemoryConsole::SetTitle(const std::string& title) {
  title_ = title;
  return true;
}

bool TMemoryConsole::ClearWindow() {
  if (keep_) cleared_.push_back(Text());
  for (auto& r : cells_) r.assign(static_cast<size_t>(columns_), ' ');
  lastRow_ = 0;
  ++clears_;
  return true;
}
