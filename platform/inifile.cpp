#include "platform/inifile.h"

#include "platform/filesystem.h"
#include "platform/runerror.h"
#include "platform/strtoint.h"

#include <cstddef>

namespace {
const char kUtf8Bom[] = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool IsSectionLine(const std::string& line, std::string& name) {
  const std::string t = Trim(line);
  if (t.empty() || t[0] != '[') return false;
  const size_t close = t.find(']');
  name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  return true;
}

bool IsKeyLine(const std::string& line, std::string& name, std::string& value) {
  const std::string t = Trim(line);
  if (t.empty() || t[0] == ';' || t[0] == '[') return false;
  const size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  name = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return !name.empty();
}

// A line break in a value would turn the rest into lines of their own.
std::string OneLine(const std::string& value) {
  return value.substr(0, value.find_first_of("\r\n"));
}
}  // namespace

TIniFile::TIniFile(const std::string& fileName) : FFileName(fileName) { Load(); }

void TIniFile::Load() {
  if (!FileExists(FFileName)) return;
  std::string text;
  // Taking an unreadable file for an empty one would lose it at the next write.
  if (!ReadWholeFile(FFileName, text)) RaiseError("Unable to read file " + FFileName);
  if (text.compare(0, 3, kUtf8Bom) == 0) {
    FByteOrderMark = kUtf8Bom;
    text.erase(0, 3);
  }
  const size_t firstBreak = text.find('\n');
  if (firstBreak != std::string::npos)
    FLineEnd = (firstBreak > 0 && text[firstBreak - 1] == '\r') ? "\r\n" : "\n";
  FFinalLineEnd = text.empty() || text.back() == '\n';
  FLines = TextLines(text);
}

void TIniFile::Changed() {
  if (FInBatch)
    FBatchChanged = true;
  else
    Save();
}

void TIniFile::BeginBatch() { FInBatch = true; }

void TIniFile::CommitBatch() {
  const bool changed = FBatchChanged;
  FInBatch = false;
  FBatchChanged = false;
  if (changed) Save();
}

void TIniFile::Save() const {
  std::string text = FLines.empty() ? "" : FByteOrderMark;
  for (size_t i = 0; i < FLines.size(); ++i) {
    text += FLines[i];
    if (i + 1 < FLines.size() || FFinalLineEnd) text += FLineEnd;
  }
  if (!WriteWholeFile(FFileName, text)) RaiseError("Unable to write file " + FFileName);
}

bool TIniFile::FindSection(const std::string& section, TSpan& span) const {
  std::string name;
  size_t i = 0;
  while (i < FLines.size() && !(IsSectionLine(FLines[i], name) && SameName(name, section)))
    ++i;
  if (i == FLines.size()) return false;
  span.Header = i;
  for (span.End = i + 1; span.End < FLines.size(); ++span.End)
    if (IsSectionLine(FLines[span.End], name)) break;
  return true;
}

bool TIniFile::FindKey(const std::string& section, const std::string& key,
                       size_t& line) const {
  TSpan span;
  if (!FindSection(section, span)) return false;
  std::string name, value;
  for (line = span.Header + 1; line < span.End; ++line)
    if (IsKeyLine(FLines[line], name, value) && SameName(name, key)) return true;
  return false;
}

bool TIniFile::FindValue(const std::string& section, const std::string& key,
                         std::string& value) const {
  size_t line;
  std::string name;
  return FindKey(section, key, line) && IsKeyLine(FLines[line], name, value);
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
  std::string value;
  return FindValue(section, key, value) ? value : def;
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key,
                              int32_t def) const {
  std::string value;
  return FindValue(section, key, value) ? StrToIntDef(value, def) : def;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key,
                        bool def) const {
  std::string value;
  if (!FindValue(section, key, value)) return def;
  return !value.empty() && value[0] == '1';
}

bool TIniFile::SectionExists(const std::string& section) const {
  TSpan span;
  return FindSection(section, span);
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
  size_t line;
  return FindKey(section, key, line);
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  const std::string v = OneLine(value);
  if (v.empty()) {
    DeleteKey(section, key);
    return;
  }
  size_t line;
  TSpan span;
  if (FindKey(section, key, line)) {
    // Keep the key as it is spelt and the blanks around "=".
    std::string& l = FLines[line];
    size_t p = l.find('=') + 1;
    while (p < l.size() && IsBlank(l[p])) ++p;
    l = l.substr(0, p) + v;
  } else if (FindSection(section, span)) {
    // After the section's last line that is not blank, so that blank lines
    // before the next section stay where they are.
    size_t at = span.End;
    while (at > span.Header + 1 && Trim(FLines[at - 1]).empty()) --at;
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(at), key + "=" + v);
  } else {
    FLines.push_back("[" + section + "]");
    FLines.push_back(key + "=" + v);
  }
  Changed();
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key,
                            int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
  TSpan span;
  if (!FindSection(section, span)) return;
  bool removed = false, keysLeft = false;
  std::string name, value;
  for (size_t i = span.End; i-- > span.Header + 1;) {
    if (!IsKeyLine(FLines[i], name, value)) continue;
    if (SameName(name, key)) {
      FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(i));
      --span.End;
      removed = true;
    } else {
      keysLeft = true;
    }
  }
  if (!removed) return;
  if (!keysLeft)
    FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(span.Header),
                 FLines.begin() + static_cast<std::ptrdiff_t>(span.End));
  Changed();
}

void TIniFile::EraseSection(const std::string& section) {
  bool erased = false;
  TSpan span;
  // Every same-named section goes, so that none shows through afterwards.
  while (FindSection(section, span)) {
    FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(span.Header),
                 FLines.begin() + static_cast<std::ptrdiff_t>(span.End));
    erased = true;
  }
  if (erased) Changed();
}
