#include "updater/catalogue_unpack.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <vector>

#include "common/folder_tree.h"
#include "common/paths.h"
#include "common/quoting.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "updater/temp_files.h"
#include "updater/tool_run.h"
#include "updater/updater.h"

namespace updater {

namespace {

// Far beyond any catalogue, far below a full disk.
constexpr int64_t kMaxUnpackedBytes = int64_t{256} << 20;
constexpr long kMaxEntries = 10000;
// The listing of that many entries takes a few megabytes.
constexpr int64_t kMaxListingBytes = int64_t{16} << 20;

const char* const kJournal = "update.undo~";
const char* const kAside = ".old~";
const char* const kUnchanged = "; the catalogue is unchanged.";

std::string UnpackFolder() { return TempFile(UnpackFolderName); }

// One step of a move: "F" a folder to make, "N" a file that is new, "R" a
// file that replaces an old one, which is set aside first.
struct TMove {
  char Kind;
  std::string Relative;
};

std::string Join(const std::string& folder, const std::string& relative) {
  if (folder.empty()) return relative;
  return relative.empty() ? folder : folder + "\\" + relative;
}

// Why the old entry cannot make way for the new one; empty when it can
// (or there is none). A linked folder is never moved into.
std::string TargetProblem(const TDirEntry& entry, const TDirEntry* old,
                          const std::string& relative) {
  if (!old || (entry.IsFolder && old->IsFolder && !old->IsLink) ||
      (!entry.IsFolder && !old->IsFolder && !old->ReadOnly))
    return "";
  return " > Error: the catalogue file " + relative + " cannot be replaced" + kUnchanged;
}

// The steps for the tree under from, folders before what they hold and the
// index last; the line that names a target that cannot be replaced, else
// empty.
std::string PlanMoves(const std::string& from, const std::string& to, const std::string& sub,
                      std::vector<TMove>& moves) {
  std::map<std::string, TDirEntry> old;
  for (const TDirEntry& o : ListFolder(Join(to, sub))) old[o.Name] = o;
  std::vector<TMove> index;
  for (const TDirEntry& e : ListFolder(Join(from, sub))) {
    if (e.Name == "." || e.Name == "..") continue;
    const std::string relative = Join(sub, e.Name);
    const auto it = old.find(e.Name);
    const TDirEntry* o = it == old.end() ? nullptr : &it->second;
    const std::string problem = TargetProblem(e, o, relative);
    if (!problem.empty()) return problem;
    const TMove move{e.IsFolder ? 'F' : o ? 'R' : 'N', relative};
    if (sub.empty() && e.Name == CatalogueIndexName) index.push_back(move);
    else if (!e.IsFolder || !o) moves.push_back(move);
    if (!e.IsFolder) continue;
    const std::string inner = PlanMoves(from, to, relative, moves);
    if (!inner.empty()) return inner;
  }
  moves.insert(moves.end(), index.begin(), index.end());
  return "";
}

std::string JournalText(const std::string& state, const std::vector<TMove>& moves) {
  std::string text = state + "\n";
  for (const TMove& m : moves) text += std::string(1, m.Kind) + " " + m.Relative + "\n";
  return text;
}

bool ReadJournal(const std::string& to, std::string& state, std::vector<TMove>& moves) {
  std::string text;
  if (!ReadFileHead(Join(to, kJournal), kMaxListingBytes, text)) return false;
  const std::vector<std::string> lines = TextLines(text);
  if (lines.empty()) return false;
  state = lines[0];
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.size() < 3 || l[1] != ' ') return false;
    // Only names this updater would have written: bare names under the
    // catalogue folder.
    std::string rest = l.substr(2);
    for (size_t from = 0;;) {
      const size_t sep = rest.find('\\', from);
      if (!IsBareName(rest.substr(from, sep - from))) return false;
      if (sep == std::string::npos) break;
      from = sep + 1;
    }
    moves.push_back({l[0], rest});
  }
  return true;
}

bool DoMove(const std::string& from, const std::string& to, const TMove& m) {
  const std::string target = Join(to, m.Relative);
  if (m.Kind == 'F') return CreateDir(target);
  if (m.Kind == 'R' && !RenameFile(target, target + kAside)) return false;
  return MoveFileTo(Join(from, m.Relative), target);
}

// Undoes the steps in reverse; true when every old file is back.
bool UndoMoves(const std::string& to, const std::vector<TMove>& moves) {
  bool ok = true;
  for (auto m = moves.rbegin(); m != moves.rend(); ++m) {
    const std::string target = Join(to, m->Relative);
    if (m->Kind == 'F') {
      if (DirectoryExists(target) && !RemoveDir(target)) ok = false;
    } else if (m->Kind == 'N') {
      if (FileExists(target) && !EraseFile(target)) ok = false;
    } else if (FileExists(target + kAside) && !MoveFileOver(target + kAside, target)) {
      ok = false;
    }
  }
  return ok && EraseFile(Join(to, kJournal));
}

