#include "updater/update_run.h"

#include "common/addresses.h"
#include "common/catalogue_journal.h"
#include "common/folder_tree.h"
#include "common/kept_marker.h"
#include "common/paths.h"
#include "common/settings_file.h"
#include "common/shell_run.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/inifile.h"
#include "platform/runerror.h"
#include "platform/shell.h"
#include "updater/catalogue_unpack.h"
#include "updater/digest.h"
#include "updater/key_trust.h"
#include "updater/server_request.h"
#include "updater/temp_files.h"
#include "updater/updater.h"

namespace updater {

namespace {

// Read only once its signature holds.
void ReadServerVersions(TUpdateRun& run) {
  {
    TIniFile ini(TempFile(ServerVersionFileName));
    run.NewAver = ini.ReadInteger("version", "aver", 1);
    run.NewVersion = ini.ReadString("version", "version", "1.0");
    run.NewDbAver = ini.ReadInteger("db", "aver", 1);
    run.NewDbVersion = ini.ReadString("db", "version", "1.0");
    run.NewProgramDigest = ini.ReadString("version", "prgsha256", "");
    run.NewDbDigest = ini.ReadString("db", "dbsha256", "");
    run.NewProgramSize = ini.ReadInteger("version", "prgsize", 0);
    run.NewDbSize = ini.ReadInteger("db", "dbsize", 0);
  }
  EraseFile(TempFile(ServerVersionFileName));
}

void UpdateCatalogue(const TUpdateRun& run) {
  Write(" > Downloading new database: version " + run.NewDbVersion + " ...");
  RemoveCatalogueLeftovers();
  if (RunDownload(DownloadRequest(std::string("/down/") + CatalogueArchiveName),
                  TempFile(CatalogueArchiveName), run.NewDbSize) != 0) {
    WriteLn(" [ Error ]");
    return;
  }
  if (!MatchesDigest(TempFile(CatalogueArchiveName), run.NewDbDigest)) {
    WriteLn(" [ Error ]");
    WriteLn(" > Error: the catalogue archive does not match the signed version file.");
    NothingUpdated = false;
    return;
  }
  WriteLn(" [ OK ]");
  WriteLn(" > Unpacking ... ");
  const std::string kept = KeptJournalLine(RootDir, run.DbDir);
  if (!kept.empty()) WriteLn(kept);
  else if (UnpackCatalogue(RootDir + run.DbDir)) EraseFile(TempFile(CatalogueArchiveName));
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
  const std::string answer = ReadLn();
  WriteLn();
  if (answer == "n" || answer == "N") ProceedProgramUpdate = false;
}

// True when the package was started and the updater is to end at once.
// It is started with administrator rights: only the file whose digest the
// signed version file names is.
bool UpdateProgram(const TUpdateRun& run) {
  Write(" > Downloading new program: version " + run.NewVersion + " ...");
  const std::string package = ProgramPackageFile(RootDir);
  // Wget would save a second copy under another name.
  EraseIfThere(package);
  if (RunDownload(DownloadRequest(std::string("/down/") + ProgramPackageName), package,
                  run.NewProgramSize) != 0) {
    WriteLn(" [ Error ]");
    return false;
  }
  if (!MatchesDigest(package, run.NewProgramDigest)) {
    WriteLn(" [ Error ]");
    WriteLn(" > Error: the program package does not match the signed version file.");
    return false;
  }
  WriteLn(" [ OK ]");
  Write(" > Starting update ... ");
  if (ShellRun(package, "", RootDir) > kShellStartedAbove) {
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
bool FetchVersionFile(const std::string& trustedKey) {
  EraseIfThere(TempFile(ServerVersionFileName));
  if (RunSmallRequest(DownloadRequest(std::string("/") + ServerVersionFileName),
                      TempFile(ServerVersionFileName), kVersionFileCap) != 0) {
    EndAfterError();
    return false;
  }
  if (!FileExists(TempFile(ServerVersionFileName))) return true;
  const std::string problem = VersionFileProblem(trustedKey);
  if (problem.empty()) return true;
  EraseIfThere(TempFile(ServerVersionFileName));
  EndAfterError(problem);
  return false;
}

// The exchange with the server up to its version file; true when the run
// goes on to the updates, false when it has ended or handed back.
bool CheckServer(TUpdateRun& run) {
  WriteLn("Read what's new in Vantorel:");
  WriteLn(UpdateServerBase + "/news/");
  WriteLn();
  Write(" Checking for updates .");
  NoteKeptMarker(UpdateMarker,
                 FileExists(RootDir + UpdateMarker) && !EraseFile(RootDir + UpdateMarker));
  if (!DirectoryExists(UpdaterTempDir(RootDir))) CreateDir(UpdaterTempDir(RootDir));
  Write("..");
  ReadInstallation(run);
  EraseIfThere(TempFile(StatusFileName));
  if (RunSmallRequest(StatusRequestLine(run), TempFile(StatusFileName), kStatusFileCap) != 0) {
    EraseIfThere(TempFile(StatusFileName));
    EndAfterError();
    return false;
  }
  Write("..");
  const std::string status = ReadStatusLine();
  if (status != "OK") {
    WriteLn(" [ Error ]");
    WriteLn(status == "Err1" ? " > Update server is not responding, try later."
                             : " > Update server is not responding!");
    HandBack();
    return false;
  }
  if (run.TrustedKey.empty()) {
    WriteLn(" [ Error ]");
    WriteLn(run.KeyRefusal.empty()
                ? " > No update key is set, so no update is taken from the update server."
                : run.KeyRefusal);
    HandBack();
    return false;
  }
  if (!FetchVersionFile(run.TrustedKey)) return false;
  WriteLn(" [ OK ]");
  WriteLn();
  if (!FileExists(TempFile(ServerVersionFileName))) {
    WriteLn(" > Error: Missing files on update server!");
    HandBack();
    return false;
  }
  ReadServerVersions(run);
  return true;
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

}  // namespace

void ReadInstallation(TUpdateRun& run) {
  {
    TIniFile ini(RootDir + InstalledVersionFile);
    run.CurrentVersion = ini.ReadString("version", "version", "unknown");
    run.CurrentAver = ini.ReadInteger("version", "aver", 1);
  }
  {
    const TSettingsFile settings = ReadSettingsFile(RootDir);
    run.DbDir = settings.Db;
    PortableEdition = settings.Portable;
  }
  TIniFile ini(CatalogueIndexPath(RootDir, run.DbDir));
  run.DbVersion = ini.ReadString("version", "version", "unknown");
  run.DbAver = ini.ReadInteger("version", "aver", 1);
}

std::string StatusRequestLine(const TUpdateRun& run) {
  return ServerRequest("-O " + ToolTempFile(StatusFileName) + " " + UpdateServerBase +
                       "/status.php?p=vantorel&v=" + QueryValue(run.CurrentVersion) +
                       "&av=" + std::to_string(run.CurrentAver) +
                       "&dbv=" + QueryValue(run.DbVersion) + "&dbav=" + std::to_string(run.DbAver));
}

void ReadUpdateServer() {
  const std::string server = ReadSettingsFile(RootDir).UpdateServer;
  if (!server.empty()) UpdateServerBase = server;
}

void UpdateRun() {
  // Started directly, and not by Vantorel, whose start removes it: a link at
  // the temporary folder would take the run's files, and its deletions, out
  // of the root. The clean mode's deletion removes such a link itself.
  if (!RemoveFolderLink(UpdaterTempDir(RootDir)))
    RaiseError("Unable to remove the link " + UpdaterTempDir(RootDir));
  // Before anything else, so the run starts from the old catalogue.
  RestoreStoppedUpdate(RootDir);
  ReadUpdateServer();
  TUpdateRun run;
  run.TrustedKey = ReadTrustedKey(run.KeyRefusal);
  if (!CheckServer(run)) return;
  if (run.NewDbAver > run.DbAver) UpdateCatalogue(run);
  if (run.NewAver > run.CurrentAver) {
    if (PortableEdition) WarnPortableEdition();
    if (ProceedProgramUpdate && UpdateProgram(run)) return;
  }
  if (NothingUpdated) WriteLn(" > No updates found!");
  HandBack();
}

}  // namespace updater
