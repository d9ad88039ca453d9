#pragma once
// The program's settings and the project's addresses, put back at the end
// of a test as they were.

#include "main/addresses.h"
#include "main/settings.h"
#include "tests/support/restore.h"

class TSettingsGuard {
 private:
  // The settings record whole, so that a new setting is put back too.
  TRestore<TSettings> settings_{Settings};
  TRestore<std::string> home_{HomePageUrl}, bugs_{BugReportUrl}, portable_{PortableUpdatePageUrl},
      server_{UpdateServerBase};
};
