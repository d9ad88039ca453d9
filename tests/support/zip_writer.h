#pragma once
// A zip archive made in memory, its entries stored as they are, its names
// in UTF-8 with the flag that says so: what an update server may send,
// names no file system here could hold included ("x´..´victim.txt").

#include <string>
#include <utility>
#include <vector>

// Entries in order, name and contents; a name ending with "/" is a folder.
std::string ZipArchive(const std::vector<std::pair<std::string, std::string>>& entries);
