#include "main/safe_names.h"

#include <gtest/gtest.h>

#include "tests/support/code_page.h"
#include "tests/support/console_memory.h"

namespace {

TEST(IsBareFileName, OnlyANameWithoutFolderPart) {
  const struct {
    const char* name;
    bool bare;
  } cases[] = {
      {"demo.img", true},     {"x", true},           {"...", true},
      {"a b.iso", true},      {"..x", true},         {"", false},
      {".", false},           {"..", false},         {"..\\..\\x", false},
      {"../x", false},        {"sub\\x.iso", false}, {"C:x.iso", false},
      {"\\x.iso", false},     {"/etc/passwd", false}, {"x.iso\\", false},
      // Windows opens these as devices, in any folder.
      {"NUL.img", false},     {"CON", false},        {"com0.iso", false},
      {"Aux .img", false},    {"CONSOLE.img", true}, {"nul-x.img", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsBareFileName(c.name), c.bare) << c.name;
}

TEST(IsImageFileName, ABareNameWithoutControlCharacters) {
  const struct {
    unsigned codePage;
    const char* name;
    bool ok;
  } cases[] = {
      {kEveryCodePage, "demo.img", true},        {kEveryCodePage, "a b.iso", true},
      {kEveryCodePage, "..\\x.iso", false},      {kEveryCodePage, "", false},
      {kEveryCodePage, "\x1b]0;title\x07x.iso", false},
      {kEveryCodePage, "a\tb.iso", false},       {kEveryCodePage, "x.is\x7f", false},
      {kEveryCodePage, "x.iso\r", false},
      {kEveryCodePage, "caf\xc3\xa9.iso", true},
      // The C1 CSI, as a byte of its own and in UTF-8; a UTF-8 letter whose
      // second byte is the same byte passes.
      {kPosixUtf8, "x\x9b" "2J.iso", false}, {kPosixUtf8, "x\xc2\x9b" "2J.iso", false},
      {kEveryCodePage, "\xc4\x9b.iso", true},
      // 1252: café.img, and quotes and a dash, which are no C1 controls there.
      {1252, "caf\xe9.img", true},               {1252, "\x93x\x94 \x96 \x9b.img", true},
      {1252, "x\x81.img", false},
      // 932: 表.img, 日本.img, 漢字.img, ソフト.img, each one name, the second
      // byte of 表 and ソ being that of "\"; a "\" after 表 is one.
      {932, "\x95\x5c.img", true},              {932, "\x93\xfa\x96\x7b.img", true},
      {932, "\x8a\xbf\x8e\x9a.img", true},      {932, "\x83\x5c\x83\x74\x83\x67.img", true},
      {932, "\x95\x5c\\x.img", false},          {932, "\x95:x.img", false},
      {932, "\x95\n.img", false},
      {kEveryCodePage, "NUL.img", false},       {kEveryCodePage, "lpt1.iso", false},
  };
  for (const auto& c : cases)
    if (HoldsHere(c.codePage)) {
      EXPECT_EQ(IsImageFileName(c.name), c.ok) << c.name;
    }
  // A category's name is only shown, and shown without its control characters.
  EXPECT_TRUE(IsBareFileName("Li\x1b[2Jnux"));
}

TEST(IsSingleArgumentAddress, RefusesWhatWouldSplitOrReadAsAnOption) {
  const struct {
    const char* address;
    bool ok;
  } cases[] = {
      {"http://127.0.0.1:8000/demo.img", true},
      {"error", true},
      {"http://h/a-b.iso", true},
      {"http://h/a b.iso", false},
      {"http://h/a\tb.iso", false},
      {"http://h/a\"b.iso", false},
      {"-O/etc/x", false},
      {"--execute=x", false},
      {"http://h/x.iso -O y", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSingleArgumentAddress(c.address), c.ok) << c.address;
}

TEST(AcceptImageFileName, RefusalIsOneLineAndTheFailureNotice) {
  TMemoryConsole console;
  TScopedMemoryConsole scope(console);
  console.AddInput("");
  EXPECT_FALSE(AcceptImageFileName("..\\..\\x"));
  const std::vector<std::string> expected = {" * ERROR bad image file name: ..\\..\\x", "",
                                             " Operation was not succesful", " Press <ENTER>"};
  auto rows = console.Rows();
  rows.resize(4);
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(console.InputLeft(), 0u);

  TMemoryConsole quiet;
  TScopedMemoryConsole scope2(quiet);
  EXPECT_TRUE(AcceptImageFileName("demo.img"));
  EXPECT_EQ(quiet.Text().find_first_not_of('\n'), std::string::npos);
}

}  // namespace
