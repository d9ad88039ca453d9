/*
 * The Windows host of the shell start: each start goes straight to ShellExecuteA, deferred starts
 * have nothing to run, and the version comes from GetVersionExA.
 */
#include "platform/shell.h"
#include "platform/shell_host.h"

#include <windows.h>
#include <shellapi.h>

namespace {
const char* OrNull(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }
}  // namespace

int HostShellStart(const std::string& verb, const std::string& file,
                   const std::string& parameters, const std::string& folder) {
  HINSTANCE h = ::ShellExecuteA(nullptr, verb.c_str(), file.c_str(), OrNull(parameters),
                                OrNull(folder), SW_SHOWNORMAL);
  // The outcome comes back in the HINSTANCE; it passes through INT_PTR because a pointer cannot be
  // cast directly to the narrower int.
  return static_cast<int>(reinterpret_cast<INT_PTR>(h));
}

void RunDeferredShellStarts(bool /*inPlace*/) {}

bool ShellOpensWebAddresses() { return true; }

unsigned HostWindowsMajorVersion() {
  OSVERSIONINFOA info;
  ZeroMemory(&info, sizeof info);
  info.dwOSVersionInfoSize = sizeof info;
  if (!::GetVersionExA(&info)) return 0;
  return info.dwMajorVersion;
}
