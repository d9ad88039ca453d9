#include "platform/strtoint.h"

namespace {
// A text of this length or more is no number, whatever it holds.
constexpr size_t kMaxNumberText = 256;

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// Reads the base prefix at text[i], if any, and moves i past it.
int BaseAt(const std::string& text, size_t& i) {
  const char c = i < text.size() ? text[i] : '\0';
  if (c == '$' || c == 'x' || c == 'X') { ++i; return 16; }
  if (c == '%') { ++i; return 2; }
  if (c == '&') { ++i; return 8; }
  if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    i += 2;
    return 16;
  }
  return 10;
}
}  // namespace

bool TryStrToInt(const std::string& text, int32_t& value) {
  if (text.size() >= kMaxNumberText) return false;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const int base = BaseAt(text, i);
  if (i >= text.size()) return false;
  // The magnitude may reach 2^31 only for a negative number.
  const int64_t limit = negative ? INT64_C(2147483648) : INT64_C(2147483647);
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int d = DigitValue(text[i]);
    if (d >= base) return false;
    magnitude = magnitude * base + d;
    if (magnitude > limit) return false;
  }
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

int32_t StrToIntDef(const std::string& text, int32_t def) {
  int32_t value = def;
  return TryStrToInt(text, value) ? value : def;
}
