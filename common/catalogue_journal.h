#pragma once
// The list of an update's move into the catalogue folder: the update writes
// it before its first step and deletes it once the index is in, and
// whichever program starts next puts a stopped move back from it before
// anything reads the catalogue. Each file it names carries its size and
// digest, so that only a file that is still the move's own is put back or
// erased.

#include <cstdint>
#include <string>
#include <vector>

// The most entries, folders included, that an archive may unpack to, and
// so the most steps of a move.
constexpr long MaxCatalogueEntries = 10000;

struct TFileStamp {
  int64_t Size = -1;
  std::string Digest;
};

// One step of a move: 'F' a folder made, 'N' a new file moved in, 'R' a
// file moved in over an old one, which is set aside beside it first.
// Relative is its path under the catalogue folder ("\" between parts).
struct TCatalogueStep {
  char Kind = 'F';
  std::string Relative;
  TFileStamp New;  // of 'N' and 'R'
  TFileStamp Old;  // of 'R'
};

// False when the path names no file that can be read.
bool StampFile(const std::string& path, TFileStamp& stamp);

// A name the programs keep for themselves, in any folder: a set-aside
// file's, the list's, or a whole-file write's temporary file (Own.ini.tmp~),
// which a folder of that name would stop.
bool IsMoveOwnName(const std::string& name);
// The user's own category file, never part of a move.
bool IsOwnCategoryFile(const std::string& relative);

std::string CatalogueJournalPath(const std::string& folder);
// The state is "moving" until the index is in, then "done".
bool WriteCatalogueJournal(const std::string& folder, const std::string& state,
                           const std::vector<TCatalogueStep>& steps);

// Takes back the first count steps, last first; true when every old file
// is back. A step whose set-aside did not happen puts nothing back, and
// nothing is erased that is not the move's own.
bool UndoCatalogueSteps(const std::string& folder, const std::vector<TCatalogueStep>& steps,
                        size_t count);
// A done move's set-aside files and list go.
void FinishCatalogueSteps(const std::string& folder, const std::vector<TCatalogueStep>& steps);

// Puts back the old files of a stopped move into the catalogue folder
// dbDir under the root, or finishes a done one. The line to write about it;
// empty when there was nothing to put back.
std::string RestoreStoppedMove(const std::string& root, const std::string& dbDir);
// The same for the installation's catalogue folder, its line written;
// true when there was one.
bool RestoreStoppedUpdate(const std::string& root);
// While a stopped move's list stays, no update may move: the line that
// says so and what to do, or empty when there is no list.
std::string KeptJournalLine(const std::string& root, const std::string& dbDir);
