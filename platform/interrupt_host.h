#pragma once
// Windows: Ctrl+C as the child runs (process_win32.cpp) and at a prompt
// (console_win32.cpp); nothing outside the platform calls these.
//
// The console sends Ctrl+C to every program attached to it, on a thread it
// makes for the key in each. While a child runs, this program's handler
// swallows the key, so that it ends only the child; not with the ignore
// flag, which the child would inherit. The handler may run after the child
// has gone for the same key: a key is the child's when its thread was made
// before the child ended. Any other ends the program, as the default does.

#include <windows.h>

// Lives while a child runs.
class TCtrlCLeftToChild {
 public:
  TCtrlCLeftToChild();
  ~TCtrlCLeftToChild();
  TCtrlCLeftToChild(const TCtrlCLeftToChild&) = delete;
  TCtrlCLeftToChild& operator=(const TCtrlCLeftToChild&) = delete;

  // The child's process has ended; nullptr when it could not be waited
  // for, which counts from now.
  void Ended(HANDLE process);
};

// How many keys the handler has seen while no child ran: the program's own,
// which it leaves to end the program, and the last child's, which came
// late. The first call installs the handler.
struct TCtrlCCount {
  LONG Own = 0;
  LONG Late = 0;
};
TCtrlCCount CtrlCCount();

// For a read of the console that came back with nothing, as at the end of
// input, given the count from before the read. A key of the program's own
// at the prompt cuts the read short while the handler's thread ends the
// program: this ends it too, without a report. True when a late key of the
// child's came instead, and the read is to be made again.
bool CtrlCCutTheRead(const TCtrlCCount& before);
