#pragma once
// Deleting a folder tree.

#include <string>

// Deletes the folder's entries depth first, then the folder; stops at the
// first deletion that fails and leaves the rest. A read-only file counts
// as a failure. True when everything, the folder included, went.
bool DeleteTree(const std::string& folder);
// DeleteTree that names in stuck the first entry that stayed, and with
// makeWritable first lets the user change what it deletes (what the
// programs wrote themselves).
bool DeleteTreeNaming(const std::string& folder, bool makeWritable, std::string& stuck);
// DeleteTree when the folder (a trailing separator aside) is there.
void DeleteTreeIfThere(const std::string& folder);
// Removes the folder's path as a link when it is one, dangling or not, and
// leaves a real folder alone. False when a link is still there.
bool RemoveFolderLink(const std::string& folder);
// The line that names what could not be deleted, relative to the root.
std::string NotDeletedLine(const std::string& root, const std::string& path);
