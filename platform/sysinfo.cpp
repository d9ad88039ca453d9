/*
 * Copies the 64-bit memory figures into the 32-bit record, each one clamped rather than cut to its
 * low bits.
 */
#include "platform/sysinfo.h"

namespace {
uint32_t Clamp32(uint64_t v) {
  // For example, 0x100000000 gives 0xFFFFFFFF, not 0.
  return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
}
}  // namespace

void NarrowMemoryStatus(const TMemoryStatusEx& from, TMemoryStatus& to) {
  to.dwMemoryLoad = from.dwMemoryLoad;
  to.dwTotalPhys = Clamp32(from.ullTotalPhys);
  to.dwAvailPhys = Clamp32(from.ullAvailPhys);
  to.dwTotalPageFile = Clamp32(from.ullTotalPageFile);
  to.dwAvailPageFile = Clamp32(from.ullAvailPageFile);
  to.dwTotalVirtual = Clamp32(from.ullTotalVirtual);
  to.dwAvailVirtual = Clamp32(from.ullAvailVirtual);
}
