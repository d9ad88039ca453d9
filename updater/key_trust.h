#pragma once
// What the updater trusts of the server's answers: only a version file
// signed with the trusted key.

#include <string>

namespace updater {

// The release's public key (PEM) the build was given; empty without one.
extern std::string BuiltInUpdateKey;

// The key file that the settings name, else the built-in key; empty when
// that is no usable key, and then nothing but the status reply is taken.
// The named file counts only as a regular file under the root that holds a
// key; refusal is the line that names it and says why it does not count,
// empty when it counts or none is named.
std::string ReadTrustedKey(std::string& refusal);
// A relative path that names something under the root: no ".." climbs out
// of it, and no drive or stream is named.
bool StaysUnderRoot(const std::string& relative);

// Why the fetched server version file cannot be trusted (its signature is
// fetched here); empty when it is signed with the key.
std::string VersionFileProblem(const std::string& key);

}  // namespace updater
