#include "platform/sysinfo.h"

#include <sys/resource.h>
#include <sys/utsname.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {
// The "Name: value kB" lines of a /proc file, in bytes.
std::map<std::string, uint64_t> ReadKernelFigures(const char* file) {
  std::map<std::string, uint64_t> figures;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream value(line.substr(colon + 1));
    uint64_t kb = 0;
    if (value >> kb) figures[line.substr(0, colon)] = kb * 1024;
  }
  return figures;
}

uint64_t FigureOr(const std::map<std::string, uint64_t>& f, const char* name,
                  uint64_t otherwise) {
  auto it = f.find(name);
  return it == f.end() ? otherwise : it->second;
}

// The user part of the address space: the smallest power of two above the
// stack, which sits at its top (2^47 on x86-64, 4 GB for a 32-bit program
// on a 64-bit kernel), cut down to the address-space limit when there is
// one. So a 64-bit program reports a huge free space, as a 64-bit Windows
// build does, and a limit set with ulimit -v is honoured.
uint64_t UserAddressSpace() {
  int onStack = 0;
  const uint64_t top = reinterpret_cast<uintptr_t>(&onStack);
  uint64_t size = 1;
  while (size <= top && size < (uint64_t{1} << 63)) size <<= 1;
  struct rlimit lim;
  if (::getrlimit(RLIMIT_AS, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY &&
      lim.rlim_cur < size)
    size = lim.rlim_cur;
  return size;
}

bool Is64BitMachine(const std::string& machine) {
  for (const char* m : {"x86_64", "amd64", "aarch64", "arm64", "ppc64", "ppc64le",
                        "s390x", "riscv64", "mips64", "loongarch64", "sparc64"})
    if (machine == m) return true;
  return false;
}
}  // namespace

TLookupResult GlobalMemoryStatusExByName(TMemoryStatusEx& status) {
  const auto mem = ReadKernelFigures("/proc/meminfo");
  const uint64_t total = FigureOr(mem, "MemTotal", 0);
  const uint64_t avail = FigureOr(mem, "MemAvailable", FigureOr(mem, "MemFree", 0));
  status.dwMemoryLoad =
      total == 0 || avail >= total ? 0 : static_cast<uint32_t>((total - avail) * 100 / total);
  status.ullTotalPhys = total;
  status.ullAvailPhys = avail;
  status.ullTotalPageFile = total + FigureOr(mem, "SwapTotal", 0);
  status.ullAvailPageFile = avail + FigureOr(mem, "SwapFree", 0);
  const uint64_t space = UserAddressSpace();
  const uint64_t used = FigureOr(ReadKernelFigures("/proc/self/status"), "VmSize", 0);
  status.ullTotalVirtual = space;
  status.ullAvailVirtual = used < space ? space - used : 0;
  status.ullAvailExtendedVirtual = 0;
  return TLookupResult::Called;
}

void GlobalMemoryStatusOld(TMemoryStatus& status) {
  TMemoryStatusEx ex{};
  GlobalMemoryStatusExByName(ex);
  NarrowMemoryStatus(ex, status);
}

TWow64Result IsWow64ProcessByName() {
  if (sizeof(void*) >= 8) return TWow64Result::No;
  struct utsname u;
  if (::uname(&u) != 0) return TWow64Result::CallFailed;
  return Is64BitMachine(u.machine) ? TWow64Result::Yes : TWow64Result::No;
}
