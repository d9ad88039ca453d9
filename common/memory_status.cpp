/*
 * Uses the extended memory call when present, else the older call, widened into the same
 * structure.
 */
#include "common/memory_status.h"

void GetMemoryStatus(TMemoryStatusEx& status) {
  status.dwLength = sizeof(TMemoryStatusEx);
  if (GlobalMemoryStatusExByName(status) != TLookupResult::NoFunction) return;
  TMemoryStatus old{};
  old.dwLength = sizeof(TMemoryStatus);
  GlobalMemoryStatusOld(old);
  WidenMemoryStatus(old, status);
}
