#pragma once
// Whether the host is a 64-bit Windows.

class TOSInfo {
 public:
  TOSInfo() = delete;
  // Whether this program runs under WOW64. A failing test raises
  // "Bad process handle".
  static bool IsWow64();
};

// True on a 64-bit host. A 64-bit build is one without asking.
bool IsHost64Bit();
