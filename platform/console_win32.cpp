/*
 * The Windows host console, made once by HostConsole, over the standard output and input handles.
 * When a handle is a console, text crosses it as UTF-16 through the wide console calls; when it is
 * a pipe or file, the bytes go through the C runtime as they are. The cursor, fill, window, title
 * and clear calls go straight to the console API on the output handle.
 */
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/console_host.h"
#include "platform/console_wide_win32.h"
#include "platform/interrupt_host.h"

namespace {

COORD ToCoord(TConsoleCoord pos) {
  COORD c;
  c.X = pos.X;
  c.Y = pos.Y;
  return c;
}

class TWin32Console : public TConsoleDevice {
 public:

  bool WriteText(const std::string& text) override {
    if (text.empty()) return true;
    if (consoleOut_) return WriteConsoleAnsi(out_, text);
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
  }

  // A console read that Ctrl+C cut short comes back as if input had ended.
  bool ReadLine(std::string& line) override {
    // Redirected input is read as bytes, up to the line end.
    if (!consoleIn_) return ReadStdinLine(line);
    for (;;) {
      // The count taken before the read lets CtrlCCutTheRead tell a read that Ctrl+C cut short,
      // which is tried again, from input that really ended, which gives false.
      const TCtrlCCount before = CtrlCCount();
      if (ReadConsoleAnsiLine(in_, line)) return true;
      if (!CtrlCCutTheRead(before)) return false;
    }
  }

  bool SetCursor(TConsoleCoord pos) override {
    return ::SetConsoleCursorPosition(out_, ToCoord(pos)) != 0;
  }

  bool GetCursor(TConsoleCoord& pos) override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(out_, &info)) return false;
    pos.X = info.dwCursorPosition.X;
    pos.Y = info.dwCursorPosition.Y;
    return true;
  }

  bool FillRow(TConsoleCoord from, uint32_t count, uint32_t& written) override {
    DWORD n = 0;
    // Blanks only: the cells keep their attributes, and written reports how many cells the call
    // filled.
    bool ok = ::FillConsoleOutputCharacterA(out_, ' ', count, ToCoord(from), &n) != 0;
    written = n;
    return ok;
  }

  TConsoleCoord LargestWindow() override {
    COORD c = ::GetLargestConsoleWindowSize(out_);
    TConsoleCoord size;
    size.X = c.X;
    size.Y = c.Y;
    return size;
  }

  bool GetBufferSize(TConsoleCoord& size) override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(out_, &info)) return false;
    size.X = info.dwSize.X;
    size.Y = info.dwSize.Y;
    return true;
  }

  bool SetTitle(const std::string& title) override {
    return ::SetConsoleTitleA(title.c_str()) != 0;
  }

  bool ClearWindow() override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(out_, &info)) return false;
    // The whole buffer, not just the window: 80 columns by 300 rows gives 24000 cells, blanked and
    // given the current attributes from the top left cell.
    DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    COORD origin = {0, 0};
    DWORD n = 0;
    return ::FillConsoleOutputCharacterA(out_, ' ', cells, origin, &n) &&
           ::FillConsoleOutputAttribute(out_, info.wAttributes, cells, origin, &n);
  }

 private:
  // The standard output handle, through which the text goes as well.
  HANDLE out_ = ::GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE in_ = ::GetStdHandle(STD_INPUT_HANDLE);
  // Decided once when the device is made; members start in declaration order, so out_ and in_ are
  // already set when these read them.
  const bool consoleOut_ = IsConsoleHandle(out_);
  const bool consoleIn_ = IsConsoleHandle(in_);
};

}  // namespace

TConsoleDevice& HostConsole() {
  static TWin32Console console;
  return console;
}
