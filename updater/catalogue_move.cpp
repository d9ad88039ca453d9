#include "updater/catalogue_move.h"

#include <algorithm>
#include <map>
#include <vector>

#include "common/catalogue_journal.h"
#include "common/paths.h"
#include "platform/filesystem.h"

namespace updater {

namespace {

const char* const kUnchanged = "; the catalogue is unchanged.";

std::string Join(const std::string& folder, const std::string& relative) {
  if (folder.empty()) return relative;
  return relative.empty() ? folder : folder + "\\" + relative;
}

std::string NotReplaceableLine(const std::string& relative) {
  return " > Error: the catalogue file " + relative + " cannot be replaced" + kUnchanged;
}

// Why the old entry cannot make way for the new one; empty when it can
// (or there is none). A linked folder is never moved into.
std::string TargetProblem(const TDirEntry& entry, const TDirEntry* old,
                          const std::string& relative) {
  if (!old || (entry.IsFolder && old->IsFolder && !old->IsLink) ||
      (!entry.IsFolder && !old->IsFolder && !old->ReadOnly))
    return "";
  return NotReplaceableLine(relative);
}

std::vector<TDirEntry> SortedEntries(const std::string& folder) {
  std::vector<TDirEntry> entries;
  for (const TDirEntry& e : ListFolder(folder))
    if (e.Name != "." && e.Name != "..") entries.push_back(e);
  std::sort(entries.begin(), entries.end(),
            [](const TDirEntry& a, const TDirEntry& b) { return a.Name < b.Name; });
  return entries;
}

// The steps for the tree under from, folders before what they hold and the
// index last, each file with its stamps; the line that names a target that
// cannot be replaced, else empty. Names are matched as the host's file
// system matches them.
std::string PlanMoves(const std::string& from, const std::string& to, const std::string& sub,
                      std::vector<TCatalogueStep>& steps) {
  std::map<std::string, TDirEntry> old;
  for (const TDirEntry& o : ListFolder(Join(to, sub))) old[EntryNameKey(o.Name)] = o;
  std::vector<TCatalogueStep> index;
  for (const TDirEntry& e : SortedEntries(Join(from, sub))) {
    TCatalogueStep step;
    step.Relative = Join(sub, e.Name);
    const auto it = old.find(EntryNameKey(e.Name));
    const TDirEntry* o = it == old.end() ? nullptr : &it->second;
    const std::string problem = TargetProblem(e, o, step.Relative);
    if (!problem.empty()) return problem;
    step.Kind = e.IsFolder ? 'F' : o ? 'R' : 'N';
    if (!e.IsFolder && (!StampFile(Join(from, step.Relative), step.New) ||
                        (o && !StampFile(Join(to, step.Relative), step.Old))))
      return NotReplaceableLine(step.Relative);
    if (sub.empty() && EntryNameKey(e.Name) == EntryNameKey(CatalogueIndexName))
      index.push_back(step);
    else if (!e.IsFolder || !o)
      steps.push_back(step);
    if (!e.IsFolder) continue;
    const std::string inner = PlanMoves(from, to, step.Relative, steps);
    if (!inner.empty()) return inner;
  }
  steps.insert(steps.end(), index.begin(), index.end());
  return "";
}

// A set-aside file that no list names is no move's: it goes before the
// move, so that only what this move sets aside is ever put back. A folder
// in its place is left, and stops that step.
std::string RemoveStaleSetAsides(const std::string& to, const std::vector<TCatalogueStep>& steps) {
  for (const TCatalogueStep& s : steps) {
    const std::string aside = Join(to, s.Relative) + SetAsideEnding;
    TDirEntry entry;
    if (s.Kind != 'R' || !EntryAt(aside, entry) || entry.IsFolder) continue;
    if (!EraseFile(aside)) return NotReplaceableLine(s.Relative + SetAsideEnding);
  }
  return "";
}

bool DoStep(const std::string& from, const std::string& to, const TCatalogueStep& step) {
  const std::string target = Join(to, step.Relative);
  if (step.Kind == 'F') return CreateDir(target);
  if (step.Kind == 'R' && !RenameFile(target, target + SetAsideEnding)) return false;
  return MoveFileTo(Join(from, step.Relative), target);
}

}  // namespace

std::string MoveCatalogueFiles(const std::string& from, const std::string& to) {
  const std::string failed =
      " > Error: the new catalogue files could not all be put in place" + std::string(kUnchanged);
  const std::string journal = CatalogueJournalPath(to);
  // A stopped move whose old files are not all back yet keeps its list.
  TDirEntry entry;
  if (EntryAt(journal, entry) || (!DirectoryExists(to) && !CreateDir(to))) return failed;
  std::vector<TCatalogueStep> steps;
  std::string problem = PlanMoves(from, to, "", steps);
  if (problem.empty()) problem = RemoveStaleSetAsides(to, steps);
  if (!problem.empty()) return problem;
  if (!WriteCatalogueJournal(to, "moving", steps)) return failed;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (DoStep(from, to, steps[i])) continue;
    // Only the steps that ran are taken back, and a replacement that failed
    // after its set-aside.
    if (UndoCatalogueSteps(to, steps, steps[i].Kind == 'R' ? i + 1 : i)) EraseFile(journal);
    return failed;
  }
  // Once this is on disk the update counts as done; without it, the list
  // goes first, so that no later run puts back what is left of the old.
  if (!WriteCatalogueJournal(to, "done", steps)) EraseFile(journal);
  FinishCatalogueSteps(to, steps);
  return "";
}

}  // namespace updater
