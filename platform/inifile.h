#pragma once
// INI files as both programs read and write them.
//
// Reading follows the Windows reader: section and key names compare without
// regard to case; names and values lose their surrounding blanks and tabs;
// a key line is split at its first "="; lines starting with ";" are
// comments, and other lines without "=" are kept but mean nothing; keys
// before the first section belong to none; the first of two same-named
// sections, and within it the first of two same-named keys, is the one
// read and written. Values are taken as they stand (no quotes removed).
//
// The file is read once, when the object is made, and its sections and keys
// indexed; a missing file reads as empty, while a folder, FIFO or device of
// the name raises the unhandled error. Every change rewrites the whole
// file at once (temporary file, then rename), keeping its other lines, their
// order, and its line-end style (that of its first line; a new file gets
// CRLF). A write that fails raises the unhandled error. A batch holds the
// rewrites back, so that many changes land as one rewrite or, if the program
// dies first, not at all.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TIniFile {
 public:
  explicit TIniFile(const std::string& fileName);
  // Its lines point into its own buffers.
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const std::string& FileName() const { return FFileName; }

  // A present key with an empty value reads as ""; def replaces only a
  // missing key.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  // A value that is no number gives def.
  int32_t ReadInteger(const std::string& section, const std::string& key,
                      int32_t def) const;
  // True only when the value begins with "1"; def only for a missing key,
  // so a present empty value is false.
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  bool SectionExists(const std::string& section) const;
  // The names of the sections as a reader finds them, in file order.
  std::vector<std::string> ReadSections() const;
  bool ValueExists(const std::string& section, const std::string& key) const;

  // An empty value deletes the key (DeleteKey), creating neither key nor
  // section. A value ends at its first line break.
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int32_t value);
  void WriteBool(const std::string& section, const std::string& key, bool value);
  // Removes every copy of the key in the section read; writes the file only
  // when the key was there. A section left with no key (only comments, blank
  // lines or lines without "=") goes too, with those lines.
  void DeleteKey(const std::string& section, const std::string& key);
  // Removes every section of the name with all of its lines; writes only
  // when one was there.
  void EraseSection(const std::string& section);

  // Every write and delete after BeginBatch changes only what the object
  // reads; CommitBatch ends the batch and rewrites the file once, or not at
  // all when nothing changed. An object destroyed in a batch writes nothing.
  void BeginBatch();
  void CommitBatch();

 private:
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
  static constexpr size_t kNone = static_cast<size_t>(-1);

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
