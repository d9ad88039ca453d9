/*
 * Tests both copies between the memory records: widening keeps each value without sign extension
 * and leaves the fields it does not copy, and narrowing clamps each figure on its own.
 */
#include "platform/sysinfo.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(WidenMemoryStatus, WidensWithoutSignAndLeavesTheRest) {
  const TMemoryStatus old = {32, 57, 0xFFFFFFFFu, 0x80000000u, 0xFFFFFFFEu,
                             0x7FFFFFFFu, 0x7FFE0000u, 0x12345678u};
  TMemoryStatusEx st;
  // 0xCD in every byte marks the fields the copy must not touch, so ullAvailExtendedVirtual must
  // still read 0xCDCDCDCDCDCDCDCD afterwards.
  std::memset(&st, 0xCD, sizeof st);
  st.dwLength = 64;
  WidenMemoryStatus(old, st);
  EXPECT_EQ(st.dwLength, 64u);
  EXPECT_EQ(st.dwMemoryLoad, 57u);
  // 0xFFFFFFFF has its top bit set, so a signed widening would give all ones instead of
  // 0x00000000FFFFFFFF.
  EXPECT_EQ(st.ullTotalPhys, 0x00000000FFFFFFFFull);
  EXPECT_EQ(st.ullAvailPhys, 0x0000000080000000ull);
  EXPECT_EQ(st.ullTotalPageFile, 0x00000000FFFFFFFEull);
  EXPECT_EQ(st.ullAvailPageFile, 0x000000007FFFFFFFull);
  EXPECT_EQ(st.ullTotalVirtual, 0x000000007FFE0000ull);
  EXPECT_EQ(st.ullAvailVirtual, 0x0000000012345678ull);
  EXPECT_EQ(st.ullAvailExtendedVirtual, 0xCDCDCDCDCDCDCDCDull);
}

// Each figure on its own: one below 4 GB stays, 4 GB - 1 stays, and
// anything above reads as 4 GB - 1, not as its low 32 bits.
TEST(NarrowMemoryStatus, FiguresAbove4GbReadAs4GbLess1) {
  TMemoryStatusEx wide;
  std::memset(&wide, 0, sizeof wide);
  wide.dwMemoryLoad = 63;
  wide.ullTotalPhys = 0x00000000FFFFFFFFull;
  // Just past the limit: cut to its low bits, 0x100000000 would read as 0, so this catches a plain
  // cast.
  wide.ullAvailPhys = 0x0000000100000000ull;
  wide.ullTotalPageFile = 0x0000000180000001ull;
  wide.ullAvailPageFile = 0x000000007FFFFFFFull;
  wide.ullTotalVirtual = 0x0000800000000000ull;
  wide.ullAvailVirtual = 0x0000000012345678ull;
  TMemoryStatus old;
  std::memset(&old, 0xCD, sizeof old);
  old.dwLength = 32;
  NarrowMemoryStatus(wide, old);
  EXPECT_EQ(old.dwLength, 32u);
  EXPECT_EQ(old.dwMemoryLoad, 63u);
  EXPECT_EQ(old.dwTotalPhys, 0xFFFFFFFFu);
  EXPECT_EQ(old.dwAvailPhys, 0xFFFFFFFFu);
  EXPECT_EQ(old.dwTotalPageFile, 0xFFFFFFFFu);
  EXPECT_EQ(old.dwAvailPageFile, 0x7FFFFFFFu);
  EXPECT_EQ(old.dwTotalVirtual, 0xFFFFFFFFu);
  EXPECT_EQ(old.dwAvailVirtual, 0x12345678u);
}

}  // namespace
