#include "platform/console.h"

#include <gtest/gtest.h>

#include "tests/support/code_page.h"

namespace {

// What reaches the terminal from a file: a name in a refusal line. The
// control characters are the host text's own: bytes 80 to 9F are C1
// controls to a UTF-8 terminal, letters and punctuation in 1252.
TEST(PrintableText, ControlCharactersAndLineEndsShowAsQuestionMarks) {
  const struct {
    unsigned codePage;
    const char* text;
    const char* shown;
  } cases[] = {
      {kEveryCodePage, "plain text", "plain text"},
      {kEveryCodePage, "a\x1b[2Jb", "a?[2Jb"},
      {kEveryCodePage, "a\tb\rc\x7f", "a?b?c?"},
      // A line end inside a name would forge a line of the program's own.
      {kEveryCodePage, "x.ini\n > The catalogue was updated.",
       "x.ini? > The catalogue was updated."},
      // The C1 CSI as a byte, and as U+009B in UTF-8: one "?" each.
      {kPosixUtf8, "a\x9b" "2Jb", "a?2Jb"},
      {kPosixUtf8, "a\xc2\x9b" "2Jb", "a?2Jb"},
      {kPosixUtf8, "\xc2\x80\xc2\x9f", "??"},
      // UTF-8 letters pass, also one whose second byte is 0x9B (U+011B).
      {kPosixUtf8, "caf\xc3\xa9 \xc4\x9b \xc2\xa0 \xe2\x82\xac \xf0\x9f\x98\x80",
       "caf\xc3\xa9 \xc4\x9b \xc2\xa0 \xe2\x82\xac \xf0\x9f\x98\x80"},
      // A single-byte letter of a code page above the C1 range passes.
      {kPosixUtf8, "caf\xe9", "caf\xe9"},
      // A cut UTF-8 character leaves a stray byte: a C1 one is shown as such.
      {kPosixUtf8, "a\xc4", "a\xc4"},
      {kPosixUtf8, "\xe2\x82", "\xe2?"},
      // Overlong forms of U+009B are no characters: their C1 bytes show.
      {kPosixUtf8, "a\xc0\x9b" "2Jb", "a\xc0?2Jb"},
      {kPosixUtf8, "a\xe0\x82\x9b" "2Jb", "a\xe0??2Jb"},
      {kPosixUtf8, "a\xf0\x80\x82\x9b" "2Jb", "a\xf0???2Jb"},
      // The shortest forms just above them pass.
      {kPosixUtf8, "\xe0\xa0\x80 \xf0\x90\x80\x80", "\xe0\xa0\x80 \xf0\x90\x80\x80"},
      // 1252: the dashes, quotes, the euro sign and "›" are text; the bytes
      // the code page leaves unassigned read as C1 controls.
      {1252, "\x93quoted\x94 \x96 \x80 \x9b caf\xe9", "\x93quoted\x94 \x96 \x80 \x9b caf\xe9"},
      {1252, "x\x81y\x8dz\x9d", "x?y?z?"},
      // 932: characters whose second byte is that of "\" or "|" (表, ソ, ポ),
      // and a lead byte before a line end, which is no second byte.
      {932, "\x95\x5c \x83\x5c\x83\x74\x83\x67 \x83\x7c",
       "\x95\x5c \x83\x5c\x83\x74\x83\x67 \x83\x7c"},
      {932, "\x95\n\x1b[2J", "\x95??[2J"},
  };
  int ran = 0;
  for (const auto& c : cases) {
    if (!HoldsHere(c.codePage)) continue;
    ++ran;
    EXPECT_EQ(PrintableText(c.text), c.shown) << c.codePage << ": " << c.text;
  }
  EXPECT_GT(ran, 4);
}

}  // namespace
