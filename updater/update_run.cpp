#include "updater/update_run.h"

#include "main/addresses.h"
#include "main/paths.h"
#include "main/settings_file.h"
#include "main/system.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/inifile.h"
#include "updater/catalogue_unpack.h"
#include "updater/server.h"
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
// The SHA-256 digests that the signed server version file names for the
// program package and the catalogue archive.
std::string NewProgramDigest;
std::string NewDbDigest;
// The sizes it names for them; 0 where it names none.
int32_t NewProgramSize = 0;
int32_t NewDbSize = 0;
// The key the server's version file must be signed with; empty: none.
std::string TrustedKey;

// Read only once its signature holds.
void ReadServerVersions() {
  {
    TIniFile ini(TempFile("ver.ini"));
    NewAver = ini.ReadInteger("version", "aver", 1);
    NewVersion = ini.ReadString("version", "version", "1.0");
    NewDbAver = ini.ReadInteger("db", "aver", 1);
    NewDbVersion = ini.ReadString("db", "version", "1.0");
    NewProgramDigest = ini.ReadString("version", "prgsha256", "");
    NewDbDigest = ini.ReadString("db", "dbsha256", "");
    NewProgramSize = ini.ReadInteger("version", "prgsize", 0);
    NewDbSize = ini.ReadInteger("db", "dbsize", 0);
  }
  EraseFile(TempFile("ver.ini"));
}

void UpdateCatalogue() {
  Write(" > Downloading new database: version " + NewDbVersion + " ...");
  RemoveCatalogueLeftovers();
  if (RunDownload(ServerRequest("-P temp\\ " + UpdateServerBase + "/down/db.zip"),
                  TempFile("db.zip"), NewDbSize) > 0) {
    WriteLn(" [ Error ]");
    return;
  }
  if (!MatchesDigest(TempFile("db.zip"), NewDbDigest)) {
    WriteLn(" [ Error ]");
    WriteLn(" > Error: the catalogue archive does not match the signed version file.");
    return;
  }
  WriteLn(" [ OK ]");
  WriteLn(" > Unpacking ... ");
  if (UnpackCatalogue(RootDir + DbDir)) EraseFile(TempFile("db.zip"));
  // An update was found, even where it could not be taken.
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

// True when the package was started and the updater is to end at once.
// It is started with administrator rights: only the file whose digest the
// signed version file names is.
bool UpdateProgram() {
  Write(" > Downloading new program: version " + NewVersion + " ...");
  const std::string package = ProgramPackageFile(RootDir);
  // Wget would save a second copy under another name.
  EraseIfThere(package);
  ProgramPackage = UpdateServerBase + "/down/prg.exe";
  if (RunDownload(ServerRequest("-P temp\\ " + ProgramPackage), package, NewProgramSize) > 0) {
    WriteLn(" [ Error ]");
    return false;
  }
  if (!MatchesDigest(package, NewProgramDigest)) {
    WriteLn(" [ Error ]");
    WriteLn(" > Error: the program package does not match the signed version file.");
    return false;
  }
  WriteLn(" [ OK ]");
  Write(" > Starting update ... ");
  ProgramPackage = package;
  if (ShellRun(ProgramPackage, "", RootDir) > kShellErrorMax) {
    WriteLn("[ OK ]");
    return true;
  }
  WriteLn("[ ERROR ]");
  NothingUpdated = false;
  WriteLn();
  return false;
}

// A request has failed: the checking line ends, with the reason when there
// is one, and the run ends after Enter.
void EndAfterError(const std::string& reason = "") {
  Write(" [ Error ]");
  if (!reason.empty()) {
    WriteLn();
    WriteLn(reason);
  }
  ReadLn();
}

// True when the server's version file was fetched and holds, or was not
// there to check; false when the run has ended.
bool FetchVersionFile() {
  EraseIfThere(TempFile("ver.ini"));
  if (RunSmallRequest(ServerRequest("-P temp\\ " + UpdateServerBase + "/ver.ini"),
                      TempFile("ver.ini"), kVersionFileCap) > 0) {
    EndAfterError();
    return false;
  }
  if (!FileExists(TempFile("ver.ini"))) return true;
  const std::string problem = VersionFileProblem(TrustedKey);
  if (problem.empty()) return true;
  EraseIfThere(TempFile("ver.ini"));
  EndAfterError(problem);
  return false;
}

// The exchange with the server up to its version file; true when the run
// goes on to the updates, false when it has ended or handed back.
bool CheckServer() {
  WriteLn("Read what's new in Vantorel:");
  WriteLn(UpdateServerBase + "/news/");
  WriteLn();
  Write(" Checking for updates .");
  EraseIfThere(RootDir + UpdateMarker);
  if (!DirectoryExists(UpdaterTempDir(RootDir))) CreateDir(UpdaterTempDir(RootDir));
  Write("..");
  ReadInstallation();
  if (RunSmallRequest(StatusRequestLine(), TempFile("status.dat"), kStatusFileCap) > 0) {
    EraseIfThere(TempFile("status.dat"));
    EndAfterError();
    return false;
  }
  Write("..");
  StatusText = ReadStatusLine();
  if (StatusText != "OK") {
    WriteLn(" [ Error ]");
    WriteLn(StatusText == "Err1" ? " > Update server is not responding, try later."
                                 : " > Update server is not responding!");
    HandBack();
    return false;
  }
  if (TrustedKey.empty()) {
    WriteLn(" [ Error ]");
    WriteLn(" > No update key is set, so no update is taken from the update server.");
    HandBack();
    return false;
  }
  if (!FetchVersionFile()) return false;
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
    TIniFile ini(RootDir + InstalledVersionFile);
    CurrentVersion = ini.ReadString("version", "version", "unknown");
    CurrentAver = ini.ReadInteger("version", "aver", 1);
  }
  {
    const TSettingsFile settings = ReadSettingsFile(RootDir);
    DbDir = settings.Db;
    PortableEdition = settings.Portable;
  }
  TIniFile ini(CatalogueIndexPath(RootDir, DbDir));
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
  return ServerRequest("-O temp\\status.dat " + UpdateServerBase +
                       "/status.php?p=vantorel&v=" + QueryValue(CurrentVersion) +
                       "&av=" + std::to_string(CurrentAver) + "&dbv=" + QueryValue(DbVersion) +
                       "&dbav=" + std::to_string(DbAver));
}

void ReadUpdateServer() {
  const std::string server = ReadSettingsFile(RootDir).UpdateServer;
  if (!server.empty()) UpdateServerBase = server;
}

// Before anything else, a move into the catalogue that was stopped is
// undone, so the run starts from the old catalogue.
void RestoreCatalogue() {
  const std::string line = RestoreStoppedMove(RootDir + ReadSettingsFile(RootDir).Db);
  if (!line.empty()) WriteLn(line);
}

void UpdateRun() {
  RestoreCatalogue();
  ReadUpdateServer();
  TrustedKey = ReadTrustedKey();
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
