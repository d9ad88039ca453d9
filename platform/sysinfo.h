#pragma once
// System information: the memory-status records, the raw calls that fill
// them and the copies between them, and the WOW64 test.

#include <cstddef>
#include <cstdint>

// MEMORYSTATUSEX, 64 bytes.
struct TMemoryStatusEx {
  uint32_t dwLength;
  uint32_t dwMemoryLoad;
  uint64_t ullTotalPhys;
  uint64_t ullAvailPhys;
  uint64_t ullTotalPageFile;
  uint64_t ullAvailPageFile;
  uint64_t ullTotalVirtual;
  uint64_t ullAvailVirtual;
  uint64_t ullAvailExtendedVirtual;
};
static_assert(sizeof(TMemoryStatusEx) == 64, "MEMORYSTATUSEX is 64 bytes");
static_assert(offsetof(TMemoryStatusEx, ullTotalPhys) == 8, "MEMORYSTATUSEX layout");

// MEMORYSTATUS of a 32-bit program, 32 bytes.
struct TMemoryStatus {
  uint32_t dwLength;
  uint32_t dwMemoryLoad;
  uint32_t dwTotalPhys;
  uint32_t dwAvailPhys;
  uint32_t dwTotalPageFile;
  uint32_t dwAvailPageFile;
  uint32_t dwTotalVirtual;
  uint32_t dwAvailVirtual;
};
static_assert(sizeof(TMemoryStatus) == 32, "MEMORYSTATUS is 32 bytes");

// The older record's figures (named as MEMORYSTATUS names them, of any
// width) copied into the newer one, each widened without sign; dwLength
// and ullAvailExtendedVirtual are left as they are.
template <typename TOld>
void WidenMemoryStatus(const TOld& from, TMemoryStatusEx& to) {
  to.dwMemoryLoad = from.dwMemoryLoad;
  to.ullTotalPhys = from.dwTotalPhys;
  to.ullAvailPhys = from.dwAvailPhys;
  to.ullTotalPageFile = from.dwTotalPageFile;
  to.ullAvailPageFile = from.dwAvailPageFile;
  to.ullTotalVirtual = from.dwTotalVirtual;
  to.ullAvailVirtual = from.dwAvailVirtual;
}

// The newer record's figures copied into the older one, each above
// 4 GB - 1 read as 4 GB - 1; dwLength is left as it is.
void NarrowMemoryStatus(const TMemoryStatusEx& from, TMemoryStatus& to);

enum class TLookupResult { NoLibrary, NoFunction, Called };

// GlobalMemoryStatusEx, looked up by name in "kernel32.dll" (loaded and
// released again). Only a call fills the record; its own result is not
// looked at.
//
// POSIX: physical figures from /proc/meminfo (MemAvailable as the free
// part), the commit limit as memory plus swap, and this process's own
// address space (see sysinfo_posix.cpp).
TLookupResult GlobalMemoryStatusExByName(TMemoryStatusEx& status);

// GlobalMemoryStatus, the older call; figures above 4 GB read as 4 GB - 1.
void GlobalMemoryStatusOld(TMemoryStatus& status);

enum class TWow64Result { NoFunction, CallFailed, No, Yes };

// IsWow64Process for this process, looked up by name in the loaded module
// "kernel32". POSIX: a 32-bit build on a 64-bit machine (uname) answers Yes.
TWow64Result IsWow64ProcessByName();
