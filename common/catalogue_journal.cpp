#include "common/catalogue_journal.h"

#include <algorithm>
#include <cstdlib>

#include "common/bare_name.h"
#include "common/paths.h"
#include "common/settings_file.h"
#include "platform/console.h"
#include "platform/crypto.h"
#include "platform/filesystem.h"
#include "platform/text_chars.h"

namespace {

// The longest list an accepted archive makes: each step a line of its
// kind, two stamps (a size of at most 15 digits and a digest of 64, each
// with its blank), the path and the line end. No path under the catalogue
// folder is longer than the hosts' calls reach: 4096 bytes on POSIX, far
// fewer through Windows' ANSI calls.
constexpr size_t kMaxStampBytes = 15 + 1 + 64 + 1;
constexpr size_t kMaxStepPathBytes = 4096;
constexpr size_t kMaxJournalBytes =
    sizeof "moving\n" + MaxCatalogueEntries * (2 + 2 * kMaxStampBytes + kMaxStepPathBytes + 1);

bool IsPlainFile(const std::string& path) {
  TDirEntry entry;
  return EntryAt(path, entry) && !entry.IsFolder && !entry.IsLink && !entry.IsOther;
}

bool SameStamp(const std::string& path, const TFileStamp& stamp) {
  TFileStamp now;
  return FileSizeOf(path) == stamp.Size && StampFile(path, now) && now.Digest == stamp.Digest;
}

// A new file is the move's own only as a plain file; an old one may have
// been a link, which was set aside as it was.
bool IsNewFile(const std::string& path, const TFileStamp& stamp) {
  return IsPlainFile(path) && SameStamp(path, stamp);
}

bool IsOldFile(const std::string& path, const TFileStamp& stamp) {
  return SameStamp(path, stamp);
}

std::string StampText(const TFileStamp& stamp) {
  return std::to_string(stamp.Size) + " " + stamp.Digest + " ";
}

// The next field of a line, up to a blank.
bool NextField(const std::string& line, size_t& at, std::string& field) {
  const size_t blank = line.find(' ', at);
  if (blank == std::string::npos) return false;
  field = line.substr(at, blank - at);
  at = blank + 1;
  return true;
}

bool ReadStamp(const std::string& line, size_t& at, TFileStamp& stamp) {
  std::string size, digest;
  if (!NextField(line, at, size) || !NextField(line, at, digest)) return false;
  auto onlyOf = [](const std::string& text, const char* allowed) {
    return !text.empty() && text.find_first_not_of(allowed) == std::string::npos;
  };
  if (size.size() > 15 || !onlyOf(size, "0123456789") || digest.size() != 64 ||
      !onlyOf(digest, "0123456789abcdef"))
    return false;
  stamp.Size = std::strtoll(size.c_str(), nullptr, 10);
  stamp.Digest = digest;
  return true;
}

// Only a path this move would have written: bare names, none of them the
// move's own, and never the user's category file.
bool IsStepPath(const std::string& relative) {
  if (IsOwnCategoryFile(relative)) return false;
  for (size_t from = 0;;) {
    const size_t sep = FindCharOf(relative, "\\", from);
    const std::string part = relative.substr(from, sep == std::string::npos ? sep : sep - from);
    if (!IsBareName(part) || IsMoveOwnName(part)) return false;
    if (sep == std::string::npos) return true;
    from = sep + 1;
  }
}

bool ReadStep(const std::string& line, TCatalogueStep& step) {
  if (line.size() < 3 || line[1] != ' ') return false;
  step.Kind = line[0];
  size_t at = 2;
  if (step.Kind == 'N' || step.Kind == 'R') {
    if (!ReadStamp(line, at, step.New)) return false;
    if (step.Kind == 'R' && !ReadStamp(line, at, step.Old)) return false;
  } else if (step.Kind != 'F') {
    return false;
  }
  step.Relative = line.substr(at);
  return IsStepPath(step.Relative);
}

// A list past the longest a move writes is no move's, and never read in
// part.
bool ReadJournal(const std::string& path, std::string& state, std::vector<TCatalogueStep>& steps) {
  std::string text;
  if (!IsPlainFile(path) || !ReadFileHead(path, kMaxJournalBytes + 1, text) ||
      text.size() > kMaxJournalBytes)
    return false;
  const std::vector<std::string> lines = TextLines(text);
  if (lines.empty() || (lines[0] != "moving" && lines[0] != "done")) return false;
  state = lines[0];
  for (size_t i = 1; i < lines.size(); ++i) {
    TCatalogueStep step;
    if (!ReadStep(lines[i], step)) return false;
    steps.push_back(step);
  }
  return true;
}

// A move never goes into a linked folder: a step's path that runs through
// one leads out of the catalogue folder, to files that are no move's.
bool ReachedWithoutLinks(const std::string& folder, const std::string& relative) {
  for (size_t sep = FindCharOf(relative, "\\"); sep != std::string::npos;
       sep = FindCharOf(relative, "\\", sep + 1)) {
    TDirEntry entry;
    if (!EntryAt(InFolder(folder, relative.substr(0, sep)), entry) || !entry.IsFolder ||
        entry.IsLink)
      return false;
  }
  return true;
}

// True when the step's old file is in place again, or was never moved.
bool UndoStep(const std::string& folder, const TCatalogueStep& step) {
  const std::string target = InFolder(folder, step.Relative);
  if (!ReachedWithoutLinks(folder, step.Relative)) return true;
  TDirEntry entry;
  if (step.Kind == 'F') {
    // Emptied of the move's files, or holding what is not the move's.
    if (EntryAt(target, entry) && entry.IsFolder && !entry.IsLink) RemoveDir(target);
    return true;
  }
  if (step.Kind == 'N') return !IsNewFile(target, step.New) || EraseFile(target);
  const std::string aside = target + SetAsideEnding;
  const bool asideOurs = IsOldFile(aside, step.Old);
  if (asideOurs && (!EntryAt(target, entry) || IsNewFile(target, step.New)))
    return MoveFileOver(aside, target);
  // Nothing of this step's was set aside: it never ran.
  return !asideOurs && (!IsNewFile(target, step.New) || IsOldFile(target, step.Old));
}

}  // namespace