// The set-aside files go once the new index is in.
void FinishMoves(const std::string& to, const std::vector<TMove>& moves) {
  for (const TMove& m : moves)
    if (m.Kind == 'R') EraseIfThere(Join(to, m.Relative) + kAside);
  EraseFile(Join(to, kJournal));
}

bool IsDeviceName(const std::string& name) {
  std::string stem = name.substr(0, name.find('.'));
  std::transform(stem.begin(), stem.end(), stem.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
         stem[3] >= '1' && stem[3] <= '9';
}

// A size as the listing gives it; false when it gives none. A size too long
// to read is past any cap.
bool ReadSize(const std::string& text, int64_t& size) {
  if (text.empty() || !std::all_of(text.begin(), text.end(),
                                   [](unsigned char c) { return std::isdigit(c); }))
    return false;
  size = text.size() > 15 ? kMaxUnpackedBytes + 1 : std::strtoll(text.c_str(), nullptr, 10);
  return true;
}

std::string PastTheCapsLine() {
  return " > Error: the catalogue archive unpacks to more than a catalogue needs" +
         std::string(kUnchanged);
}

std::string BadEntryLine(const std::string& entry) {
  return " > Error: the catalogue archive holds " + entry +
         ", which is no plain file or folder name" + kUnchanged;
}

// Each part of a listed path, split at either separator, is a bare name.
bool IsArchivePath(const std::string& path) {
  size_t from = 0;
  for (;;) {
    const size_t sep = path.find_first_of("\\/", from);
    if (!IsBareName(path.substr(from, sep == std::string::npos ? sep : sep - from))) return false;
    if (sep == std::string::npos) return true;
    from = sep + 1;
  }
}

// The Unix mode that 7-Zip lists last ("drwxr-xr-x"), where there is one:
// a link, device, pipe or socket is no plain entry. A mode without a type
// ("0rw-------", as Python's zipfile writes one) is a file's.
bool IsPlainMode(const std::string& attributesLine) {
  const size_t last = attributesLine.find_last_of(' ');
  const std::string mode = attributesLine.substr(last + 1);
  return mode.size() != 10 || std::string("lcbps").find(mode[0]) == std::string::npos;
}

// The listing's head, before its first entry, names the format 7-Zip took
// from the content: only a zip archive is a catalogue archive.
bool IsZipListing(std::vector<std::string>::const_iterator line,
                  std::vector<std::string>::const_iterator entries) {
  bool zip = false;
  for (; line != entries; ++line) {
    if (line->rfind("Type = ", 0) != 0) continue;
    if (*line != "Type = zip") return false;
    zip = true;
  }
  return zip;
}

// What the unpack wrote, counted as the listing's entries are.
void MeasureTree(const std::string& folder, long& entries, int64_t& bytes) {
  for (const TDirEntry& e : ListFolder(folder)) {
    if (e.Name == "." || e.Name == "..") continue;
    ++entries;
    if (e.IsFolder) MeasureTree(folder + "\\" + e.Name, entries, bytes);
    else bytes += std::max<int64_t>(0, FileSizeOf(folder + "\\" + e.Name));
  }
}

bool RunListing() {
  TChildLimits limits;
  limits.OutputFile = ToolTempFile(ArchiveListingName);
  limits.WatchedFile = TempFile(ArchiveListingName);
  limits.MaxBytes = kMaxListingBytes;
  return RunWithLimits(ToolCommand(RootDir + ProgramFile(SevenZipProgram)) + " l -slt " +
                           ToolTempFile(CatalogueArchiveName),
                       kWindowShown, limits) <= 0;
}

// The first entry under the unpack folder that is not a plain file or
// folder with a bare name, as a path relative to it; empty when none.
std::string FirstBadEntry(const std::string& folder) {
  for (const TDirEntry& e : ListFolder(folder)) {
    if (e.Name == "." || e.Name == "..") continue;
    if (!IsBareName(e.Name) || e.IsLink || e.IsOther) return e.Name;
    if (e.Name == kJournal) return e.Name;
    if (!e.IsFolder) continue;
    const std::string inner = FirstBadEntry(folder + "\\" + e.Name);
    if (!inner.empty()) return e.Name + "\\" + inner;
  }
  return "";
}

// The line that says why the archive is not taken; empty when it is.
std::string ArchiveProblem() {
  const std::string unpackable =
      " > Error: the catalogue archive could not be unpacked; the catalogue is unchanged.";
  std::string listing;
  if (!RunListing() || !ReadFileHead(TempFile(ArchiveListingName), kMaxListingBytes, listing))
    return unpackable;
  const std::string problem = ListingProblem(listing);
  if (!problem.empty()) return problem;
  if (!CreateDir(UnpackFolder()) ||
      RunWithWindowMode(ToolCommand(RootDir + ProgramFile(SevenZipProgram)) + " x -bd -o" +
                            ToolTempFile(UnpackFolderName) + "\\ -y " +
                            ToolTempFile(CatalogueArchiveName),
                        kWindowShown) > 0)
    return unpackable;
  const std::string bad = FirstBadEntry(UnpackFolder());
  if (!bad.empty()) return BadEntryLine(bad);
  long entries = 0;
  int64_t bytes = 0;
  MeasureTree(UnpackFolder(), entries, bytes);
  if (entries > kMaxEntries || bytes > kMaxUnpackedBytes) return PastTheCapsLine();
  return "";
}

}  // namespace

