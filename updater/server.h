#pragma once
// What the updater asks of the update server, and what it trusts of the
// answers: only a version file signed with the trusted key, and only the
// downloads whose digests that file names.

#include <cstdint>
#include <string>

#include "platform/process.h"

namespace updater {

// The release's public key (PEM) the build was given; empty without one.
extern std::string BuiltInUpdateKey;

// The updater's RunAndWait: as Vantorel's, but window mode 1 asks for the
// child's window to be shown (SW_SHOW).
int RunWithWindowMode(const std::string& commandLine, int windowMode);
// The same, with the child ended at its limits; a watched file past its
// size counts as a failure also when the child ended first.
int RunWithLimits(const std::string& commandLine, int windowMode, const TChildLimits& limits);

// The most the small answers of the server may hold.
constexpr int64_t kStatusFileCap = 4 * 1024;
constexpr int64_t kVersionFileCap = 64 * 1024;
constexpr int64_t kSignatureCap = 1024;
// The archive's and the package's cap where the version file names no size.
constexpr int64_t kDownloadCap = int64_t{256} << 20;

// A request with a small answer, written into file: ended after about a
// minute, or once the file holds more than cap bytes.
int RunSmallRequest(const std::string& commandLine, const std::string& file, int64_t cap);
// A download of the archive or the package into file: ended once the file
// passes the size the signed version file names (namedSize; 0 or less:
// kDownloadCap). A slow line must still work, so only Wget's idle time-out
// bounds its time.
int RunDownload(const std::string& commandLine, const std::string& file, int64_t namedSize);

// The update run's files in "updater\temp" under the root.
std::string TempFile(const std::string& name);
void EraseIfThere(const std::string& path);

// A request to the update server: Wget with options that end it within
// about two minutes whatever the server does, then the given arguments.
std::string ServerRequest(const std::string& arguments);

// The key file that the settings name, else the built-in key; empty when
// that is no usable key, and then nothing but the status reply is taken.
// The named file counts only as a regular file under the root.
std::string ReadTrustedKey();
// A relative path that names something under the root: no ".." climbs out
// of it, and no drive or stream is named.
bool StaysUnderRoot(const std::string& relative);

// The first line of the status file, read no further than that; a file
// that cannot be opened raises "File not found". The file is deleted.
std::string ReadStatusLine();

// Why the fetched server version file cannot be trusted (its signature is
// fetched here); empty when it is signed with the key.
std::string VersionFileProblem(const std::string& key);

// True when the file's SHA-256 digest is the given one (either case).
bool MatchesDigest(const std::string& path, const std::string& digest);

}  // namespace updater
