#include "updater/key_trust.h"

#include <cstdint>

#include "common/paths.h"
#include "common/settings_file.h"
#include "platform/crypto.h"
#include "platform/filesystem.h"
#include "platform/text_chars.h"
#include "updater/server_request.h"
#include "updater/temp_files.h"
#include "updater/updater.h"

namespace updater {

namespace {

// A public key in PEM takes a few hundred bytes.
constexpr size_t kKeyFileLimit = 16 * 1024;
constexpr int64_t kSignatureCap = 1024;

// The file whole, when it holds no more than limit bytes.
bool ReadCapped(const std::string& path, int64_t limit, std::string& contents) {
  return ReadFileHead(path, static_cast<size_t>(limit) + 1, contents) &&
         contents.size() <= static_cast<size_t>(limit);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Where the path leads once its links are followed is under the root too: a
// link may name any file of the host.
bool LeadsUnderRoot(const std::string& relative) {
  const std::string root = ResolvedPath(RootDir);
  const std::string path = ResolvedPath(RootDir + relative);
  return !root.empty() && path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
         (IsSeparator(root.back()) || IsSeparator(path[root.size()]));
}

// Why the named key file counts as no key; "" when key holds the key it
// names.
std::string KeyFileProblem(const std::string& file, std::string& key) {
  if (!StaysUnderRoot(file)) return "is no path under the root";
  const std::string path = RootDir + file;
  const TPathKind kind = PathKindOf(path);
  if (kind == TPathKind::Missing) return "is not there";
  if (kind != TPathKind::File) return "is no regular file";
  if (!LeadsUnderRoot(file)) return "leads out of the root through a link";
  if (!ReadFileHead(path, kKeyFileLimit + 1, key)) return "cannot be read";
  if (key.size() > kKeyFileLimit) return "is larger than 16 KB";
  return IsP256PublicKey(key) ? "" : "holds no P-256 public key";
}

}  // namespace

// A key file that the settings name replaces the built-in key; one that
// cannot be read, or holds no key, leaves none.
std::string ReadTrustedKey(std::string& refusal) {
  const std::string file = ReadSettingsFile(RootDir).UpdateKeyFile;
  std::string key = BuiltInUpdateKey;
  const std::string problem = file.empty() ? "" : KeyFileProblem(file, key);
  refusal = problem.empty() ? ""
                            : " > Error: the update key file " + file + " " + problem +
                                  "; no update is taken.";
  return problem.empty() && IsP256PublicKey(key) ? key : "";
}

bool StaysUnderRoot(const std::string& relative) {
  if (relative.empty() || relative.find(':') != std::string::npos ||
      relative[0] == '\\' || relative[0] == '/')
    return false;
  int depth = 0;
  size_t from = 0;
  while (from <= relative.size()) {
    size_t to = FindCharOf(relative, "\\/", from);
    if (to == std::string::npos) to = relative.size();
    const std::string part = relative.substr(from, to - from);
    if (part == "..") --depth;
    else if (!part.empty() && part != ".") ++depth;
    if (depth < 0) return false;
    from = to + 1;
  }
  return true;
}

std::string VersionFileProblem(const std::string& key) {
  const std::string signatureName = std::string(ServerVersionFileName) + SignatureEnding;
  const std::string signature = TempFile(signatureName);
  EraseIfThere(signature);
  std::string text, bytes;
  const bool fetched =
      RunSmallRequest(DownloadRequest("/" + signatureName), signature, kSignatureCap) == 0 &&
      ReadCapped(signature, kSignatureCap, bytes);
  EraseIfThere(signature);
  if (!fetched) return " > Error: the update server's version file has no signature.";
  if (!ReadCapped(TempFile(ServerVersionFileName), kVersionFileCap, text) ||
      !VerifyP256Signature(text, bytes, key))
    return " > Error: the update server's version file is not signed with the trusted key.";
  return "";
}

}  // namespace updater
