#include "common/folder_tree.h"

#include "platform/filesystem.h"
#include "platform/text_chars.h"

namespace {
// "temp\" names what a link "temp" points to, not the link.
std::string WithoutTrailingSeparator(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && FindLastCharOf(p, "\\/") == p.size() - 1 && p[p.size() - 2] != ':')
    p.pop_back();
  return p;
}

// A link to a folder is a folder on Windows, an empty one; on POSIX a file.
template <typename Path>
bool RemoveLinkItself(const Path& path, const TDirEntry& link) {
  return link.IsFolder ? RemoveDir(path) : EraseFile(path);
}

template <typename Path>
bool IsLinkAt(const Path& path, TDirEntry& link) {
  return EntryAt(path, link) && link.IsLink;
}

// By the names found in the folder, never as a code page gives them back:
// such a name could name another file, and a name it cannot hold none.
// The first entry that stays is named in stuck.
bool DeleteExactTree(const TExactPath& folder, bool makeWritable, std::string& stuck) {
  // A link is removed as a link, never entered, at the top as inside: what
  // it names lies outside the tree.
  TDirEntry link;
  bool result = true;
  if (IsLinkAt(folder, link)) {
    result = RemoveLinkItself(folder, link);
  } else {
    if (makeWritable) MakeWritable(folder);
    for (const TExactEntry& entry : ListFolder(folder)) {
      if (entry.IsLink) result = RemoveLinkItself(entry.Path, entry);
      else if (entry.IsFolder) result = DeleteExactTree(entry.Path, makeWritable, stuck);
      else result = (!makeWritable || MakeWritable(entry.Path)) && EraseFile(entry.Path);
      if (!result && stuck.empty()) stuck = entry.Path.Shown;
      if (!result) return false;
    }
    result = RemoveDir(folder);
  }
  if (!result && stuck.empty()) stuck = folder.Shown;
  return result;
}
}  // namespace

bool DeleteTree(const std::string& folder) {
  std::string stuck;
  return DeleteTreeNaming(folder, false, stuck);
}

bool DeleteTreeNaming(const std::string& folder, bool makeWritable, std::string& stuck) {
  stuck.clear();
  return DeleteExactTree(ExactPath(WithoutTrailingSeparator(folder)), makeWritable, stuck);
}

void DeleteTreeIfThere(const std::string& folder) {
  if (DirectoryExists(WithoutTrailingSeparator(folder))) DeleteTree(folder);
}

bool RemoveFolderLink(const std::string& folder) {
  const std::string top = WithoutTrailingSeparator(folder);
  TDirEntry link;
  return !IsLinkAt(top, link) || RemoveLinkItself(top, link);
}

std::string NotDeletedLine(const std::string& root, const std::string& path) {
  const std::string shown = path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
  return " > Error: " + shown + " could not be deleted; please delete it by hand.";
}
