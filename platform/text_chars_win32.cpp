#include <windows.h>

#include "platform/text_chars.h"

namespace {
// The first UTF-16 unit of the bytes as the ANSI code page reads them, when
// they are exactly one character of it.
bool OneAnsiChar(const std::string& text, size_t i, size_t n, wchar_t& wide) {
  if (i + n > text.size()) return false;
  wchar_t out[3];
  const int units = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &text[i],
                                          static_cast<int>(n), out, 3);
  if (units != 1 && !(units == 2 && IS_HIGH_SURROGATE(out[0]))) return false;
  wide = out[0];
  return true;
}
}  // namespace

size_t CharSizeAt(const std::string& text, size_t i) {
  const unsigned char u = static_cast<unsigned char>(text[i]);
  if (u < 0x80) return 1;
  // A lead byte before a byte that is no trail byte (a control, a blank) is
  // a character of its own: a line end never hides inside one.
  wchar_t wide;
  if (::IsDBCSLeadByteEx(CP_ACP, u)) return OneAnsiChar(text, i, 2, wide) ? 2 : 1;
  // The ANSI code page may be UTF-8 (65001), which no lead byte table tells.
  if (::GetACP() == CP_UTF8)
    for (size_t n = 2; n <= 4; ++n)
      if (OneAnsiChar(text, i, n, wide)) return n;
  return 1;
}

bool IsControlCharAt(const std::string& text, size_t i) {
  const unsigned char u = static_cast<unsigned char>(text[i]);
  if (u < 0x20 || u == 0x7f) return true;
  if (u < 0x80) return false;
  wchar_t wide;
  return OneAnsiChar(text, i, CharSizeAt(text, i), wide) && wide >= 0x80 && wide < 0xa0;
}
