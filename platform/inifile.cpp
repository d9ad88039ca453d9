#include "platform/inifile.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_map>

#include "platform/filesystem.h"
#include "platform/runerror.h"
#include "platform/strtoint.h"

namespace {
const std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// No such section or key.
constexpr size_t kNotFound = static_cast<size_t>(-1);

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Same names, without regard to case, hash the same (FNV-1a).
size_t NameHash(std::string_view name) {
  uint64_t h = 14695981039346656037ull;
  for (char c : name) h = (h ^ static_cast<unsigned char>(Lower(c))) * 1099511628211ull;
  return static_cast<size_t>(h ^ (h >> 32));
}

bool IsSectionLine(std::string_view line, std::string_view& name) {
  const std::string_view t = Trim(line);
  if (t.empty() || t[0] != '[') return false;
  const size_t close = t.find(']');
  name = Trim(t.substr(1, close == std::string_view::npos ? close : close - 1));
  return true;
}

bool IsKeyLine(std::string_view line, std::string_view& name, std::string_view& value) {
  const std::string_view t = Trim(line);
  if (t.empty() || t[0] == ';' || t[0] == '[') return false;
  const size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  name = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return !name.empty();
}

// A line break in a value would turn the rest into lines of their own.
std::string OneLine(const std::string& value) {
  return value.substr(0, value.find_first_of("\r\n"));
}
}  // namespace

// What an object holds: the file's lines, their index and the batch.
struct TIniFile::TState {
  explicit TState(const std::string& fileName) : FFileName(fileName) { Load(); }

  // A section or key name's hash and where it stands; sorted, so that the
  // first of same-named ones comes first.
  struct TSectionEntry {
    size_t Hash;
    size_t Section;
    bool operator<(const TSectionEntry& o) const {
      return Hash != o.Hash ? Hash < o.Hash : Section < o.Section;
    }
  };
  struct TKeyEntry {
    size_t Section;
    size_t Hash;
    size_t Line;  // counted from the section's "[section]" line
    bool operator<(const TKeyEntry& o) const {
      if (Section != o.Section) return Section < o.Section;
      return Hash != o.Hash ? Hash < o.Hash : Line < o.Line;
    }
  };

  void Load();
  void Index();
  void IndexKeysOf(size_t section, std::vector<TKeyEntry>& keys) const;
  std::vector<TKeyEntry>::iterator KeysOf(size_t section);
  size_t FindSection(std::string_view section) const;
  size_t FindKey(std::string_view section, std::string_view key, size_t& line) const;
  bool FindValue(const std::string& section, const std::string& key,
                 std::string& value) const;
  size_t SectionEnd(size_t section) const;
  void SetLine(size_t line, const std::string& text);
  void FreeLine(size_t line);
  size_t AppendSection(const std::string& section);
  void InsertLine(size_t section, size_t at, const std::string& text);
  void RemoveLines(size_t section, const std::vector<size_t>& lines);
  void RemoveSection(size_t section);
  void ShiftSections(size_t after, size_t lines, bool down);
  // A change is written at once, or at the end of the batch.
  void Changed();
  void Save() const;

  std::string FFileName;
  // Each line is a view of the file as read or of the text a change gave it.
  // Written texts stay in place in FWritten; a line written again reuses its
  // slot, and a removed line's slot is free for the next.
  std::string FText;
  std::deque<std::string> FWritten;
  std::unordered_map<const char*, size_t> FSlotOf;
  std::vector<size_t> FFreeSlots;
  std::vector<std::string_view> FLines;
  // The first line of each section; lines before the first belong to none.
  std::vector<size_t> FSectionStart;
  std::vector<TSectionEntry> FSectionIndex;
  std::vector<TKeyEntry> FKeyIndex;  // by section, then by hash and line
  std::string FLineEnd = "\r\n";
  bool FFinalLineEnd = true;
  std::string FByteOrderMark;
  bool FInBatch = false;
  bool FBatchChanged = false;
};

TIniFile::TIniFile(const std::string& fileName) : FState(std::make_unique<TState>(fileName)) {}

TIniFile::~TIniFile() = default;

const std::string& TIniFile::FileName() const { return FState->FFileName; }

