#pragma once
// An in-memory console for screen tests: a grid of cells with a cursor, an
// echo of each input line as a console shows it, and a queue of input lines.

#include <deque>
#include <string>
#include <vector>

#include "platform/console.h"

class TMemoryConsole : public TConsoleDevice {
 public:
  explicit TMemoryConsole(int columns = 80, int rows = 200);

  void AddInput(const std::string& line) { input_.push_back(line); }
  void AddInput(std::initializer_list<std::string> lines);
  size_t InputLeft() const { return input_.size(); }
  // A largest window other than the buffer's size, as a console on a
  // screen wider than its buffer reports.
  void SetLargestWindow(TConsoleCoord size) { largest_ = size; }

  // Row r without its trailing blanks.
  std::string Row(int r) const;
  // All rows up to the last one written, each without trailing blanks.
  std::vector<std::string> Rows() const;
  std::string Text() const;
  TConsoleCoord Cursor() const { return cursor_; }
  const std::string& Title() const { return title_; }
  int Clears() const { return clears_; }

  // From now on, keeps the screen's text (as Text() gives it) each time the
  // window is cleared and each time a line is about to be read.
  void KeepScreens() { keep_ = true; }
  const std::vector<std::string>& ClearedScreens() const { return cleared_; }
  const std::vector<std::string>& ScreensAtReads() const { return atReads_; }

  bool WriteText(const std::string& text) override;
  bool ReadLine(std::string& line) override;
  bool SetCursor(TConsoleCoord pos) override;
  bool GetCursor(TConsoleCoord& pos) override;
  bool FillRow(TConsoleCoord from, uint32_t count, uint32_t& written) override;
  TConsoleCoord LargestWindow() override;
  bool GetBufferSize(TConsoleCoord& size) override;
  bool SetTitle(const std::string& title) override;
  bool ClearWindow() override;

 private:
  void Put(char c);
  void NewLine();

  int columns_, rows_;
  std::vector<std::string> cells_;
  TConsoleCoord cursor_;
  int lastRow_ = 0;
  std::deque<std::string> input_;
  TConsoleCoord largest_{-1, -1};
  std::string title_;
  int clears_ = 0;
  bool keep_ = false;
  std::vector<std::string> cleared_, atReads_;
};

// Makes a TMemoryConsole the process's console for the length of a scope,
// then gives back the one that was there before, so guards nest.
class TScopedMemoryConsole {
 public:
  explicit TScopedMemoryConsole(TMemoryConsole& c) : before_(SetConsoleDevice(&c)) {}
  ~TScopedMemoryConsole() { SetConsoleDevice(before_); }
  TScopedMemoryConsole(const TScopedMemoryConsole&) = delete;
  TScopedMemoryConsole& operator=(const TScopedMemoryConsole&) = delete;

 private:
  TConsoleDevice* before_;
};
