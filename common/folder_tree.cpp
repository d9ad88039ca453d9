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
bool RemoveLinkItself(const std::string& path, const TDirEntry& link) {
  return link.IsFolder ? RemoveDir(path) : EraseFile(path);
}

bool IsLinkAt(const std::string& path, TDirEntry& link) {
  return EntryAt(path, link) && link.IsLink;
}
}  // namespace

bool DeleteTree(const std::string& folder) {
  // A link is removed as a link, never entered, at the top as inside: what
  // it names lies outside the tree.
  const std::string top = WithoutTrailingSeparator(folder);
  TDirEntry link;
  if (IsLinkAt(top, link)) return RemoveLinkItself(top, link);
  bool result = true;
  for (const TDirEntry& entry : ListFolder(folder)) {
    if (!result) break;
    if (entry.Name == "." || entry.Name == "..") continue;
    const std::string path = folder + "\\" + entry.Name;
    if (entry.IsLink) result = RemoveLinkItself(path, entry);
    else result = entry.IsFolder ? DeleteTree(path) : EraseFile(path);
  }
  if (result) result = RemoveDir(folder);
  return result;
}

void DeleteTreeIfThere(const std::string& folder) {
  if (DirectoryExists(WithoutTrailingSeparator(folder))) DeleteTree(folder);
}

bool RemoveFolderLink(const std::string& folder) {
  const std::string top = WithoutTrailingSeparator(folder);
  TDirEntry link;
  return !IsLinkAt(top, link) || RemoveLinkItself(top, link);
}