void TIniFile::TState::Load() {
  const TPathKind kind = PathKindOf(FFileName);
  // A FIFO or a device would hold the read forever, and a folder is no INI
  // file; taking either for an empty file would hide the fault.
  if (kind == TPathKind::Folder || kind == TPathKind::Other)
    RaiseError("Unable to read file " + FFileName + ": not a file");
  // Taking an unreadable file for an empty one would lose it at the next write.
  if (kind == TPathKind::File && !ReadWholeFile(FFileName, FText))
    RaiseError("Unable to read file " + FFileName);
  std::string_view text = FText;
  if (text.substr(0, 3) == kUtf8Bom) {
    FByteOrderMark = kUtf8Bom;
    text.remove_prefix(3);
  }
  const size_t firstBreak = text.find('\n');
  if (firstBreak != std::string_view::npos)
    FLineEnd = (firstBreak > 0 && text[firstBreak - 1] == '\r') ? "\r\n" : "\n";
  FFinalLineEnd = text.empty() || text.back() == '\n';
  FLines = TextLineViews(text);
  Index();
}

void TIniFile::TState::Index() {
  FSectionStart.clear();
  FSectionIndex.clear();
  FKeyIndex.clear();
  // Room that is never filled costs no memory, only address space; growing
  // by copies costs time on a large file.
  FSectionStart.reserve(FLines.size());
  FSectionIndex.reserve(FLines.size());
  FKeyIndex.reserve(FLines.size());
  std::string_view name;
  for (size_t i = 0; i < FLines.size(); ++i)
    if (IsSectionLine(FLines[i], name)) {
      FSectionIndex.push_back({NameHash(name), FSectionStart.size()});
      FSectionStart.push_back(i);
    }
  std::sort(FSectionIndex.begin(), FSectionIndex.end());
  // Keys before the first section belong to none: no entries for them.
  for (size_t s = 0; s < FSectionStart.size(); ++s) IndexKeysOf(s, FKeyIndex);
}

// Appends the section's entries, in their order.
void TIniFile::TState::IndexKeysOf(size_t section, std::vector<TKeyEntry>& keys) const {
  const size_t first = keys.size(), start = FSectionStart[section];
  std::string_view name, value;
  for (size_t i = start + 1; i < SectionEnd(section); ++i)
    if (IsKeyLine(FLines[i], name, value))
      keys.push_back({section, NameHash(name), i - start});
  std::sort(keys.begin() + static_cast<std::ptrdiff_t>(first), keys.end());
}

std::vector<TIniFile::TState::TKeyEntry>::iterator TIniFile::TState::KeysOf(size_t section) {
  return std::lower_bound(FKeyIndex.begin(), FKeyIndex.end(), section,
                          [](const TKeyEntry& e, size_t s) { return e.Section < s; });
}

size_t TIniFile::TState::SectionEnd(size_t section) const {
  return section + 1 < FSectionStart.size() ? FSectionStart[section + 1] : FLines.size();
}

size_t TIniFile::TState::FindSection(std::string_view section) const {
  const size_t hash = NameHash(section);
  std::string_view name;
  for (auto it = std::lower_bound(FSectionIndex.begin(), FSectionIndex.end(),
                                  TSectionEntry{hash, 0});
       it != FSectionIndex.end() && it->Hash == hash; ++it) {
    IsSectionLine(FLines[FSectionStart[it->Section]], name);
    if (SameName(name, section)) return it->Section;
  }
  return kNotFound;
}

// The section, and the key's line in it; kNotFound when either is missing.
size_t TIniFile::TState::FindKey(std::string_view section, std::string_view key,
                                 size_t& line) const {
  const size_t s = FindSection(section);
  if (s == kNotFound) return kNotFound;
  const size_t hash = NameHash(key);
  std::string_view name, value;
  for (auto it = std::lower_bound(FKeyIndex.begin(), FKeyIndex.end(), TKeyEntry{s, hash, 0});
       it != FKeyIndex.end() && it->Section == s && it->Hash == hash; ++it) {
    line = FSectionStart[s] + it->Line;
    IsKeyLine(FLines[line], name, value);
    if (SameName(name, key)) return s;
  }
  return kNotFound;
}

