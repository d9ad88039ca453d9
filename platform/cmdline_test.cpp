/*
 * Checks the command-line splitting against tables of cases: SplitCommandLine with its program
 * part, SplitArguments without one, and the file names ProgramWithExtension gives. A failing case
 * prints its input.
 */
#include "platform/cmdline.h"

#include <gtest/gtest.h>

namespace {
using Parts = std::vector<std::string>;

// One line and the parts it must give, the program part first; a blank line gives no parts at all.
struct SplitCase {
  const char* line;
  Parts parts;
};

// Program part first; the argument cases are the examples of Microsoft's
// description of C command-line parsing, plus the corners our tools'
// command lines run into.
const SplitCase kSplitCases[] = {
    {"", {}},
    {"   \t ", {}},
    {"qemu1\\qemu", {"qemu1\\qemu"}},
    {"  C:\\v\\wget\\wget.exe -q -P temp\\ http://127.0.0.1/ver.ini",
     {"C:\\v\\wget\\wget.exe", "-q", "-P", "temp\\", "http://127.0.0.1/ver.ini"}},
    {"\"C:\\my root\\qemu1\\qemu\" -L .", {"C:\\my root\\qemu1\\qemu", "-L", "."}},
    {"\"C:\\dir\\\" x", {"C:\\dir\\", "x"}},
    {"C:\\my root\\qemu1\\qemu -L", {"C:\\my", "root\\qemu1\\qemu", "-L"}},
    {"p\t\ta\tb", {"p", "a", "b"}},
    {"p \"abc\" d e", {"p", "abc", "d", "e"}},
    {"p a\\\\b d\"e f\"g h", {"p", "a\\\\b", "de fg", "h"}},
    {"p a\\\\\\\"b c d", {"p", "a\\\"b", "c", "d"}},
    {"p a\\\\\\\\\"b c\" d e", {"p", "a\\\\b c", "d", "e"}},
    {"p a\"b\"\" c d", {"p", "ab\" c d"}},
    {"p \"\" x", {"p", "", "x"}},
    {"p \"unclosed arg", {"p", "unclosed arg"}},
    {"p -o..\\db\\ -y temp\\db.zip", {"p", "-o..\\db\\", "-y", "temp\\db.zip"}},
    {"p \"-o..\\db\\\" -y", {"p", "-o..\\db\" -y"}},
    {"p trailing\\\\", {"p", "trailing\\\\"}},
    {"p -hdd images\\\\hdd\\\\hdb.img", {"p", "-hdd", "images\\\\hdd\\\\hdb.img"}},
};

TEST(SplitCommandLine, SplitsAsWindowsDoes) {
  for (const SplitCase& c : kSplitCases)
    EXPECT_EQ(SplitCommandLine(c.line), c.parts) << "line: [" << c.line << "]";
}

// The text is "a\\" b: as the program name both backslashes stay, since quotes only group there;
// as an argument the two backslashes before the quote give one, and the quote closes the stretch.
TEST(SplitCommandLine, ProgramPartKeepsBackslashesBeforeQuotes) {
  // The same text as an argument would lose a backslash; as the program
  // name it must not.
  EXPECT_EQ(SplitCommandLine("\"a\\\\\" b")[0], "a\\\\");
  EXPECT_EQ(SplitArguments("\"a\\\\\" b")[0], "a\\");
}

// A line of arguments gives no program part, so its first word is an argument too, and an empty
// line gives no parts.
TEST(SplitArguments, HasNoProgramPart) {
  EXPECT_EQ(SplitArguments(""), Parts{});
  EXPECT_EQ(SplitArguments("-c"), Parts{"-c"});
  EXPECT_EQ(SplitArguments("record \"a b\" c\\d"), (Parts{"record", "a b", "c\\d"}));
}

// Only a dot after the last separator counts as an extension: "C:\dir.d\tool" has none in its
// name, so ".exe" is added. A trailing dot is dropped, and a path ending in a separator, or an
// empty one, comes back unchanged.
TEST(ProgramWithExtension, AddsExeOnlyWithoutExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"qemu1\\qemu", "qemu1\\qemu.exe"},
      {"C:\\v\\qemu1\\qemu-img", "C:\\v\\qemu1\\qemu-img.exe"},
      {"md5sum\\md5.exe", "md5sum\\md5.exe"},
      {"tool.com", "tool.com"},
      {"C:\\dir.d\\tool", "C:\\dir.d\\tool.exe"},
      {"/tmp/a.b/tool", "/tmp/a.b/tool.exe"},
      {"tool.", "tool"},
      {"C:\\dir\\", "C:\\dir\\"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramWithExtension(c.first), c.second) << c.first;
}
}  // namespace
