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

// The host's console, or an in-memory one in screen tests. The device
// holds its own output handle. Each call reports failure through its
// result, as the console API does.
class TConsoleDevice {
 public:
  virtual ~TConsoleDevice() = default;
  virtual bool WriteText(const std::string& text) = 0;
  virtual bool ReadLine(std::string& line) = 0;  // false: input ended or failed
  virtual bool SetCursor(TConsoleCoord pos) = 0;
  virtual bool GetCursor(TConsoleCoord& pos) = 0;
  virtual bool FillRow(TConsoleCoord from, uint32_t count, uint32_t& written) = 0;
  virtual TConsoleCoord LargestWindow() = 0;
  // The screen buffer's columns and rows.
  virtual bool GetBufferSize(TConsoleCoord& size) = 0;
  virtual bool SetTitle(const std::string& title) = 0;
  virtual bool ClearWindow() = 0;
};

TConsoleDevice& Console();
// Makes dev the console of this process; nullptr gives back the host's.
// Returns the device set before (nullptr for the host's).
TConsoleDevice* SetConsoleDevice(TConsoleDevice* dev);

// The text with every control character made "?", the line end and the C1
// controls included, as IsControlCharAt judges them (one "?" for a UTF-8 one).
std::string PrintableText(const std::string& text);

// The longest input line taken, far beyond any answer (a number, a size, a
// name, a link); the rest of a longer line is read and dropped.
constexpr size_t kMaxInputLine = 4096;

// Text I/O through Console(). Write and WriteLn show text as PrintableText
// gives it, WriteLn then ends the line. The host's console gives ReadLn at
// most kMaxInputLine characters of a line. A failed write or read raises the
// unhandled error; so does input that has ended, so that no prompt is asked
// again without end.
void Write(const std::string& text);
void WriteLn(const std::string& text = "");
std::string ReadLn();