bool TIniFile::TState::FindValue(const std::string& section, const std::string& key,
                                 std::string& value) const {
  size_t line;
  if (FindKey(section, key, line) == kNotFound) return false;
  std::string_view name, v;
  IsKeyLine(FLines[line], name, v);
  value.assign(v);
  return true;
}

void TIniFile::TState::SetLine(size_t line, const std::string& text) {
  size_t slot;
  const auto written = FSlotOf.find(FLines[line].data());
  if (written != FSlotOf.end()) {
    slot = written->second;
    FSlotOf.erase(written);
  } else if (FFreeSlots.empty()) {
    slot = FWritten.size();
    FWritten.emplace_back();
  } else {
    slot = FFreeSlots.back();
    FFreeSlots.pop_back();
  }
  FWritten[slot] = text;
  FLines[line] = FWritten[slot];
  FSlotOf[FLines[line].data()] = slot;
}

void TIniFile::TState::FreeLine(size_t line) {
  const auto written = FSlotOf.find(FLines[line].data());
  if (written == FSlotOf.end()) return;
  std::string().swap(FWritten[written->second]);
  FFreeSlots.push_back(written->second);
  FSlotOf.erase(written);
}

void TIniFile::TState::ShiftSections(size_t after, size_t lines, bool down) {
  for (size_t s = after + 1; s < FSectionStart.size(); ++s)
    FSectionStart[s] = down ? FSectionStart[s] - lines : FSectionStart[s] + lines;
}

size_t TIniFile::TState::AppendSection(const std::string& section) {
  FLines.emplace_back();
  SetLine(FLines.size() - 1, "[" + section + "]");
  const size_t s = FSectionStart.size();
  FSectionStart.push_back(FLines.size() - 1);
  // Indexed by the name a reader finds in the line, which need not be the
  // name asked for; a same-named section before it keeps its place.
  std::string_view name;
  IsSectionLine(FLines.back(), name);
  const TSectionEntry entry{NameHash(name), s};
  FSectionIndex.insert(std::upper_bound(FSectionIndex.begin(), FSectionIndex.end(), entry),
                       entry);
  return s;
}

// Only blank lines of the section may follow the place, so no key moves.
void TIniFile::TState::InsertLine(size_t section, size_t at, const std::string& text) {
  FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(at), std::string_view());
  SetLine(at, text);
  ShiftSections(section, 1, false);
  std::string_view name, value;
  if (IsSectionLine(FLines[at], name)) {
    // A key named like "[x" begins a section of its own, as a reader sees it.
    Index();
  } else if (IsKeyLine(FLines[at], name, value)) {
    const TKeyEntry entry{section, NameHash(name), at - FSectionStart[section]};
    FKeyIndex.insert(std::upper_bound(FKeyIndex.begin(), FKeyIndex.end(), entry), entry);
  }
}

// The lines, all of the section, in descending order.
void TIniFile::TState::RemoveLines(size_t section, const std::vector<size_t>& lines) {
  for (size_t line : lines) {
    FreeLine(line);
    FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(line));
  }
  ShiftSections(section, lines.size(), true);
  const auto at = FKeyIndex.erase(KeysOf(section), KeysOf(section + 1));
  std::vector<TKeyEntry> keys;
  IndexKeysOf(section, keys);
  FKeyIndex.insert(at, keys.begin(), keys.end());
}

void TIniFile::TState::RemoveSection(size_t section) {
  const size_t start = FSectionStart[section], end = SectionEnd(section);
  for (size_t line = start; line < end; ++line) FreeLine(line);
  FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(start),
               FLines.begin() + static_cast<std::ptrdiff_t>(end));
  ShiftSections(section, end - start, true);
  FSectionStart.erase(FSectionStart.begin() + static_cast<std::ptrdiff_t>(section));
  for (auto it = FKeyIndex.erase(KeysOf(section), KeysOf(section + 1));
       it != FKeyIndex.end(); ++it)
    --it->Section;
  FSectionIndex.erase(std::find_if(FSectionIndex.begin(), FSectionIndex.end(),
                                   [&](const TSectionEntry& e) { return e.Section == section; }));
  // Counting down keeps the order: the next same-named section comes first now.
  for (TSectionEntry& e : FSectionIndex)
    if (e.Section > section) --e.Section;
}

