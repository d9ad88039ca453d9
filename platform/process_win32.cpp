#include "platform/process.h"

#include <windows.h>

#include <cstdio>
#include <iostream>
#include <vector>

#include "platform/runerror.h"

int ExecuteAndWait(const std::string& commandLine, bool showWindow) {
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
  PROCESS_INFORMATION pi;
  ZeroMemory(&pi, sizeof pi);
  // What we wrote must be on the console before the child writes there.
  std::cout.flush();
  std::fflush(nullptr);
  if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE,
                        NORMAL_PRIORITY_CLASS, nullptr, nullptr, &si, &pi)) {
    const DWORD err = ::GetLastError();
    RaiseError("Failed to execute " + commandLine + " : " +
               std::to_string(static_cast<int>(err)));
  }
  ::WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(pi.hProcess, &code);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}
