#pragma once
// The console as both programs use it: text output, one input line at a
// time, and the few cursor and window calls the screens are drawn with.
// Cursor positions are 0-based (column 0, row 0 is the top left cell).

#include <cstdint>
#include <string>

struct TConsoleCoord {
  int16_t X = 0;
  int16_t Y = 0;
};

using TConsoleHandle = void*;

// The host's console, or an in-memory one in screen tests. Each call
// reports failure through its result, as the console API does.
class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  virtual TConsoleHandle OutputHandle() = 0;
  virtual bool WriteText(const std::string& text) = 0;
  virtual bool ReadLine(std::string& line) = 0;  // false: input ended or failed
  virtual bool SetCursor(TConsoleHandle out, TConsoleCoord pos) = 0;
  virtual bool GetCursor(TConsoleHandle out, TConsoleCoord& pos) = 0;
  virtual bool FillRow(TConsoleHandle out, TConsoleCoord from, uint32_t count,
                       uint32_t& written) = 0;
  virtual TConsoleCoord LargestWindow(TConsoleHandle out) = 0;
  // The screen buffer's columns and rows.
  virtual bool GetBufferSize(TConsoleHandle out, TConsoleCoord& size) = 0;
  virtual bool SetTitle(const std::string& title) = 0;
  virtual bool ClearWindow(TConsoleHandle out) = 0;
};

ConsoleDevice& Console();
// Makes dev the console of this process; nullptr gives back the host's.
void SetConsoleDevice(ConsoleDevice* dev);
// The host's console (console_win32.cpp / console_posix.cpp).
ConsoleDevice& HostConsole();

// One line of standard input without its line end; false when input has
// ended before any character of it.
bool ReadStdinLine(std::string& line);

// The text with every control character but the line end made "?".
std::string PrintableText(const std::string& text);

// Run-time text I/O through Console(). Write and WriteLn show text as
// PrintableText gives it. A failed write or read raises the
// unhandled error; so does input that has ended, so that no prompt is asked
// again without end.
void Write(const std::string& text);
void WriteLn(const std::string& text = "");
std::string ReadLn();
