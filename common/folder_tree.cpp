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
bool DeleteExactTree(const TExactPath& folder) {
  // A link is removed as a link, never entered, at the top as inside: what
  // it names lies outside the tree.
  TDirEntry link;
  if (IsLinkAt(folder, link)) return RemoveLinkItself(folder, link);
  bool result = true;
  for (const TExactEntry& entry : ListFolder(folder)) {
    if (!result) break;
    if (entry.IsLink) result = RemoveLinkItself(entry.Path, entry);
    else result = entry.IsFolder ? DeleteExactTree(entry.Path) : EraseFile(entry.Path);
  }
  if (result) result = RemoveDir(folder);
  return result;
}
}  // namespace

bool DeleteTree(const std::string& folder) {
  return DeleteExactTree(ExactPath(WithoutTrailingSeparator(folder)));
}

void DeleteTreeIfThere(const std::string& folder) {
  if (DirectoryExists(WithoutTrailingSeparator(folder))) DeleteTree(folder);
}

bool RemoveFolderLink(const std::string& folder) {
  const std::string top = WithoutTrailingSeparator(folder);
  TDirEntry link;
  return !IsLinkAt(top, link) || RemoveLinkItself(top, link);
}
