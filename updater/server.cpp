#include "updater/server.h"

#include <algorithm>
#include <cctype>

#include "main/addresses.h"
#include "main/system.h"
#include "platform/crypto.h"
#include "platform/filesystem.h"
#include "platform/inifile.h"
#include "platform/process.h"
#include "platform/runerror.h"
#include "updater/updater.h"

namespace updater {

namespace {

// Longer than any reply the updater acts on ("OK", "Err1").
constexpr size_t kStatusLineLimit = 256;

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

int RunWithWindowMode(const std::string& commandLine, int windowMode) {
  return ExecuteAndWait(commandLine, windowMode == 1);
}

std::string TempFile(const std::string& name) { return RootDir + "updater\\temp\\" + name; }

void EraseIfThere(const std::string& path) {
  if (FileExists(path)) EraseFile(path);
}

// Wget's own waits are 900 s a read and 20 tries; here each try of a
// request gives up after 20 s without an answer, and there are two.
std::string ServerRequest(const std::string& arguments) {
  return ToolCommand(RootDir + "wget\\wget.exe") + " -q -T 20 -t 2 " + arguments;
}

// A key file that the settings name replaces the built-in key; one that
// cannot be read, or holds no key, leaves none.
std::string ReadTrustedKey() {
  TIniFile ini(RootDir + "options.ini");
  const std::string file = ini.ReadString("update", "key", "");
  std::string key = BuiltInUpdateKey;
  if (!file.empty() && !ReadWholeFile(RootDir + file, key)) key.clear();
  return IsP256PublicKey(key) ? key : "";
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
  const bool fetched = RunWithWindowMode(ServerRequest("-P temp\\ " + UpdateServerBase +
                                                       "/ver.ini.sig"),
                                         1) <= 0 &&
                       ReadWholeFile(signature, bytes);
  EraseIfThere(signature);
  if (!fetched) return " > Error: the update server's version file has no signature.";
  if (!ReadWholeFile(TempFile("ver.ini"), text) || !VerifyP256Signature(text, bytes, key))
    return " > Error: the update server's version file is not signed with the trusted key.";
  return "";
}

bool MatchesDigest(const std::string& path, const std::string& digest) {
  std::string actual;
  return !digest.empty() && FileSha256(path, actual) && actual == Lowercase(digest);
}

}  // namespace updater
