#include "updater/server.h"

#include <algorithm>
#include <cctype>

#include "main/addresses.h"
#include "main/paths.h"
#include "main/settings_file.h"
#include "main/system.h"
#include "platform/crypto.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "platform/runerror.h"
#include "updater/updater.h"

namespace updater {

namespace {

// Longer than any reply the updater acts on ("OK", "Err1").
constexpr size_t kStatusLineLimit = 256;
// A public key in PEM takes a few hundred bytes.
constexpr size_t kKeyFileLimit = 16 * 1024;
// About a minute for each small request, whatever the server does.
constexpr int kSmallRequestSeconds = 60;

// The file whole, when it holds no more than limit bytes.
bool ReadCapped(const std::string& path, int64_t limit, std::string& contents) {
  return ReadFileHead(path, static_cast<size_t>(limit) + 1, contents) &&
         contents.size() <= static_cast<size_t>(limit);
}

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

int RunWithWindowMode(const std::string& commandLine, int windowMode) {
  return ExecuteAndWait(commandLine, windowMode == 1);
}

int RunWithLimits(const std::string& commandLine, int windowMode, const TChildLimits& limits) {
  const int code = ExecuteWithLimits(commandLine, windowMode == 1, limits);
  // A fast child may pass the size between two looks and end by itself.
  if (code <= 0 && !limits.WatchedFile.empty() && FileSizeOf(limits.WatchedFile) > limits.MaxBytes)
    return kChildEnded;
  return code;
}

int RunSmallRequest(const std::string& commandLine, const std::string& file, int64_t cap) {
  TChildLimits limits;
  limits.Seconds = kSmallRequestSeconds;
  limits.WatchedFile = file;
  limits.MaxBytes = cap;
  return RunWithLimits(commandLine, 1, limits);
}

int RunDownload(const std::string& commandLine, const std::string& file, int64_t namedSize) {
  TChildLimits limits;
  limits.WatchedFile = file;
  limits.MaxBytes = namedSize > 0 ? namedSize : kDownloadCap;
  return RunWithLimits(commandLine, 1, limits);
}

std::string TempFile(const std::string& name) { return UpdaterTempFile(RootDir, name); }

void EraseIfThere(const std::string& path) {
  if (FileExists(path)) EraseFile(path);
}

// Wget's own waits are 900 s a read and 20 tries; here each try of a
// request gives up after 20 s without an answer, and there are two. A
// trickling server is stopped by the small requests' time limit.
std::string ServerRequest(const std::string& arguments) {
  return ToolCommand(RootDir + "wget\\wget.exe") + " -q -T 20 -t 2 " + arguments;
}

// A key file that the settings name replaces the built-in key; one that
// cannot be read, or holds no key, leaves none.
std::string ReadTrustedKey() {
  const std::string file = ReadSettingsFile(RootDir).UpdateKeyFile;
  std::string key = BuiltInUpdateKey;
  if (!file.empty() &&
      (!StaysUnderRoot(file) || !IsRegularFile(RootDir + file) ||
       !ReadCapped(RootDir + file, kKeyFileLimit, key)))
    key.clear();
  return IsP256PublicKey(key) ? key : "";
}

bool StaysUnderRoot(const std::string& relative) {
  if (relative.empty() || relative.find(':') != std::string::npos ||
      relative[0] == '\\' || relative[0] == '/')
    return false;
  int depth = 0;
  size_t from = 0;
  while (from <= relative.size()) {
    size_t to = relative.find_first_of("\\/", from);
    if (to == std::string::npos) to = relative.size();
    const std::string part = relative.substr(from, to - from);
    if (part == "..") --depth;
    else if (!part.empty() && part != ".") ++depth;
    if (depth < 0) return false;
    from = to + 1;
  }
  return true;
}

// Only the first line counts, as it stands.
std::string ReadStatusLine() {
  std::string head;
  if (!ReadFileHead(TempFile("status.dat"), kStatusLineLimit, head)) RaiseError("File not found");
  EraseIfThere(TempFile("status.dat"));
  return head.substr(0, head.find_first_of("\r\n"));
}

std::string VersionFileProblem(const std::string& key) {
  const std::string signature = TempFile("ver.ini.sig");
  EraseIfThere(signature);
  std::string text, bytes;
  const bool fetched =
      RunSmallRequest(ServerRequest("-P temp\\ " + UpdateServerBase + "/ver.ini.sig"), signature,
                      kSignatureCap) <= 0 &&
      ReadCapped(signature, kSignatureCap, bytes);
  EraseIfThere(signature);
  if (!fetched) return " > Error: the update server's version file has no signature.";
  if (!ReadCapped(TempFile("ver.ini"), kVersionFileCap, text) ||
      !VerifyP256Signature(text, bytes, key))
    return " > Error: the update server's version file is not signed with the trusted key.";
  return "";
}

bool MatchesDigest(const std::string& path, const std::string& digest) {
  std::string actual;
  return !digest.empty() && FileSha256(path, actual) && actual == Lowercase(digest);
}

}  // namespace updater
