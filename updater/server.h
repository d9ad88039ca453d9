#pragma once
// What the updater asks of the update server, and what it trusts of the
// answers: only a version file signed with the trusted key, and only the
// downloads whose digests that file names.

#include <string>

namespace updater {

// The release's public key (PEM) the build was given; empty without one.
extern std::string BuiltInUpdateKey;

// The updater's RunAndWait: as Vantorel's, but window mode 1 asks for the
// child's window to be shown (SW_SHOW).
int RunWithWindowMode(const std::string& commandLine, int windowMode);

// The update run's files in "updater\temp" under the root.
std::string TempFile(const std::string& name);
void EraseIfThere(const std::string& path);

// A request to the update server: Wget with options that end it within
// about two minutes whatever the server does, then the given arguments.
std::string ServerRequest(const std::string& arguments);

// The key file that the settings name, else the built-in key; empty when
// that is no usable key, and then nothing but the status reply is taken.
std::string ReadTrustedKey();

// The first line of the status file, read no further than that; a file
// that cannot be opened raises "File not found". The file is deleted.
std::string ReadStatusLine();

// Why the fetched server version file cannot be trusted (its signature is
// fetched here); empty when it is signed with the key.
std::string VersionFileProblem(const std::string& key);

// True when the file's SHA-256 digest is the given one (either case).
bool MatchesDigest(const std::string& path, const std::string& digest);

}  // namespace updater
