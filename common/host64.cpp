/*
 * Tells a 64-bit host from the pointer size, or else by asking Windows whether this process runs
 * under WOW64.
 */
#include "common/host64.h"

#include "platform/runerror.h"
#include "platform/sysinfo.h"

bool TOSInfo::IsWow64() {
  switch (IsWow64ProcessByName()) {
    // Without the function to ask, the answer is no.
    case TWow64Result::NoFunction:
      return false;
    case TWow64Result::CallFailed:
      RaiseError("Bad process handle");
    case TWow64Result::Yes:
      return true;
    case TWow64Result::No:
      break;
  }
  return false;
}

bool IsHost64Bit() {
  if (sizeof(void*) >= 8) return true;
  return TOSInfo::IsWow64();
}