bool StampFile(const std::string& path, TFileStamp& stamp) {
  // A pipe or device would never end its read.
  if (PathKindOf(path) != TPathKind::File) return false;
  stamp.Size = FileSizeOf(path);
  return stamp.Size >= 0 && FileSha256(path, stamp.Digest);
}

bool IsMoveOwnName(const std::string& name) {
  const std::string key = EntryNameKey(name);
  auto endsWith = [&key](const char* ending) {
    const std::string end = EntryNameKey(ending);
    return key.size() >= end.size() && key.compare(key.size() - end.size(), end.size(), end) == 0;
  };
  return key == EntryNameKey(CatalogueJournalName) || endsWith(SetAsideEnding) ||
         endsWith(WholeFileTempEnding);
}

bool IsOwnCategoryFile(const std::string& relative) {
  return EntryNameKey(relative) == EntryNameKey(std::string(OwnCategoryName) + CategoryFileEnding);
}

std::string CatalogueJournalPath(const std::string& folder) {
  return InFolder(folder, CatalogueJournalName);
}

bool WriteCatalogueJournal(const std::string& folder, const std::string& state,
                           const std::vector<TCatalogueStep>& steps) {
  std::string text = state + "\n";
  for (const TCatalogueStep& s : steps) {
    text += std::string(1, s.Kind) + " ";
    if (s.Kind != 'F') text += StampText(s.New);
    if (s.Kind == 'R') text += StampText(s.Old);
    text += s.Relative + "\n";
  }
  // One that the restore would refuse is never the move's.
  return text.size() <= kMaxJournalBytes && WriteWholeFile(CatalogueJournalPath(folder), text);
}

bool UndoCatalogueSteps(const std::string& folder, const std::vector<TCatalogueStep>& steps,
                        size_t count) {
  bool ok = true;
  for (size_t i = std::min(count, steps.size()); i-- > 0;)
    if (!UndoStep(folder, steps[i])) ok = false;
  return ok;
}

void FinishCatalogueSteps(const std::string& folder, const std::vector<TCatalogueStep>& steps) {
  for (const TCatalogueStep& s : steps) {
    const std::string aside = InFolder(folder, s.Relative) + SetAsideEnding;
    if (s.Kind == 'R' && ReachedWithoutLinks(folder, s.Relative) && IsOldFile(aside, s.Old))
      EraseFile(aside);
  }
  EraseFile(CatalogueJournalPath(folder));
}

std::string RestoreStoppedMove(const std::string& root, const std::string& dbDir) {
  const std::string folder = root + dbDir;
  const std::string journal = CatalogueJournalPath(folder);
  TDirEntry entry;
  // What a killed write of the list left; the list itself is whole or none.
  if (EntryAt(journal + WholeFileTempEnding, entry) && !entry.IsFolder)
    EraseFile(journal + WholeFileTempEnding);
  if (!EntryAt(journal, entry)) return "";
  std::string state;
  std::vector<TCatalogueStep> steps;
  // Without digests no file could be told for the move's own.
  if (!ReadJournal(journal, state, steps) || !CryptoAvailable())
    return " > Error: the list of a stopped update, " + InFolder(dbDir, CatalogueJournalName) +
           ", cannot be read; check the catalogue files, then delete the list.";
  if (state == "done") {
    FinishCatalogueSteps(folder, steps);
    return "";
  }
  if (UndoCatalogueSteps(folder, steps, steps.size()) && EraseFile(journal))
    return " > The old catalogue files of a stopped update were put back.";
  return " > Error: the old catalogue files of a stopped update could not all be put back.";
}

bool RestoreStoppedUpdate(const std::string& root) {
  const std::string line = RestoreStoppedMove(root, ReadSettingsFile(root).Db);
  if (!line.empty()) WriteLn(line);
  return !line.empty();
}

std::string KeptJournalLine(const std::string& root, const std::string& dbDir) {
  TDirEntry entry;
  if (!EntryAt(CatalogueJournalPath(root + dbDir), entry)) return "";
  return " > Error: the list of a stopped update, " + InFolder(dbDir, CatalogueJournalName) +
         ", is still there; check the catalogue files, then delete the list.";
}
