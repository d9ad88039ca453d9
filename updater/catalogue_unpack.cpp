#include "updater/catalogue_unpack.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <vector>

#include "common/bare_name.h"
#include "common/catalogue_journal.h"
#include "common/folder_tree.h"
#include "common/paths.h"
#include "common/quoting.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "platform/text_chars.h"
#include "updater/catalogue_move.h"
#include "updater/temp_files.h"
#include "updater/tool_run.h"
#include "updater/updater.h"

namespace updater {

namespace {

// Far beyond any catalogue, far below a full disk.
constexpr int64_t kMaxUnpackedBytes = int64_t{256} << 20;
// The listing of that many entries takes a few megabytes.
constexpr int64_t kMaxListingBytes = int64_t{16} << 20;

const char* const kUnchanged = "; the catalogue is unchanged.";

std::string UnpackFolder() { return TempFile(UnpackFolderName); }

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

std::string HoldsLine(const std::string& path, const std::string& what) {
  return " > Error: the catalogue archive holds " + path + ", " + what + kUnchanged;
}

std::string BadEntryLine(const std::string& entry) {
  return HoldsLine(entry, "which is no plain file or folder name");
}

// The line that refuses a name on the archive's path; empty when it may go
// into the catalogue folder.
std::string EntryProblem(const std::string& name, const std::string& path) {
  if (!IsBareName(name)) return BadEntryLine(path);
  if (IsMoveOwnName(name)) return HoldsLine(path, "a name the update keeps for itself");
  if (IsOwnCategoryFile(path)) return HoldsLine(path, "the user's own category file");
  return "";
}

// The same for a path as the listing gives it, parted as the host parts
// it: on POSIX "sub\x.ini" is one name, which no later step could reach.
std::string ArchivePathProblem(const std::string& path) {
  for (size_t from = 0;;) {
    const size_t sep = FindCharOf(path, HostPathSeparators, from);
    const std::string part = path.substr(from, sep == std::string::npos ? sep : sep - from);
    const std::string problem = EntryProblem(part, path);
    if (!problem.empty() || sep == std::string::npos) return problem;
    from = sep + 1;
  }
}

// The line that refuses a path that names the file of an earlier one as
// the host compares names (on Windows "demo.ini" is "Demo.ini"), which
// 7-Zip would write over; empty when it names a file of its own.
std::string SameFileProblem(const std::string& path, std::map<std::string, std::string>& named) {
  std::string key = path;
  std::replace(key.begin(), key.end(), '/', '\\');
  const auto earlier = named.emplace(EntryNameKey(key), path);
  if (earlier.second) return "";
  return HoldsLine(path, "which names the same file as " + earlier.first->second);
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
void MeasureTree(const TExactPath& folder, long& entries, int64_t& bytes) {
  for (const TExactEntry& e : ListFolder(folder)) {
    ++entries;
    if (e.IsFolder) MeasureTree(e.Path, entries, bytes);
    else bytes += std::max<int64_t>(0, FileSizeOf(e.Path));
  }
}

// 7-Zip gives each file the mode or read-only flag the archive names. A
// catalogue file that cannot be replaced would stop the undo of this move
// and every later update; what was unpacked is the update's own to change.
void MakeTreeWritable(const TExactPath& folder) {
  for (const TExactEntry& e : ListFolder(folder)) {
    MakeWritable(e.Path);
    if (e.IsFolder && !e.IsLink) MakeTreeWritable(e.Path);
  }
}

// What an earlier unpack left goes, read-only files (of an unpack that
// failed or was stopped) and names no path reaches included; false, with
// stuck naming it, when something stays.
bool RemoveUnpackFolder(std::string& stuck) {
  TDirEntry unpacked;
  if (!EntryAt(UnpackFolder(), unpacked)) return true;
  if (unpacked.IsFolder) return DeleteTreeNaming(UnpackFolder(), true, stuck);
  stuck = UnpackFolder();
  return EraseFile(UnpackFolder());
}

bool RunListing() {
  TChildLimits limits;
  limits.OutputFile = ToolTempFile(ArchiveListingName);
  limits.WatchedFile = TempFile(ArchiveListingName);
  limits.MaxBytes = kMaxListingBytes;
  return RunWithLimits(ToolCommand(RootDir + ProgramFile(SevenZipProgram)) + " l -slt " +
                           ToolTempFile(CatalogueArchiveName),
                       kWindowShown, limits) == 0;
}

// Whether the move's ANSI calls reach the entry, in the unpack folder and
// in the catalogue folder, where a file is set aside under a longer name
// and a folder is made (which leaves room for an 8.3 name).
bool WithinPathLimits(const std::string& relative, bool folder,
                      const std::string& catalogueFolder) {
  const size_t room = folder ? 12 : std::string(SetAsideEnding).size();
  return InFolder(UnpackFolder(), relative).size() <= MaxPathLength() &&
         InFolder(catalogueFolder, relative).size() + room <= MaxPathLength();
}

// The line that refuses the first entry under the unpack folder that is
// no plain file or folder, no name the ANSI calls give back as it is, out
// of their reach, or may not go into the catalogue; empty when there is
// none. The entries are seen as 7-Zip wrote them.
std::string UnpackedProblem(const TExactPath& folder, const std::string& sub,
                            const std::string& catalogueFolder) {
  for (const TExactEntry& e : ListFolder(folder)) {
    const std::string relative = sub.empty() ? e.Name : sub + "\\" + e.Name;
    std::string problem =
        !e.Path.Exact ? HoldsLine(relative, "whose name the system's code page cannot hold")
        : e.IsLink || e.IsOther ? BadEntryLine(relative)
        : EntryProblem(e.Name, relative);
    if (problem.empty() && !WithinPathLimits(relative, e.IsFolder, catalogueFolder))
      problem = HoldsLine(relative, "whose path is too long for this system");
    if (problem.empty() && e.IsFolder) problem = UnpackedProblem(e.Path, relative, catalogueFolder);
    if (!problem.empty()) return problem;
  }
  return "";
}

// The line that says why the archive is not taken; empty when it is.
std::string ArchiveProblem(const std::string& catalogueFolder) {
  const std::string unpackable =
      " > Error: the catalogue archive could not be unpacked; the catalogue is unchanged.";
  std::string listing;
  if (!RunListing() || !ReadFileHead(TempFile(ArchiveListingName), kMaxListingBytes, listing))
    return unpackable;
  const std::string problem = ListingProblem(listing);
  if (!problem.empty()) return problem;
  std::string stuck;
  if (!RemoveUnpackFolder(stuck)) return NotDeletedLine(RootDir, stuck);
  if (!CreateDir(UnpackFolder()) ||
      RunWithWindowMode(ToolCommand(RootDir + ProgramFile(SevenZipProgram)) + " x -bd -o" +
                            ToolTempFile(UnpackFolderName) + "\\ -y " +
                            ToolTempFile(CatalogueArchiveName),
                        kWindowShown) != 0)
    return unpackable;
  const TExactPath unpacked = ExactPath(UnpackFolder());
  MakeTreeWritable(unpacked);
  const std::string bad = UnpackedProblem(unpacked, "", catalogueFolder);
  if (!bad.empty()) return bad;
  long entries = 0;
  int64_t bytes = 0;
  MeasureTree(unpacked, entries, bytes);
  if (entries > MaxCatalogueEntries || bytes > kMaxUnpackedBytes) return PastTheCapsLine();
  return "";
}

}  // namespace

void RemoveCatalogueLeftovers() {
  EraseIfThere(TempFile(CatalogueArchiveName));
  EraseIfThere(TempFile(ArchiveListingName));
  std::string stuck;
  RemoveUnpackFolder(stuck);
}

bool UnpackCatalogue(const std::string& catalogueFolder) {
  std::string problem = ArchiveProblem(catalogueFolder);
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
  std::map<std::string, std::string> named;
  for (auto line = head + 1;; ++line) {
    if (line == lines.end() || line->empty()) {
      if (listed && !sized)
        return " > Error: the catalogue archive does not give the size of " +
               (path.empty() ? std::string("an entry") : path) + kUnchanged;
      if (entries > MaxCatalogueEntries || bytes > kMaxUnpackedBytes) return PastTheCapsLine();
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
      std::string problem = ArchivePathProblem(path);
      if (problem.empty()) problem = SameFileProblem(path, named);
      if (!problem.empty()) return problem;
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

}  // namespace updater
