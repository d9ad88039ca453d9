#include "platform/console_wide_win32.h"

#include <algorithm>
#include <cstdio>

#include "platform/ansi_text_win32.h"
#include "platform/console.h"
#include "platform/text_chars.h"

namespace {
// Small enough for any console's write, which older ones cap at 64 KB.
constexpr DWORD kWriteChunk = 8192;
constexpr DWORD kReadChunk = 512;

// The typed text up to the line end, kept to kMaxInputLine characters;
// false when nothing at all came.
bool ReadWideLine(HANDLE in, std::wstring& wide) {
  bool any = false;
  for (;;) {
    wchar_t chunk[kReadChunk];
    DWORD got = 0;
    if (!::ReadConsoleW(in, chunk, kReadChunk, &got, nullptr) || got == 0) return any;
    any = true;
    const std::wstring part(chunk, got);
    const size_t end = part.find(L'\n');
    const size_t room = kMaxInputLine - std::min(wide.size(), kMaxInputLine);
    wide.append(part, 0, std::min(end, room));
    if (end != std::wstring::npos) return true;
  }
}
}  // namespace

bool IsConsoleHandle(HANDLE handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

bool WriteConsoleAnsi(HANDLE out, const std::string& text) {
  // What the C runtime holds for the console goes first, in its order.
  if (std::fflush(stdout) != 0) return false;
  const std::wstring wide = AnsiToWide(text);
  for (size_t at = 0; at < wide.size();) {
    DWORD n = static_cast<DWORD>(std::min<size_t>(wide.size() - at, kWriteChunk));
    // A surrogate pair goes in one write.
    if (at + n < wide.size() && IS_HIGH_SURROGATE(wide[at + n - 1]) && n > 1) --n;
    DWORD written = 0;
    if (!::WriteConsoleW(out, wide.data() + at, n, &written, nullptr) || written == 0)
      return false;
    at += written;
  }
  return true;
}

bool ReadConsoleAnsiLine(HANDLE in, std::string& line) {
  std::wstring wide;
  if (!ReadWideLine(in, wide)) return false;
  if (!wide.empty() && wide.back() == L'\r') wide.pop_back();
  const size_t ctrlZ = wide.find(L'\x1a');
  if (ctrlZ == 0) return false;
  if (ctrlZ != std::wstring::npos) wide.erase(ctrlZ);
  std::string ansi;
  WideToAnsi(wide, ansi);
  line = CutAtChar(ansi, kMaxInputLine);
  return true;
}
