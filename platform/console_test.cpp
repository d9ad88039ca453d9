#include "platform/console.h"

#include <gtest/gtest.h>

namespace {

// What reaches the terminal from a file: a name in a refusal line.
TEST(PrintableText, ControlCharactersAndLineEndsShowAsQuestionMarks) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"plain text", "plain text"},
      {"a\x1b[2Jb", "a?[2Jb"},
      {"a\tb\rc\x7f", "a?b?c?"},
      // A line end inside a name would forge a line of the program's own.
      {"x.ini\n > The catalogue was updated.", "x.ini? > The catalogue was updated."},
      // The C1 CSI as a byte, and as U+009B in UTF-8: one "?" each.
      {"a\x9b" "2Jb", "a?2Jb"},
      {"a\xc2\x9b" "2Jb", "a?2Jb"},
      {"\xc2\x80\xc2\x9f", "??"},
      // UTF-8 letters pass, also one whose second byte is 0x9B (U+011B).
      {"caf\xc3\xa9 \xc4\x9b \xc2\xa0 \xe2\x82\xac \xf0\x9f\x98\x80",
       "caf\xc3\xa9 \xc4\x9b \xc2\xa0 \xe2\x82\xac \xf0\x9f\x98\x80"},
      // A single-byte letter of a code page above the C1 range passes.
      {"caf\xe9", "caf\xe9"},
      // A cut UTF-8 character leaves a stray byte: a C1 one is shown as such.
      {"a\xc4", "a\xc4"},
      {"\xe2\x82", "\xe2?"},
      // Overlong forms of U+009B are no characters: their C1 bytes show.
      {"a\xc0\x9b" "2Jb", "a\xc0?2Jb"},
      {"a\xe0\x82\x9b" "2Jb", "a\xe0??2Jb"},
      {"a\xf0\x80\x82\x9b" "2Jb", "a\xf0???2Jb"},
      // The shortest forms just above them pass.
      {"\xe0\xa0\x80 \xf0\x90\x80\x80", "\xe0\xa0\x80 \xf0\x90\x80\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.text;
}

}  // namespace
