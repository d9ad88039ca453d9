#pragma once
// What the updater asks of the update server: Wget runs bounded in time
// and size, and the status reply.

#include <cstdint>
#include <string>

namespace updater {

// The most the small answers of the server may hold.
constexpr int64_t kStatusFileCap = 4 * 1024;
constexpr int64_t kVersionFileCap = 64 * 1024;

// A request to the update server: Wget with options that end it within
// about two minutes whatever the server does, then the given arguments.
std::string ServerRequest(const std::string& arguments);
// The request that saves the file at path (below the server base, from its
// "/") into "temp\" under its own name.
std::string DownloadRequest(const std::string& path);

// A request with a small answer, written into file: ended after about a
// minute, or once the file holds more than cap bytes.
int RunSmallRequest(const std::string& commandLine, const std::string& file, int64_t cap);
// A download of the archive or the package into file: ended once the file
// passes the size the signed version file names (namedSize; 0 or less:
// 256 MiB), or once it has taken a minute more than that size needs at
// 4 KiB a second, so that a slow line still gets through and a trickle ends.
int RunDownload(const std::string& commandLine, const std::string& file, int64_t namedSize);

// The first line of the status file, read no further than that; a file
// that cannot be opened raises "File not found". The file is deleted.
std::string ReadStatusLine();

}  // namespace updater
