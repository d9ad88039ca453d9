/*
 * Builds a zip archive in memory in one pass. Each entry's local header and data go to out while
 * its central record collects in central; central is appended after the last entry and followed by
 * the end record with the entry count, directory size and offset. Offsets and sizes are 32-bit,
 * counts 16-bit.
 */
#include "tests/support/zip_writer.h"

#include <cstdint>

namespace {

uint32_t Crc32(const std::string& data) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : data) {
    crc ^= c;
    // Bitwise CRC-32 as zip uses it: 0u - (crc & 1) is all ones only when the low bit is set, so
    // the polynomial is XORed in just then; empty data gives 0.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Little-endian: 0x0800 is written as 0x00, then 0x08.
void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The fields a local header and a central one share: version, UTF-8 flag,
// stored, no time, crc and sizes, name length, no extra field.
void CommonFields(std::string& out, const std::string& name, const std::string& data) {
  Put16(out, 20);
  Put16(out, 0x0800);
  Put16(out, 0);
  Put32(out, 0x00210000);  // 1980-01-01 00:00
  Put32(out, Crc32(data));
  // Compressed and uncompressed sizes match, as entries are stored.
  Put32(out, static_cast<uint32_t>(data.size()));
  Put32(out, static_cast<uint32_t>(data.size()));
  Put16(out, static_cast<uint32_t>(name.size()));
  Put16(out, 0);
}

}  // namespace

std::string ZipArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out, central;
  for (const auto& entry : entries) {
    const uint32_t offset = static_cast<uint32_t>(out.size());
    Put32(out, 0x04034b50);
    CommonFields(out, entry.first, entry.second);
    out += entry.first + entry.second;
    Put32(central, 0x02014b50);
    Put16(central, 20);
    CommonFields(central, entry.first, entry.second);
    Put16(central, 0);  // comment
    Put16(central, 0);  // disk
    Put16(central, 0);  // internal attributes
    Put32(central, !entry.first.empty() && entry.first.back() == '/' ? 0x10 : 0);
    Put32(central, offset);
    central += entry.first;
  }
  const uint32_t centralAt = static_cast<uint32_t>(out.size());
  out += central;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put32(out, static_cast<uint32_t>(central.size()));
  Put32(out, centralAt);
  Put16(out, 0);
  return out;
}
