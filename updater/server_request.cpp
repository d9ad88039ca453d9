#include "updater/server_request.h"

#include "common/addresses.h"
#include "common/paths.h"
#include "common/quoting.h"
#include "platform/filesystem.h"
#include "platform/runerror.h"
#include "updater/temp_files.h"
#include "updater/tool_run.h"
#include "updater/updater.h"

namespace updater {

namespace {

// Longer than any reply the updater acts on ("OK", "Err1").
constexpr size_t kStatusLineLimit = 256;
// About a minute for each small request, whatever the server does.
constexpr int kSmallRequestSeconds = 60;
// The archive's and the package's cap where the version file names no size.
constexpr int64_t kDownloadCap = int64_t{256} << 20;
// The slowest line a download of the archive or the package waits for: the
// size at this rate, and a minute more for the answer to begin.
constexpr int64_t kSlowestLineBytesPerSecond = 4 * 1024;

}  // namespace

// Wget's own waits are 900 s a read and 20 tries; here each try of a
// request gives up after 20 s without an answer, and there are two. A
// trickling server is stopped by the requests' time limits.
std::string ServerRequest(const std::string& arguments) {
  return ToolCommand(RootDir + ProgramFile(WgetProgram)) + " -q -T 20 -t 2 " + arguments;
}

std::string DownloadRequest(const std::string& path) {
  return ServerRequest("-P " + ToolTempFile("") + " " + UpdateServerBase + path);
}

int RunSmallRequest(const std::string& commandLine, const std::string& file, int64_t cap) {
  TChildLimits limits;
  limits.Seconds = kSmallRequestSeconds;
  limits.WatchedFile = file;
  limits.MaxBytes = cap;
  return RunWithLimits(commandLine, kWindowShown, limits);
}

int RunDownload(const std::string& commandLine, const std::string& file, int64_t namedSize) {
  TChildLimits limits;
  limits.WatchedFile = file;
  limits.MaxBytes = namedSize > 0 ? namedSize : kDownloadCap;
  limits.Seconds =
      kSmallRequestSeconds + static_cast<int>(limits.MaxBytes / kSlowestLineBytesPerSecond);
  return RunWithLimits(commandLine, kWindowShown, limits);
}

// Only the first line counts, as it stands.
std::string ReadStatusLine() {
  std::string head;
  if (!ReadFileHead(TempFile(StatusFileName), kStatusLineLimit, head)) RaiseError("File not found");
  EraseIfThere(TempFile(StatusFileName));
  return head.substr(0, head.find_first_of("\r\n"));
}

}  // namespace updater
