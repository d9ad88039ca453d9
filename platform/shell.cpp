#include "platform/shell.h"

#include "platform/shell_host.h"

namespace {
TShellHost& Current() {
  static TShellHost host{HostShellStart, HostWindowsMajorVersion()};
  return host;
}

// The version is taken once when the program starts, not when first asked.
[[maybe_unused]] const unsigned takenAtStart = Current().MajorVersion;
}  // namespace

int ShellStartFile(const std::string& verb, const std::string& file,
                   const std::string& parameters, const std::string& folder) {
  return Current().Start(verb, file, parameters, folder);
}

unsigned WindowsMajorVersion() { return Current().MajorVersion; }

TShellHost SetShellHost(const TShellHost& host) {
  const TShellHost before = Current();
  Current() = host;
  return before;
}
