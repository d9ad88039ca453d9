#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/console.h"

namespace {

HANDLE Out(TConsoleHandle h) { return static_cast<HANDLE>(h); }

COORD ToCoord(TConsoleCoord pos) {
  COORD c;
  c.X = pos.X;
  c.Y = pos.Y;
  return c;
}

class Win32Console : public ConsoleDevice {
 public:
  TConsoleHandle OutputHandle() override { return ::GetStdHandle(STD_OUTPUT_HANDLE); }

  bool WriteText(const std::string& text) override {
    if (text.empty()) return true;
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
  }

  bool ReadLine(std::string& line) override {
    return ReadStdinLine(line);
  }

  bool SetCursor(TConsoleHandle out, TConsoleCoord pos) override {
    return ::SetConsoleCursorPosition(Out(out), ToCoord(pos)) != 0;
  }

  bool GetCursor(TConsoleHandle out, TConsoleCoord& pos) override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(Out(out), &info)) return false;
    pos.X = info.dwCursorPosition.X;
    pos.Y = info.dwCursorPosition.Y;
    return true;
  }

  bool FillRow(TConsoleHandle out, TConsoleCoord from, uint32_t count,
               uint32_t& written) override {
    DWORD n = 0;
    bool ok = ::FillConsoleOutputCharacterA(Out(out), ' ', count, ToCoord(from), &n) != 0;
    written = n;
    return ok;
  }

  TConsoleCoord LargestWindow(TConsoleHandle out) override {
    COORD c = ::GetLargestConsoleWindowSize(Out(out));
    TConsoleCoord size;
    size.X = c.X;
    size.Y = c.Y;
    return size;
  }

  bool GetBufferSize(TConsoleHandle out, TConsoleCoord& size) override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(Out(out), &info)) return false;
    size.X = info.dwSize.X;
    size.Y = info.dwSize.Y;
    return true;
  }

  bool SetTitle(const std::string& title) override {
    return ::SetConsoleTitleA(title.c_str()) != 0;
  }

  bool ClearWindow(TConsoleHandle out) override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(Out(out), &info)) return false;
    DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    COORD origin = {0, 0};
    DWORD n = 0;
    return ::FillConsoleOutputCharacterA(Out(out), ' ', cells, origin, &n) &&
           ::FillConsoleOutputAttribute(Out(out), info.wAttributes, cells, origin, &n);
  }
};

}  // namespace

ConsoleDevice& HostConsole() {
  static Win32Console console;
  return console;
}
