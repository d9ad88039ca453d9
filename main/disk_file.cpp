#include "main/disk_file.h"

#include <cstdint>

#include "platform/filesystem.h"

namespace {
const char kSparseMagic[] = "KDMV";
// The header's overHead: the sectors before the first grain, which the
// tool writes before it ends.
constexpr size_t kOverheadAt = 64;
constexpr int64_t kSector = 512;

uint64_t LittleEndian64(const std::string& bytes, size_t at) {
  uint64_t value = 0;
  for (size_t i = 8; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}
}  // namespace

bool IsWholeDiskFile(const std::string& path) {
  std::string head;
  if (!ReadFileHead(path, kSector, head) || head.compare(0, 4, kSparseMagic) != 0) return true;
  if (head.size() < kOverheadAt + 8) return false;
  const int64_t size = FileSizeOf(path);
  return size >= 0 && static_cast<uint64_t>(size / kSector) >= LittleEndian64(head, kOverheadAt);
}
