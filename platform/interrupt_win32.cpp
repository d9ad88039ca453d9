/*
 * Tracks, in interlocked variables shared with the console's handler thread, whether a child runs,
 * when the last one ended, and how many keys came while none ran. TCtrlCLeftToChild sets and
 * clears the running flag, and Ended stamps the end time before the object is destroyed, so that a
 * key arriving after the flag clears is judged by that time. CtrlCCount and CtrlCCutTheRead read
 * the counts from the program's own thread.
 */
#include "platform/interrupt_host.h"

#include <cstdio>

namespace {
volatile LONG childRunning = 0;
// When the last child ended, in FILETIME ticks; 0 before any.
volatile LONG64 childEndedAt = 0;
volatile LONG ownKeys = 0;
volatile LONG lateKeys = 0;

// Joins the halves into one count of 100-nanosecond intervals, comparable with childEndedAt.
LONG64 Ticks(const FILETIME& time) {
  return static_cast<LONG64>(static_cast<ULONG64>(time.dwHighDateTime) << 32 | time.dwLowDateTime);
}

// The console made the handler's thread when the key came.
bool KeyOfTheLastChild() {
  FILETIME made, ended, kernel, user;
  // If GetThreadTimes fails, the key counts as the program's own.
  return ::GetThreadTimes(::GetCurrentThread(), &made, &ended, &kernel, &user) &&
         Ticks(made) <= ::InterlockedCompareExchange64(&childEndedAt, 0, 0);
}

BOOL WINAPI HandleCtrlC(DWORD event) {
  if (event != CTRL_C_EVENT) return FALSE;
  // TRUE keeps the default handler from ending this program; the child gets its own key.
  if (childRunning) return TRUE;
  if (KeyOfTheLastChild()) {
    ::InterlockedIncrement(&lateKeys);
    return TRUE;
  }
  ::InterlockedIncrement(&ownKeys);
  // FALSE passes the key on to the default handler, which ends the program.
  return FALSE;
}

void InstallHandler() {
  // A static's initialiser runs once, so every later call skips SetConsoleCtrlHandler.
  static const BOOL installed = ::SetConsoleCtrlHandler(HandleCtrlC, TRUE);
  (void)installed;
}

bool Same(const TCtrlCCount& a, const TCtrlCCount& b) {
  return a.Own == b.Own && a.Late == b.Late;
}
}  // namespace

TCtrlCLeftToChild::TCtrlCLeftToChild() {
  InstallHandler();
  ::InterlockedExchange(&childRunning, 1);
}

TCtrlCLeftToChild::~TCtrlCLeftToChild() { ::InterlockedExchange(&childRunning, 0); }

void TCtrlCLeftToChild::Ended(HANDLE process) {
  FILETIME made, ended, kernel, user;
  LONG64 at = 0;
  if (process && ::GetProcessTimes(process, &made, &ended, &kernel, &user)) at = Ticks(ended);
  if (at == 0) {
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    at = Ticks(now);
  }
  ::InterlockedExchange64(&childEndedAt, at);
}

TCtrlCCount CtrlCCount() {
  InstallHandler();
  TCtrlCCount count;
  count.Own = ::InterlockedCompareExchange(&ownKeys, 0, 0);
  count.Late = ::InterlockedCompareExchange(&lateKeys, 0, 0);
  return count;
}

bool CtrlCCutTheRead(const TCtrlCCount& before) {
  // The key's thread may not have run yet.
  for (int i = 0; i < 100 && Same(CtrlCCount(), before); ++i) ::Sleep(10);
  const TCtrlCCount now = CtrlCCount();
  // With no new key of its own, the read is made again only if a late key was counted: before
  // {0,0}, now {0,1} gives true.
  if (now.Own == before.Own) return now.Late != before.Late;
  std::fflush(nullptr);
  ::ExitProcess(STATUS_CONTROL_C_EXIT);
}
