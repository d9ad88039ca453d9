/*
 * Searches and cuts text by whole characters, stepping with CharSizeAt so that no byte inside a
 * multi-byte character is matched or split.
 */
#include "platform/text_chars.h"

#include <string_view>

namespace {
bool IsOneOf(const std::string& text, size_t i, const char* chars) {
  return CharSizeAt(text, i) == 1 && text[i] != '\0' &&
         std::string_view(chars).find(text[i]) != std::string_view::npos;
}
}  // namespace

size_t FindCharOf(const std::string& text, const char* chars, size_t from) {
  for (size_t i = from; i < text.size(); i += CharSizeAt(text, i))
    if (IsOneOf(text, i, chars)) return i;
  return std::string::npos;
}

size_t FindLastCharOf(const std::string& text, const char* chars) {
  size_t last = std::string::npos;
  for (size_t i = 0; i < text.size(); i += CharSizeAt(text, i))
    if (IsOneOf(text, i, chars)) last = i;
  return last;
}

std::string CutAtChar(const std::string& text, size_t maxBytes) {
  size_t end = 0;
  while (end < text.size() && end + CharSizeAt(text, end) <= maxBytes) end += CharSizeAt(text, end);
  return text.substr(0, end);
}
