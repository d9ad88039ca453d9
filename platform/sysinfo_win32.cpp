#include "platform/sysinfo.h"

#include <windows.h>

#include <cstring>

// The record is MEMORYSTATUSEX byte for byte.
static_assert(sizeof(TMemoryStatusEx) == sizeof(MEMORYSTATUSEX), "MEMORYSTATUSEX size");
static_assert(offsetof(TMemoryStatusEx, ullAvailExtendedVirtual) ==
                  offsetof(MEMORYSTATUSEX, ullAvailExtendedVirtual),
              "MEMORYSTATUSEX layout");

namespace {
// GetProcAddress gives a generic function pointer; going through
// void (*)() keeps the cast to the real type free of warnings.
template <typename Fn>
Fn FunctionOf(FARPROC proc) {
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}
}  // namespace

TLookupResult GlobalMemoryStatusExByName(TMemoryStatusEx& status) {
  HMODULE lib = ::LoadLibraryA("kernel32.dll");
  if (!lib) return TLookupResult::NoLibrary;
  using StatusFn = BOOL(WINAPI*)(LPMEMORYSTATUSEX);
  StatusFn fn = FunctionOf<StatusFn>(::GetProcAddress(lib, "GlobalMemoryStatusEx"));
  TLookupResult result = TLookupResult::NoFunction;
  if (fn) {
    MEMORYSTATUSEX ms;
    ZeroMemory(&ms, sizeof ms);
    ms.dwLength = status.dwLength;
    fn(&ms);
    // The call only reads dwLength: the record is taken whole.
    std::memcpy(&status, &ms, sizeof status);
    result = TLookupResult::Called;
  }
  ::FreeLibrary(lib);
  return result;
}

void GlobalMemoryStatusOld(TMemoryStatus& status) {
  MEMORYSTATUS ms;
  ZeroMemory(&ms, sizeof ms);
  ms.dwLength = sizeof ms;
  ::GlobalMemoryStatus(&ms);
  // A 64-bit build's figures are 64 bits wide.
  TMemoryStatusEx wide{};
  WidenMemoryStatus(ms, wide);
  NarrowMemoryStatus(wide, status);
}

TWow64Result IsWow64ProcessByName() {
  using Wow64Fn = BOOL(WINAPI*)(HANDLE, PBOOL);
  HMODULE kernel = ::GetModuleHandleA("kernel32");
  if (!kernel) return TWow64Result::NoFunction;
  Wow64Fn fn = FunctionOf<Wow64Fn>(::GetProcAddress(kernel, "IsWow64Process"));
  if (!fn) return TWow64Result::NoFunction;
  BOOL flag = FALSE;
  if (!fn(::GetCurrentProcess(), &flag)) return TWow64Result::CallFailed;
  return flag ? TWow64Result::Yes : TWow64Result::No;
}
