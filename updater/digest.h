#pragma once
// The downloads are taken only with the digests the signed version file
// names for them.

#include <string>

namespace updater {

// True when the file's SHA-256 digest is the given one (either case).
bool MatchesDigest(const std::string& path, const std::string& digest);

}  // namespace updater