void RemoveCatalogueLeftovers() {
  EraseIfThere(TempFile(CatalogueArchiveName));
  EraseIfThere(TempFile(ArchiveListingName));
  DeleteTreeIfThere(UnpackFolder());
}

bool UnpackCatalogue(const std::string& catalogueFolder) {
  std::string problem = ArchiveProblem();
  if (problem.empty()) problem = MoveCatalogueFiles(UnpackFolder(), catalogueFolder);
  if (problem.empty()) return true;
  WriteLn(problem);
  return false;
}

std::string ListingProblem(const std::string& listing) {
  const std::vector<std::string> lines = TextLines(listing);
  const auto head = std::find(lines.begin(), lines.end(), "----------");
  if (head == lines.end() || !IsZipListing(lines.begin(), head))
    return " > Error: the catalogue archive is no zip archive" + std::string(kUnchanged);
  long entries = 0;
  int64_t bytes = 0;
  // Each entry is a block of lines ended by a blank one; a block with
  // neither path nor size (7-Zip's own remarks) is none.
  std::string path;
  bool listed = false, sized = false;
  for (auto line = head + 1;; ++line) {
    if (line == lines.end() || line->empty()) {
      if (listed && !sized)
        return " > Error: the catalogue archive does not give the size of " +
               (path.empty() ? std::string("an entry") : path) + kUnchanged;
      if (entries > kMaxEntries || bytes > kMaxUnpackedBytes) return PastTheCapsLine();
      if (line == lines.end()) return "";
      path.clear();
      listed = sized = false;
      continue;
    }
    if (line->rfind("Path = ", 0) == 0) {
      ++entries;
      listed = true;
      path = line->substr(7);
      // Checked before 7-Zip writes it: a "\\" in a name on POSIX would
      // later read as a separator to whatever deletes or moves it.
      if (!IsArchivePath(path)) return BadEntryLine(path);
    }
    if (line->rfind("Size = ", 0) == 0) {
      int64_t size = 0;
      listed = true;
      sized = ReadSize(line->substr(7), size);
      if (sized) bytes += size;
    }
    if (line->rfind("Attributes = ", 0) == 0 && !IsPlainMode(*line)) return BadEntryLine(path);
  }
}

bool IsBareName(const std::string& name) {
  // Windows drops a trailing dot or blank, and reads a ":" as a stream's.
  if (name.empty() || name.back() == '.' || name.back() == ' ' || IsDeviceName(name))
    return false;
  return std::none_of(name.begin(), name.end(), [](unsigned char c) {
    return c < 32 || c == 127 || c == '\\' || c == '/' || c == ':';
  });
}

std::string MoveCatalogueFiles(const std::string& from, const std::string& to) {
  const std::string failed =
      " > Error: the new catalogue files could not all be put in place" + std::string(kUnchanged);
  // A stopped move whose old files are not all back yet keeps its list.
  if (FileExists(Join(to, kJournal)) || (!DirectoryExists(to) && !CreateDir(to))) return failed;
  std::vector<TMove> moves;
  const std::string problem = PlanMoves(from, to, "", moves);
  if (!problem.empty()) return problem;
  if (!WriteWholeFile(Join(to, kJournal), JournalText("moving", moves))) return failed;
  for (const TMove& m : moves) {
    if (DoMove(from, to, m)) continue;
    UndoMoves(to, moves);
    return failed;
  }
  // Once this is on disk the update counts as done; without it, the list
  // goes first, so that no later run puts back what is left of the old.
  if (!WriteWholeFile(Join(to, kJournal), JournalText("done", moves)))
    EraseFile(Join(to, kJournal));
  FinishMoves(to, moves);
  return "";
}

std::string RestoreStoppedMove(const std::string& catalogueFolder) {
  if (!FileExists(Join(catalogueFolder, kJournal))) return "";
  std::string state;
  std::vector<TMove> moves;
  const bool read = ReadJournal(catalogueFolder, state, moves);
  if (read && state == "done") {
    FinishMoves(catalogueFolder, moves);
    return "";
  }
  if (read && UndoMoves(catalogueFolder, moves))
    return " > The old catalogue files of a stopped update were put back.";
  return " > Error: the old catalogue files of a stopped update could not all be put back.";
}

}  // namespace updater
