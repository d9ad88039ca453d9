#include "platform/console.h"

#include <cstdio>

#include "platform/console_host.h"
#include "platform/runerror.h"
#include "platform/text_chars.h"

namespace {
TConsoleDevice* active = nullptr;
}

TConsoleDevice& Console() { return active ? *active : HostConsole(); }

TConsoleDevice* SetConsoleDevice(TConsoleDevice* dev) {
  TConsoleDevice* before = active;
  active = dev;
  return before;
}

std::string PrintableText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); i += CharSizeAt(text, i)) {
    if (IsControlCharAt(text, i)) out += '?';
    else out.append(text, i, CharSizeAt(text, i));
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
