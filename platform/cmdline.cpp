#include "platform/cmdline.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t SkipBlanks(const std::string& s, size_t i) {
  while (i < s.size() && IsBlank(s[i])) ++i;
  return i;
}

// The program name: a quote opens or closes a quoted stretch; nothing is
// escaped, so "C:\dir\" keeps its last backslash.
size_t ReadProgramPart(const std::string& s, size_t i, std::string& part) {
  bool quoted = false;
  for (; i < s.size(); ++i) {
    if (s[i] == '"') {
      quoted = !quoted;
    } else if (IsBlank(s[i]) && !quoted) {
      break;
    } else {
      part += s[i];
    }
  }
  return i;
}

// One argument: 2n backslashes before a quote give n and the quote counts;
// 2n+1 give n and a literal quote; other backslashes are plain. Inside
// quotes a doubled quote is a literal one.
size_t ReadArgument(const std::string& s, size_t i, std::string& part) {
  bool quoted = false;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\\') {
      size_t n = 0;
      while (i < s.size() && s[i] == '\\') { ++n; ++i; }
      if (i < s.size() && s[i] == '"') {
        part.append(n / 2, '\\');
        if (n % 2 == 1) { part += '"'; ++i; }
      } else {
        part.append(n, '\\');
      }
    } else if (c == '"') {
      if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
        part += '"';
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
    } else if (IsBlank(c) && !quoted) {
      break;
    } else {
      part += c;
      ++i;
    }
  }
  return i;
}

void AppendArguments(const std::string& s, size_t i, std::vector<std::string>& parts) {
  for (i = SkipBlanks(s, i); i < s.size(); i = SkipBlanks(s, i)) {
    std::string part;
    i = ReadArgument(s, i, part);
    parts.push_back(part);
  }
}
}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  std::vector<std::string> parts;
  size_t i = SkipBlanks(commandLine, 0);
  if (i == commandLine.size()) return parts;
  std::string program;
  i = ReadProgramPart(commandLine, i, program);
  parts.push_back(program);
  AppendArguments(commandLine, i, parts);
  return parts;
}

std::vector<std::string> SplitArguments(const std::string& arguments) {
  std::vector<std::string> parts;
  AppendArguments(arguments, 0, parts);
  return parts;
}

std::string ProgramWithExtension(const std::string& program) {
  const size_t sep = program.find_last_of("\\/");
  const size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
  if (nameStart == program.size()) return program;
  if (program.back() == '.') return program.substr(0, program.size() - 1);
  if (program.find('.', nameStart) != std::string::npos) return program;
  return program + ".exe";
}
