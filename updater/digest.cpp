/*
 * Checks a download against the digest the signed version file names, lowercasing that digest
 * before comparing.
 */
#include "updater/digest.h"

#include <algorithm>
#include <cctype>

#include "platform/crypto.h"

namespace updater {

namespace {

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool MatchesDigest(const std::string& path, const std::string& digest) {
  std::string actual;
  // An empty digest fails before the file is hashed, so a file named with none is never taken.
  return !digest.empty() && FileSha256(path, actual) && actual == Lowercase(digest);
}

}  // namespace updater
