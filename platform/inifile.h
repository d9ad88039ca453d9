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

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TIniFile {
 public:
  explicit TIniFile(const std::string& fileName);
  // Its lines point into its own buffers.
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;
  ~TIniFile();

  const std::string& FileName() const;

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
  // The lines, the index and the batch, kept in inifile.cpp.
  struct TState;
  std::unique_ptr<TState> FState;
};
