#include "main/safe_names.h"

#include <gtest/gtest.h>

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
    const char* name;
    bool ok;
  } cases[] = {
      {"demo.img", true},         {"caf\xc3\xa9.iso", true},  {"a b.iso", true},
      {"..\\x.iso", false},       {"", false},                {"\x1b]0;title\x07x.iso", false},
      {"a\tb.iso", false},        {"x.is\x7f", false},        {"x.iso\r", false},
      // The C1 CSI, as a byte of its own and in UTF-8; a UTF-8 letter whose
      // second byte is the same byte passes.
      {"x\x9b" "2J.iso", false},   {"x\xc2\x9b" "2J.iso", false}, {"\xc4\x9b.iso", true},
      {"NUL.img", false},          {"lpt1.iso", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsImageFileName(c.name), c.ok) << c.name;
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
