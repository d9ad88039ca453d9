#include "platform/inifile.h"

#include "platform/filesystem.h"
#include "platform/runerror.h"
#include "platform/strtoint.h"

#include <algorithm>
#include <cstddef>

namespace {
const char kUtf8Bom[] = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Narrows [b, e) of s to leave out blanks at either end.
void TrimBounds(const std::string& s, size_t& b, size_t& e) {
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
}

bool IsEmptyLine(const std::string& line) {
  size_t b = 0, e = line.size();
  TrimBounds(line, b, e);
  return b == e;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool IsSectionLine(const std::string& line, std::string& name) {
  size_t b = 0, e = line.size();
  TrimBounds(line, b, e);
  if (b == e || line[b] != '[') return false;
  size_t nameBegin = b + 1, nameEnd = line.find(']', nameBegin);
  if (nameEnd == std::string::npos) nameEnd = e;
  TrimBounds(line, nameBegin, nameEnd);
  name.assign(line, nameBegin, nameEnd - nameBegin);
  return true;
}

// The value is taken only when asked for.
bool IsKeyLine(const std::string& line, std::string& name, std::string* value) {
  size_t b = 0, e = line.size();
  TrimBounds(line, b, e);
  if (b == e || line[b] == ';' || line[b] == '[') return false;
  const size_t eq = line.find('=', b);
  if (eq == std::string::npos) return false;
  size_t nameBegin = b, nameEnd = eq;
  TrimBounds(line, nameBegin, nameEnd);
  if (nameBegin == nameEnd) return false;
  name.assign(line, nameBegin, nameEnd - nameBegin);
  if (value) {
    size_t valueBegin = eq + 1, valueEnd = e;
    TrimBounds(line, valueBegin, valueEnd);
    value->assign(line, valueBegin, valueEnd - valueBegin);
  }
  return true;
}

// A line break in a value would turn the rest into lines of their own.
std::string OneLine(const std::string& value) {
  return value.substr(0, value.find_first_of("\r\n"));
}
}  // namespace

size_t TIniFile::TNameHash::operator()(const std::string& name) const {
  size_t h = 0;
  for (char c : name) h = h * 131 + static_cast<unsigned char>(Lower(c));
  return h;
}

bool TIniFile::TSameName::operator()(const std::string& a, const std::string& b) const {
  return SameName(a, b);
}

TIniFile::TIniFile(const std::string& fileName) : FFileName(fileName) { Load(); }

void TIniFile::Load() {
  if (!FileExists(FFileName)) {
    Index({});
    return;
  }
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
  Index(TextLines(text));
}

void TIniFile::Index(std::vector<std::string>&& lines) {
  FSections.assign(1, TSection());
  std::string name;
  for (std::string& line : lines) {
    if (IsSectionLine(line, name)) FSections.emplace_back();
    FSections.back().Lines.push_back(std::move(line));
  }
  // Keys before the first section belong to none: no index for them.
  for (size_t i = 1; i < FSections.size(); ++i) IndexKeys(FSections[i]);
  IndexSections();
}

void TIniFile::IndexSections() {
  FSectionIndex.clear();
  std::string name;
  for (size_t i = 1; i < FSections.size(); ++i) {
    IsSectionLine(FSections[i].Lines[0], name);
    FSectionIndex.emplace(name, i);
  }
}

void TIniFile::IndexKeys(TSection& section) {
  section.Keys.clear();
  std::string name;
  for (size_t i = 1; i < section.Lines.size(); ++i)
    if (IsKeyLine(section.Lines[i], name, nullptr)) section.Keys.emplace(name, i);
}

// Only blank lines may follow the place, so no indexed line moves.
void TIniFile::AddLine(size_t section, size_t at, const std::string& line) {
  TSection& s = FSections[section];
  s.Lines.insert(s.Lines.begin() + static_cast<std::ptrdiff_t>(at), line);
  std::string name;
  if (IsSectionLine(line, name)) {
    // A key named like "[x" begins a section of its own, as a reader sees it.
    std::vector<std::string> lines;
    for (TSection& part : FSections)
      for (std::string& l : part.Lines) lines.push_back(std::move(l));
    Index(std::move(lines));
  } else if (IsKeyLine(line, name, nullptr)) {
    s.Keys.emplace(name, at);
  }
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
  size_t lines = 0, bytes = FByteOrderMark.size();
  for (const TSection& s : FSections) {
    lines += s.Lines.size();
    for (const std::string& l : s.Lines) bytes += l.size() + FLineEnd.size();
  }
  std::string text;
  text.reserve(bytes);
  if (lines > 0) text = FByteOrderMark;
  size_t n = 0;
  for (const TSection& s : FSections)
    for (const std::string& l : s.Lines) {
      text += l;
      if (++n < lines || FFinalLineEnd) text += FLineEnd;
    }
  if (!WriteWholeFile(FFileName, text)) RaiseError("Unable to write file " + FFileName);
}

bool TIniFile::FindSection(const std::string& section, size_t& at) const {
  const auto found = FSectionIndex.find(section);
  if (found == FSectionIndex.end()) return false;
  at = found->second;
  return true;
}

bool TIniFile::FindKey(const std::string& section, const std::string& key,
                       TKeyPlace& at) const {
  if (!FindSection(section, at.Section)) return false;
  const TNameIndex& keys = FSections[at.Section].Keys;
  const auto found = keys.find(key);
  if (found == keys.end()) return false;
  at.Line = found->second;
  return true;
}

bool TIniFile::FindValue(const std::string& section, const std::string& key,
                         std::string& value) const {
  TKeyPlace at;
  std::string name;
  return FindKey(section, key, at) &&
         IsKeyLine(FSections[at.Section].Lines[at.Line], name, &value);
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
  size_t at;
  return FindSection(section, at);
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
  TKeyPlace at;
  return FindKey(section, key, at);
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  const std::string v = OneLine(value);
  if (v.empty()) {
    DeleteKey(section, key);
    return;
  }
  TKeyPlace at;
  if (FindKey(section, key, at)) {
    // Keep the key as it is spelt and the blanks around "=".
    std::string& l = FSections[at.Section].Lines[at.Line];
    size_t p = l.find('=') + 1;
    while (p < l.size() && IsBlank(l[p])) ++p;
    l = l.substr(0, p) + v;
  } else if (FindSection(section, at.Section)) {
    // After the section's last line that is not blank, so that blank lines
    // before the next section stay where they are.
    const std::vector<std::string>& lines = FSections[at.Section].Lines;
    size_t line = lines.size();
    while (line > 1 && IsEmptyLine(lines[line - 1])) --line;
    AddLine(at.Section, line, key + "=" + v);
  } else {
    FSections.emplace_back();
    FSections.back().Lines.push_back("[" + section + "]");
    // Indexed by the name a reader finds in the line, which need not be the
    // name asked for; a same-named section before it keeps its place.
    std::string name;
    IsSectionLine(FSections.back().Lines[0], name);
    FSectionIndex.emplace(name, FSections.size() - 1);
    AddLine(FSections.size() - 1, 1, key + "=" + v);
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
  TKeyPlace at;
  if (!FindKey(section, key, at)) return;
  TSection& s = FSections[at.Section];
  bool keysLeft = false;
  std::string name;
  for (size_t i = s.Lines.size(); i-- > 1;) {
    if (!IsKeyLine(s.Lines[i], name, nullptr)) continue;
    if (SameName(name, key))
      s.Lines.erase(s.Lines.begin() + static_cast<std::ptrdiff_t>(i));
    else
      keysLeft = true;
  }
  if (keysLeft) {
    IndexKeys(s);
  } else {
    FSections.erase(FSections.begin() + static_cast<std::ptrdiff_t>(at.Section));
    IndexSections();
  }
  Changed();
}

void TIniFile::EraseSection(const std::string& section) {
  size_t at;
  if (!FindSection(section, at)) return;
  // Every same-named section goes, so that none shows through afterwards.
  std::string name;
  FSections.erase(std::remove_if(FSections.begin() + 1, FSections.end(),
                                 [&](const TSection& s) {
                                   IsSectionLine(s.Lines[0], name);
                                   return SameName(name, section);
                                 }),
                  FSections.end());
  IndexSections();
  Changed();
}
