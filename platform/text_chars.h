#pragma once
// Text as the host holds it, taken a character at a time: the ANSI code
// page on Windows, where the second byte of a double-byte character may be
// the byte of "\" (95 5C is one character in code page 932), and UTF-8 on
// POSIX. Names, separators and control characters are judged by whole
// characters, so that what the host takes as one name is one name here too.
// Positions are byte offsets that start a character.

#include <cstddef>
#include <string>

// The bytes of the character that starts at byte i (i < text.size()); 1 for
// a byte that starts none.
size_t CharSizeAt(const std::string& text, size_t i);

// Whether the character at i is a control character: C0, DEL, and the C1
// controls as the host's text reads them: UTF-8's, and the bytes 80 to 9F
// outside a character, on POSIX; on Windows only a character the code page
// maps to one (81 in 1252), for 80 to 9F are letters and punctuation there.
bool IsControlCharAt(const std::string& text, size_t i);

// The first character at or after from, or the last one, that is one of the
// ASCII characters in chars; npos when there is none. A byte that is part
// of a longer character never counts.
size_t FindCharOf(const std::string& text, const char* chars, size_t from = 0);
size_t FindLastCharOf(const std::string& text, const char* chars);

// The text cut to at most maxBytes bytes, no character cut in two.
std::string CutAtChar(const std::string& text, size_t maxBytes);
