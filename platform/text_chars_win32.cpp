#include <windows.h>

#include "platform/text_chars.h"

namespace {
// The UTF-16 form of the bytes as the ANSI code page reads them, when they
// are exactly one character of it.
bool OneAnsiChar(const char* bytes, int n, wchar_t& wide) {
  wchar_t out[2];
  if (::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, n, out, 2) != 1) return false;
  wide = out[0];
  return true;
}
}  // namespace

size_t CharSizeAt(const std::string& text, size_t i) {
  const unsigned char u = static_cast<unsigned char>(text[i]);
  if (u < 0x80 || i + 1 >= text.size() || !::IsDBCSLeadByteEx(CP_ACP, u)) return 1;
  // A lead byte before a byte that is no trail byte (a control, a blank) is
  // a character of its own: a line end never hides inside one.
  wchar_t wide;
  return OneAnsiChar(&text[i], 2, wide) ? 2 : 1;
}

bool IsControlCharAt(const std::string& text, size_t i) {
  const unsigned char u = static_cast<unsigned char>(text[i]);
  if (u < 0x20 || u == 0x7f) return true;
  if (u < 0x80 || CharSizeAt(text, i) != 1) return false;
  wchar_t wide;
  return OneAnsiChar(&text[i], 1, wide) && wide >= 0x80 && wide < 0xa0;
}
