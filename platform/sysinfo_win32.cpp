#include "platform/sysinfo.h"

#include <windows.h>

namespace {
// GetProcAddress gives a generic function pointer; going through
// void (*)() keeps the cast to the real type free of warnings.
template <typename Fn>
Fn FunctionOf(FARPROC proc) {
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}

uint32_t Clamp32(SIZE_T v) {
  return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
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
    status.dwMemoryLoad = ms.dwMemoryLoad;
    status.ullTotalPhys = ms.ullTotalPhys;
    status.ullAvailPhys = ms.ullAvailPhys;
    status.ullTotalPageFile = ms.ullTotalPageFile;
    status.ullAvailPageFile = ms.ullAvailPageFile;
    status.ullTotalVirtual = ms.ullTotalVirtual;
    status.ullAvailVirtual = ms.ullAvailVirtual;
    status.ullAvailExtendedVirtual = ms.ullAvailExtendedVirtual;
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
  status.dwMemoryLoad = ms.dwMemoryLoad;
  status.dwTotalPhys = Clamp32(ms.dwTotalPhys);
  status.dwAvailPhys = Clamp32(ms.dwAvailPhys);
  status.dwTotalPageFile = Clamp32(ms.dwTotalPageFile);
  status.dwAvailPageFile = Clamp32(ms.dwAvailPageFile);
  status.dwTotalVirtual = Clamp32(ms.dwTotalVirtual);
  status.dwAvailVirtual = Clamp32(ms.dwAvailVirtual);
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