void TIniFile::TState::Changed() {
  if (FInBatch)
    FBatchChanged = true;
  else
    Save();
}

void TIniFile::BeginBatch() { FState->FInBatch = true; }

void TIniFile::CommitBatch() {
  TState& t = *FState;
  const bool changed = t.FBatchChanged;
  t.FInBatch = false;
  t.FBatchChanged = false;
  if (changed) t.Save();
}

void TIniFile::TState::Save() const {
  size_t bytes = FByteOrderMark.size();
  for (std::string_view l : FLines) bytes += l.size() + FLineEnd.size();
  std::string text;
  text.reserve(bytes);
  if (!FLines.empty()) text.append(FByteOrderMark);
  for (size_t i = 0; i < FLines.size(); ++i) {
    text.append(FLines[i]);
    if (i + 1 < FLines.size() || FFinalLineEnd) text.append(FLineEnd);
  }
  if (!WriteWholeFile(FFileName, text)) RaiseError("Unable to write file " + FFileName);
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
  std::string value;
  return FState->FindValue(section, key, value) ? value : def;
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key,
                              int32_t def) const {
  std::string value;
  return FState->FindValue(section, key, value) ? StrToIntDef(value, def) : def;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key,
                        bool def) const {
  std::string value;
  if (!FState->FindValue(section, key, value)) return def;
  return !value.empty() && value[0] == '1';
}

bool TIniFile::SectionExists(const std::string& section) const {
  return FState->FindSection(section) != kNotFound;
}

std::vector<std::string> TIniFile::ReadSections() const {
  const TState& t = *FState;
  std::vector<std::string> names;
  names.reserve(t.FSectionStart.size());
  std::string_view name;
  for (size_t start : t.FSectionStart) {
    IsSectionLine(t.FLines[start], name);
    names.emplace_back(name);
  }
  return names;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
  size_t line;
  return FState->FindKey(section, key, line) != kNotFound;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  TState& t = *FState;
  const std::string v = OneLine(value);
  if (v.empty()) {
    DeleteKey(section, key);
    return;
  }
  size_t line;
  size_t s = t.FindKey(section, key, line);
  if (s != kNotFound) {
    // Keep the key as it is spelt and the blanks around "=".
    const std::string_view l = t.FLines[line];
    size_t p = l.find('=') + 1;
    while (p < l.size() && IsBlank(l[p])) ++p;
    t.SetLine(line, std::string(l.substr(0, p)) + v);
  } else if ((s = t.FindSection(section)) != kNotFound) {
    // After the section's last line that is not blank, so that blank lines
    // before the next section stay where they are.
    size_t at = t.SectionEnd(s);
    while (at > t.FSectionStart[s] + 1 && Trim(t.FLines[at - 1]).empty()) --at;
    t.InsertLine(s, at, key + "=" + v);
  } else {
    s = t.AppendSection(section);
    t.InsertLine(s, t.FLines.size(), key + "=" + v);
  }
  t.Changed();
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key,
                            int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
  TState& t = *FState;
  size_t line;
  const size_t s = t.FindKey(section, key, line);
  if (s == kNotFound) return;
  std::vector<size_t> copies;
  bool keysLeft = false;
  std::string_view name, value;
  for (size_t i = t.SectionEnd(s); i-- > t.FSectionStart[s] + 1;) {
    if (!IsKeyLine(t.FLines[i], name, value)) continue;
    if (SameName(name, key))
      copies.push_back(i);
    else
      keysLeft = true;
  }
  if (keysLeft)
    t.RemoveLines(s, copies);
  else
    t.RemoveSection(s);
  t.Changed();
}

void TIniFile::EraseSection(const std::string& section) {
  TState& t = *FState;
  bool erased = false;
  // Every same-named section goes, so that none shows through afterwards.
  for (size_t s; (s = t.FindSection(section)) != kNotFound; erased = true) t.RemoveSection(s);
  if (erased) t.Changed();
}
