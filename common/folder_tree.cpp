#include "common/folder_tree.h"

#include "platform/filesystem.h"

namespace {
// "temp\" names what a link "temp" points to, not the link.
std::string WithoutTrailingSeparator(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && (p.back() == '\\' || p.back() == '/') && p[p.size() - 2] != ':')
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
  std::string stuck;
  return DeleteTreeNaming(folder, false, stuck);
}

bool DeleteTreeNaming(const std::string& folder, bool makeWritable, std::string& stuck) {
  // A link is removed as a link, never entered, at the top as inside: what
  // it names lies outside the tree.
  const std::string top = WithoutTrailingSeparator(folder);
  TDirEntry link;
  stuck.clear();
  if (!IsLinkAt(top, link)) return RemoveTree(top, makeWritable, stuck);
  if (RemoveLinkItself(top, link)) return true;
  stuck = top;
  return false;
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
