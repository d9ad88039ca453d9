#include "common/quoting.h"

#include "platform/text_chars.h"

std::string ToolCommand(const std::string& programPath) {
  if (programPath.find(' ') == std::string::npos) return programPath;
  return "\"" + programPath + "\"";
}

std::string QuotedArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos)
    return argument;
  std::string out = "\"";
  size_t backslashes = 0;
  // The second byte of a double-byte character is no backslash to the
  // program that splits the line.
  for (size_t i = 0; i < argument.size(); i += CharSizeAt(argument, i)) {
    const char c = argument[i];
    if (c == '\\' && CharSizeAt(argument, i) == 1) {
      ++backslashes;
      continue;
    }
    // Backslashes only escape when a quote follows them.
    out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out.append(argument, i, CharSizeAt(argument, i));
  }
  out.append(2 * backslashes, '\\');
  return out + "\"";
}
