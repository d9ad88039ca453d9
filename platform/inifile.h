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
// indexed; a missing file reads as empty. Every change rewrites the whole
// file at once (temporary file, then rename), keeping its other lines, their
// order, and its line-end style (that of its first line; a new file gets
// CRLF). A write that fails raises the unhandled error. A batch holds the
// rewrites back, so that many changes land as one rewrite or, if the program
// dies first, not at all.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TIniFile {
 public:
  explicit TIniFile(const std::string& fileName);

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
  bool ValueExists(const std::string& section, const std::string& key) const;

  // An empty value deletes the key (DeleteKey), creating neither key nor
  // section. A value ends at its first line break.
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int32_t value);
  void WriteBool(const std::string& section, const std::string& key, bool value);
  // Writes the file only when the key was there. A section left with no
  // key (only comments, blank lines or lines without "=") goes too, with
  // those lines.
  void DeleteKey(const std::string& section, const std::string& key);
  // Removes the section with all of its lines; writes only when it was there.
  void EraseSection(const std::string& section);

  // Every write and delete after BeginBatch changes only what the object
  // reads; CommitBatch ends the batch and rewrites the file once, or not at
  // all when nothing changed. An object destroyed in a batch writes nothing.
  void BeginBatch();
  void CommitBatch();

 private:
  // Names compare without regard to case, so they hash that way too.
  struct TNameHash {
    size_t operator()(const std::string& name) const;
  };
  struct TSameName {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  // Each name's first line (key) or section: the one the rules read.
  using TNameIndex = std::unordered_map<std::string, size_t, TNameHash, TSameName>;

  // The file's lines cut at each section line; a section's first line is its
  // "[section]" line, except in the first part, the lines before any section.
  struct TSection {
    std::vector<std::string> Lines;
    TNameIndex Keys;
  };
  struct TKeyPlace {
    size_t Section = 0;
    size_t Line = 0;
  };

  bool FindSection(const std::string& section, size_t& at) const;
  bool FindKey(const std::string& section, const std::string& key, TKeyPlace& at) const;
  bool FindValue(const std::string& section, const std::string& key,
                 std::string& value) const;
  void Load();
  void Index(std::vector<std::string>&& lines);
  void IndexSections();
  static void IndexKeys(TSection& section);
  void AddLine(size_t section, size_t at, const std::string& line);
  // A change is written at once, or at the end of the batch.
  void Changed();
  void Save() const;

  std::string FFileName;
  std::vector<TSection> FSections;
  TNameIndex FSectionIndex;
  std::string FLineEnd = "\r\n";
  bool FFinalLineEnd = true;
  std::string FByteOrderMark;
  bool FInBatch = false;
  bool FBatchChanged = false;
};
