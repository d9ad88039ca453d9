/*
 * Runs a child with CreateProcessA and waits for it, polling its limits when any are set and
 * sending its standard output to a new file when asked. A TCtrlCLeftToChild lives across creation
 * and wait so the Ctrl+C handler spares this program, and Ended records the child's end before it
 * is destroyed. The environment functions call the Win32 variable functions directly.
 */
#include "platform/process.h"

#include <windows.h>

#include <cstdio>
#include <iostream>
#include <vector>

#include "platform/interrupt_host.h"
#include "platform/runerror.h"

namespace {
[[noreturn]] void RaiseStartError(const std::string& commandLine) {
  const DWORD err = ::GetLastError();
  RaiseError("Failed to execute " + commandLine + " : " + std::to_string(static_cast<int>(err)));
}

// An inheritable handle, so that the child writes its output there.
HANDLE MakeOutputFile(const std::string& path) {
  SECURITY_ATTRIBUTES sa;
  ZeroMemory(&sa, sizeof sa);
  sa.nLength = sizeof sa;
  // Inheritable, and CreateProcessA inherits handles, so the child receives it; CREATE_ALWAYS
  // empties an existing file.
  sa.bInheritHandle = TRUE;
  return ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// True once the child has ended; false when the wait failed.
bool WaitWithin(HANDLE process, const TChildLimits& limits) {
  if (limits.Seconds <= 0 && limits.WatchedFile.empty())
    return ::WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0;
  // GetTickCount, not its 64-bit twin, which older Windows lacks; the
  // unsigned difference holds across its wrap.
  const DWORD started = ::GetTickCount();
  DWORD waited;
  // Limits are checked every 20 ms; any result but WAIT_TIMEOUT ends the loop, and WAIT_FAILED
  // gives false.
  while ((waited = ::WaitForSingleObject(process, 20)) == WAIT_TIMEOUT) {
    // Started at 4294967000 and now 300, the DWORD difference is 596.
    if (PastLimits(limits, static_cast<int64_t>(::GetTickCount() - started))) {
      ::TerminateProcess(process, kChildEnded);
      // TerminateProcess does not wait, so the process is waited for before its exit code,
      // kChildEnded, is read.
      return ::WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0;
    }
  }
  return waited == WAIT_OBJECT_0;
}
}  // namespace

int ExecuteAndWait(const std::string& commandLine, bool showWindow) {
  return ExecuteWithLimits(commandLine, showWindow, TChildLimits());
}

int ExecuteWithLimits(const std::string& commandLine, bool showWindow,
                      const TChildLimits& limits) {
  // CreateProcessA may write into the command line buffer.
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  STARTUPINFOA si;
  ZeroMemory(&si, sizeof si);
  si.cb = sizeof si;
  if (showWindow) {
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOW;
  }
  HANDLE output = INVALID_HANDLE_VALUE;
  if (!limits.OutputFile.empty()) {
    output = MakeOutputFile(limits.OutputFile);
    // Raised before any child exists, with CreateFileA's error.
    if (output == INVALID_HANDLE_VALUE) RaiseStartError(commandLine);
    si.dwFlags |= STARTF_USESTDHANDLES;
    // STARTF_USESTDHANDLES takes all three handles, so input and error are this program's own.
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = output;
    si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION pi;
  ZeroMemory(&pi, sizeof pi);
  // What we wrote must be on the console before the child writes there.
  std::cout.flush();
  std::fflush(nullptr);
  // Made before CreateProcessA, so a key during the start is already left to the child.
  TCtrlCLeftToChild ctrlC;
  const BOOL started = ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE,
                                        NORMAL_PRIORITY_CLASS, nullptr, nullptr, &si, &pi);
  // Saved at once because CloseHandle may change the last error; restored for RaiseStartError.
  const DWORD err = ::GetLastError();
  // Only this program's copy is closed; the child writes through its inherited one.
  if (output != INVALID_HANDLE_VALUE) ::CloseHandle(output);
  if (!started) {
    ::SetLastError(err);
    RaiseStartError(commandLine);
  }
  const bool waited = WaitWithin(pi.hProcess, limits);
  // A failed wait passes nullptr, so the end is taken as now.
  ctrlC.Ended(waited ? pi.hProcess : nullptr);
  DWORD code = 0;
  const bool ended = waited && ::GetExitCodeProcess(pi.hProcess, &code);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  return ended ? static_cast<int>(code) : kWaitFailed;
}

void ResetChildSignal() {}

void SetEnvironmentValue(const std::string& name, const std::string& value) {
  ::SetEnvironmentVariableA(name.c_str(), value.empty() ? nullptr : value.c_str());
}

std::string EnvironmentValue(const std::string& name) {
  char buf[256];
  const DWORD n = ::GetEnvironmentVariableA(name.c_str(), buf, sizeof buf);
  // A value of 256 or more characters needs more than buf holds and comes back as "", as does an
  // unset one.
  return n > 0 && n < sizeof buf ? std::string(buf, n) : "";
}
