#include "common/bare_name.h"

#include <algorithm>
#include <cctype>

#include "platform/filesystem.h"
#include "platform/text_chars.h"

namespace {

// The digits Windows reserves after COM and LPT: 0 to 9 and the superscripts
// one, two and three, which EntryNameKey gives in UTF-8 on every host.
bool IsPortDigit(const std::string& rest) {
  return (rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9') || rest == "\xC2\xB9" ||
         rest == "\xC2\xB2" || rest == "\xC2\xB3";
}

}  // namespace

// Windows reads "CON .ini" as CON too: blanks before the dot do not count.
bool IsDeviceName(const std::string& name) {
  std::string stem = name.substr(0, name.find('.'));
  stem.erase(stem.find_last_not_of(' ') + 1);
  // No device's stem is longer than CONOUT$, in any encoding.
  if (stem.size() > 7) return false;
  stem = EntryNameKey(stem);
  std::transform(stem.begin(), stem.end(), stem.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" ||
      stem == "CONOUT$")
    return true;
  return (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
         IsPortDigit(stem.substr(std::min<size_t>(3, stem.size())));
}

bool IsBareName(const std::string& name) {
  // Windows drops a trailing dot or blank, and reads a ":" as a stream's.
  if (name.empty() || name.back() == '.' || name.back() == ' ' || IsDeviceName(name))
    return false;
  // No second byte of a character is a control; it may be that of "\".
  if (std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 32 || c == 127; }))
    return false;
  return FindCharOf(name, "\\/:") == std::string::npos;
}
