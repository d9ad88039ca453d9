#include "platform/shell.h"

#include "platform/shell_host.h"
#include "platform/shell_testing.h"

namespace {
std::string lastVerb;

unsigned& MajorVersion() {
  static unsigned major = HostWindowsMajorVersion();
  return major;
}

// Taken once when the program starts, not when first asked.
[[maybe_unused]] const unsigned takenAtStart = MajorVersion();
}  // namespace

int ShellStartFile(const std::string& verb, const std::string& file,
                   const std::string& parameters, const std::string& folder) {
  lastVerb = verb;
  return HostShellStart(verb, file, parameters, folder);
}

std::string LastShellVerb() { return lastVerb; }

unsigned WindowsMajorVersion() { return MajorVersion(); }

void SetWindowsMajorVersionForTests(unsigned major) { MajorVersion() = major; }
