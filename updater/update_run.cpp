#include "updater/update_run.h"

#include <algorithm>
#include <cctype>

#include "main/addresses.h"
#include "main/system.h"
#include "platform/console.h"
#include "platform/crypto.h"
#include "platform/filesystem.h"
#include "platform/inifile.h"
#include "platform/process.h"
#include "platform/runerror.h"
#include "updater/updater.h"

namespace updater {

namespace {

// What the run reads from the installation, the server and the user.
std::string StatusText;
std::string DbDir;
std::string ProgramPackage;
std::string CurrentVersion;
std::string NewVersion;
std::string DbVersion;
std::string NewDbVersion;
std::string Answer;
int32_t CurrentAver = 0;
int32_t DbAver = 0;
int32_t NewAver = 0;
int32_t NewDbAver = 0;
// The package's SHA-256 digest as the server version file names it.
std::string NewProgramDigest;

// As Vantorel's RunAndWait, but window mode 1 asks for the child's window
// to be shown (SW_SHOW).
int RunWithWindowMode(const std::string& commandLine, int windowMode) {
  return ExecuteAndWait(commandLine, windowMode == 1);
}

std::string Wget() { return ToolCommand(RootDir + "wget\\wget.exe"); }

std::string TempFile(const std::string& name) { return RootDir + "updater\\temp\\" + name; }

void EraseIfThere(const std::string& path) {
  if (FileExists(path)) EraseFile(path);
}

// Only the first line counts, as it stands.
void ReadStatus() {
  std::string contents;
  if (!ReadWholeFile(TempFile("status.dat"), contents)) RaiseError("File not found");
  StatusText = contents.substr(0, contents.find_first_of("\r\n"));
  EraseIfThere(TempFile("status.dat"));
}

void ReadServerVersions() {
  {
    TIniFile ini(TempFile("ver.ini"));
    NewAver = ini.ReadInteger("version", "aver", 1);
    NewVersion = ini.ReadString("version", "version", "1.0");
    NewDbAver = ini.ReadInteger("db", "aver", 1);
    NewDbVersion = ini.ReadString("db", "version", "1.0");
    NewProgramDigest = ini.ReadString("version", "prgsha256", "");
  }
  EraseFile(TempFile("ver.ini"));
}

void UpdateCatalogue() {
  Write(" > Downloading new database: version " + NewDbVersion + " ...");
  if (RunWithWindowMode(Wget() + " -q -P temp\\ " + UpdateServerBase + "/down/db.zip", 1) > 0) {
    WriteLn(" [ Error ]");
    return;
  }
  WriteLn(" [ OK ]");
  WriteLn(" > Unpacking ... ");
  // 7-Zip's result is not looked at: what it unpacked stays unpacked.
  RunWithWindowMode(
      ToolCommand(RootDir + "7z\\7za.exe") + " x -bd -o..\\" + DbDir + "\\ -y temp\\db.zip", 1);
  EraseFile(TempFile("db.zip"));
  NothingUpdated = false;
  WriteLn();
}

void WarnPortableEdition() {
  WriteLn(" * New program version found");
  WriteLn(" * You seem to run the Vantorel edition of a portable-applications platform.");
  WriteLn("   Please download the update for that edition from the platform's forum");
  WriteLn("   or from " + WithoutScheme(HomePageUrl));
  WriteLn(" * More at " + WithoutScheme(PortableUpdatePageUrl));
  Write(" * Do you want to continue anyway ? (y/n)");
  Answer = ReadLn();
  WriteLn();
  if (Answer == "n" || Answer == "N") ProceedProgramUpdate = false;
}

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The package is started with administrator rights: only the file whose
// digest the server named is.
bool PackageMatchesDigest(const std::string& package) {
  std::string digest;
  return !NewProgramDigest.empty() && FileSha256(package, digest) &&
         digest == Lowercase(NewProgramDigest);
}

// True when the package was started and the updater is to end at once.
bool UpdateProgram() {
  Write(" > Downloading new program: version " + NewVersion + " ...");
  const std::string package = RootDir + "updater/temp/prg.exe";
  // Wget would save a second copy under another name.
  EraseIfThere(package);
  ProgramPackage = UpdateServerBase + "/down/prg.exe";
  if (RunWithWindowMode(Wget() + " -q -P temp\\ " + ProgramPackage, 1) > 0 ||
      !PackageMatchesDigest(package)) {
    WriteLn(" [ Error ]");
    return false;
  }
  WriteLn(" [ OK ]");
  Write(" > Starting update ... ");
  ProgramPackage = package;
  if (ShellRun(ProgramPackage, "", RootDir) > 32) {
    WriteLn("[ OK ]");
    return true;
  }
  WriteLn("[ ERROR ]");
  NothingUpdated = false;
  WriteLn();
  return false;
}

// Wget has failed: the line stays open, and the run ends after Enter.
void EndAfterError() {
  Write(" [ Error ]");
  ReadLn();
}

// The exchange with the server up to its version file; true when the run
// goes on to the updates, false when it has ended or handed back.
bool CheckServer() {
  WriteLn("Read what's new in Vantorel:");
  WriteLn(UpdateServerBase + "/news/");
  WriteLn();
  Write(" Checking for updates .");
  EraseIfThere(RootDir + "needupdate");
  if (!DirectoryExists(RootDir + "updater\\temp")) CreateDir(RootDir + "updater\\temp");
  Write("..");
  ReadInstallation();
  if (RunWithWindowMode(StatusRequestLine(), 1) > 0) {
    EraseIfThere(TempFile("status.dat"));
    EndAfterError();
    return false;
  }
  Write("..");
  ReadStatus();
  if (StatusText != "OK") {
    WriteLn(" [ Error ]");
    WriteLn(StatusText == "Err1" ? " > Update server is not responding, try later."
                                 : " > Update server is not responding!");
    HandBack();
    return false;
  }
  if (RunWithWindowMode(Wget() + " -q -P temp\\ " + UpdateServerBase + "/ver.ini", 1) > 0) {
    EndAfterError();
    return false;
  }
  WriteLn(" [ OK ]");
  WriteLn();
  if (!FileExists(TempFile("ver.ini"))) {
    WriteLn(" > Error: Missing files on update server!");
    HandBack();
    return false;
  }
  ReadServerVersions();
  return true;
}

}  // namespace

void ReadInstallation() {
  {
    TIniFile ini(RootDir + "ver.ini");
    CurrentVersion = ini.ReadString("version", "version", "unknown");
    CurrentAver = ini.ReadInteger("version", "aver", 1);
  }
  {
    TIniFile ini(RootDir + "options.ini");
    DbDir = ini.ReadString("paths", "db", "db");
    PortableEdition = ini.ReadBool("options", "portable", false);
  }
  TIniFile ini(RootDir + DbDir + "\\db.ini");
  DbVersion = ini.ReadString("version", "version", "unknown");
  DbAver = ini.ReadInteger("version", "aver", 1);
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
  return Wget() + " -q -O temp\\status.dat " + UpdateServerBase +
         "/status.php?p=vantorel&v=" + QueryValue(CurrentVersion) +
         "&av=" + std::to_string(CurrentAver) + "&dbv=" + QueryValue(DbVersion) +
         "&dbav=" + std::to_string(DbAver);
}

void ReadUpdateServer() {
  TIniFile ini(RootDir + "options.ini");
  const std::string server = ini.ReadString("update", "server", "");
  if (!server.empty()) UpdateServerBase = server;
}

void UpdateRun() {
  ReadUpdateServer();
  if (!CheckServer()) return;
  if (NewDbAver > DbAver) UpdateCatalogue();
  if (NewAver > CurrentAver) {
    if (PortableEdition) WarnPortableEdition();
    if (ProceedProgramUpdate && UpdateProgram()) return;
  }
  if (NothingUpdated) WriteLn(" > No updates found!");
  HandBack();
}

}  // namespace updater
