#include "platform/text_chars.h"

namespace {
// The bytes of the UTF-8 sequence that starts at i (continuation bytes
// checked); 0 when none does.
size_t Utf8SequenceAt(const std::string& text, size_t i) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  size_t n = 0;
  if (lead >= 0xc2 && lead < 0xe0) n = 2;
  else if (lead >= 0xe0 && lead < 0xf0) n = 3;
  else if (lead >= 0xf0 && lead <= 0xf4) n = 4;
  if (n == 0 || i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return 0;
  // An overlong form (E0 82 9B is U+009B spelt long) is no character: its
  // bytes are judged one by one.
  const unsigned char second = static_cast<unsigned char>(text[i + 1]);
  if ((lead == 0xe0 && second < 0xa0) || (lead == 0xf0 && second < 0x90)) return 0;
  return n;
}
}  // namespace

size_t CharSizeAt(const std::string& text, size_t i) {
  const size_t n = static_cast<unsigned char>(text[i]) >= 0x80 ? Utf8SequenceAt(text, i) : 0;
  return n == 0 ? 1 : n;
}

bool IsControlCharAt(const std::string& text, size_t i) {
  const unsigned char u = static_cast<unsigned char>(text[i]);
  if (u < 0x20 || u == 0x7f) return true;
  // C1: U+0080 to U+009F in UTF-8, and the bytes 0x80 to 0x9F where they
  // are no part of a UTF-8 character (a terminal's 8-bit CSI).
  const size_t n = CharSizeAt(text, i);
  if (n == 2) return u == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
  return n == 1 && u >= 0x80 && u < 0xa0;
}
