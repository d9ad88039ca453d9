#include "main/safe_names.h"

#include "common/bare_name.h"
#include "main/screens.h"
#include "platform/console.h"
#include "platform/text_chars.h"

bool IsBareFileName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || IsDeviceName(name)) return false;
  return FindCharOf(name, "\\/:") == std::string::npos;
}

bool IsImageFileName(const std::string& name) {
  if (!IsBareFileName(name)) return false;
  // qemu-img and Wget echo the names they are given raw: an escape in one
  // would drive the user's terminal. Only control characters change.
  return PrintableText(name) == name;
}

bool AcceptImageFileName(const std::string& filename) {
  if (IsImageFileName(filename)) return true;
  WriteLn(" * ERROR bad image file name: " + filename);
  ShowFailure();
  return false;
}

bool IsSingleArgumentAddress(const std::string& address) {
  if (!address.empty() && address[0] == '-') return false;
  return address.find_first_of(" \t\"") == std::string::npos;
}

bool IsPlainWord(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
      return false;
  return true;
}
