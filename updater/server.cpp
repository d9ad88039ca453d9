// What the updater asks of the update server and what it trusts of the
// answers.

#include <algorithm>
#include <cctype>

#include "main/addresses.h"
#include "main/system.h"
#include "platform/crypto.h"
#include "platform/filesystem.h"
#include "platform/inifile.h"
#include "platform/runerror.h"
#include "updater/updater.h"

namespace updater {

std::string TrustedKey;

namespace {

// Longer than any reply the updater acts on ("OK", "Err1").
constexpr size_t kStatusLineLimit = 256;

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::string TempFile(const std::string& name) { return RootDir + "updater\\temp\\" + name; }

void EraseIfThere(const std::string& path) {
  if (FileExists(path)) EraseFile(path);
}

// Wget's own waits are 900 s a read and 20 tries; here each try of a
// request gives up after 20 s without an answer, and there are two.
std::string ServerRequest(const std::string& arguments) {
  return ToolCommand(RootDir + "wget\\wget.exe") + " -q -T 20 -t 2 " + arguments;
}

// A version text comes from files the update server's archive can replace:
// a blank, tab or quote in it would hand Wget further arguments (an output
// file among them), so those are sent percent-encoded, as a URL carries them.
std::string QueryValue(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ') out += "%20";
    else if (c == '\t') out += "%09";
    else if (c == '"') out += "%22";
    else out += c;
  }
  return out;
}

std::string StatusRequestLine() {
  return ServerRequest("-O temp\\status.dat " + UpdateServerBase +
                       "/status.php?p=vantorel&v=" + QueryValue(CurrentVersion) +
                       "&av=" + std::to_string(CurrentAver) + "&dbv=" + QueryValue(DbVersion) +
                       "&dbav=" + std::to_string(DbAver));
}

void ReadUpdateServer() {
  TIniFile ini(RootDir + "options.ini");
  const std::string server = ini.ReadString("update", "server", "");
  if (!server.empty()) UpdateServerBase = server;
}

// A key file the settings name replaces the built-in key; one that cannot
// be read, or holds no key, leaves none.
void ReadTrustedKey() {
  TIniFile ini(RootDir + "options.ini");
  const std::string file = ini.ReadString("update", "key", "");
  std::string key = BuiltInUpdateKey;
  if (!file.empty() && !ReadWholeFile(RootDir + file, key)) key.clear();
  TrustedKey = IsP256PublicKey(key) ? key : "";
}

// Only the first line counts, as it stands.
void ReadStatus() {
  std::string head;
  if (!ReadFileHead(TempFile("status.dat"), kStatusLineLimit, head)) RaiseError("File not found");
  StatusText = head.substr(0, head.find_first_of("\r\n"));
  EraseIfThere(TempFile("status.dat"));
}

std::string VersionFileProblem() {
  const std::string signature = TempFile("ver.ini.sig");
  EraseIfThere(signature);
  std::string text, bytes;
  const bool fetched =
      RunAndWait(ServerRequest("-P temp\\ " + UpdateServerBase + "/ver.ini.sig"), 1) <= 0 &&
      ReadWholeFile(signature, bytes);
  EraseIfThere(signature);
  if (!fetched) return " > Error: the update server's version file has no signature.";
  if (!ReadWholeFile(TempFile("ver.ini"), text) || !VerifyP256Signature(text, bytes, TrustedKey))
    return " > Error: the update server's version file is not signed with the trusted key.";
  return "";
}

bool MatchesDigest(const std::string& path, const std::string& digest) {
  std::string actual;
  return !digest.empty() && FileSha256(path, actual) && actual == Lowercase(digest);
}

}  // namespace updater
