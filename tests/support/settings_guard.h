#pragma once
// The program's settings globals, put back at the end of a test as they were.

#include "main/addresses.h"
#include "main/settings.h"
#include "tests/support/restore.h"

// Every global of the settings and of the project's addresses.
class TSettingsGuard {
 private:
  TRestore<std::string> rootDir_{RootDir}, dbDir_{DbDir}, imagesDir_{ImagesDir},
      dbVersion_{DbVersion}, qemu1_{Qemu1Version}, qemu2_{Qemu2Version};
  TRestore<int32_t> qemuChoice_{QemuChoice}, qemuRam_{QemuRam}, categoryCount_{CategoryCount};
  TRestore<bool> ramCheck_{DisableRamCheck}, md5Check_{DisableMd5Check};
  TRestore<std::array<std::string, kMaxCategories + 1>> categories_{Categories};
  TRestore<std::string> home_{HomePageUrl}, bugs_{BugReportUrl}, portable_{PortableUpdatePageUrl},
      server_{UpdateServerBase};
};
