#include "platform/console.h"

#include <cstdio>

#include "platform/console_host.h"
#include "platform/runerror.h"

namespace {
TConsoleDevice* active = nullptr;
}

TConsoleDevice& Console() { return active ? *active : HostConsole(); }

TConsoleDevice* SetConsoleDevice(TConsoleDevice* dev) {
  TConsoleDevice* before = active;
  active = dev;
  return before;
}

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

std::string PrintableText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char u = static_cast<unsigned char>(text[i]);
    const size_t n = u >= 0x80 ? Utf8SequenceAt(text, i) : 0;
    // C1 controls: U+0080 to U+009F in UTF-8, and the bytes 0x80 to 0x9F
    // where they are no part of a UTF-8 character (a terminal's 8-bit CSI).
    const bool c1 = n == 2 ? u == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0
                           : n == 0 && u >= 0x80 && u < 0xa0;
    if (u < 0x20 || u == 0x7f || c1) out += '?';
    else out.append(text, i, n == 0 ? 1 : n);
    i += n == 0 ? 1 : n;
  }
  return out;
}

void Write(const std::string& text) {
  // Texts come from the catalogue and the update server too: a control
  // character, an escape above all, must not drive the user's terminal, and
  // a line end inside a name must not forge a line of the program's own.
  if (!Console().WriteText(PrintableText(text))) RaiseError("Console write failed");
}

void WriteLn(const std::string& text) {
  if (!Console().WriteText(PrintableText(text) + "\n")) RaiseError("Console write failed");
}

std::string ReadLn() {
  std::string line;
  if (!Console().ReadLine(line)) RaiseError("Console input has ended");
  return line;
}

bool ReadStdinLine(std::string& line) {
  // A program started from here reads the same input, as it shares a
  // console's: nothing may be read ahead of the line asked for.
  static const bool unbuffered = std::setvbuf(stdin, nullptr, _IONBF, 0) == 0;
  (void)unbuffered;
  line.clear();
  int c;
  bool any = false;
  while ((c = std::fgetc(stdin)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (line.size() < kMaxInputLine) line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}
