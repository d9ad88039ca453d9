// The catalogue update: the archive is checked against the signed digest,
// unpacked into a folder of its own, and only then moved into the
// catalogue folder, so a kill or a failed unpack leaves the old catalogue
// whole.

#include "main/addresses.h"
#include "main/system.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "updater/updater.h"

namespace updater {

namespace {

// Relative to the updater's folder for 7-Zip, as the archive is.
const char* const kUnpackFolder = "temp\\newdb\\";

std::string UnpackFolder() { return TempFile("newdb"); }

// Wget would save a second copy beside an old one, and 7-Zip would mix an
// old unpack with the new.
void RemoveLeftovers() {
  EraseIfThere(TempFile("db.zip"));
  if (DirectoryExists(UnpackFolder())) DeleteTree(UnpackFolder(), true);
}

bool MoveFolderFiles(const std::string& from, const std::string& to, const std::string& skip) {
  if (!DirectoryExists(to) && !CreateDir(to)) return false;
  for (const TDirEntry& e : ListFolder(from)) {
    if (e.Name == "." || e.Name == ".." || e.Name == skip) continue;
    const std::string source = from + "\\" + e.Name, target = to + "\\" + e.Name;
    const bool moved = e.IsFolder && !e.IsLink ? MoveFolderFiles(source, target, "")
                                               : MoveFileOver(source, target);
    if (!moved) return false;
  }
  return true;
}

bool UnpackCatalogue() {
  if (!CreateDir(UnpackFolder()) ||
      RunAndWait(ToolCommand(RootDir + "7z\\7za.exe") + " x -bd -o" + kUnpackFolder +
                     " -y temp\\db.zip",
                 1) > 0) {
    WriteLn(" > Error: the catalogue archive could not be unpacked; the catalogue is unchanged.");
    return false;
  }
  if (!MoveCatalogueFiles(UnpackFolder(), RootDir + DbDir)) {
    WriteLn(" > Error: the new catalogue files could not all be put in place.");
    return false;
  }
  return true;
}

}  // namespace

// Until the index moves, the catalogue keeps its old revision, and the
// next run fetches the archive again.
bool MoveCatalogueFiles(const std::string& from, const std::string& to) {
  if (!MoveFolderFiles(from, to, "db.ini")) return false;
  return !FileExists(from + "\\db.ini") || MoveFileOver(from + "\\db.ini", to + "\\db.ini");
}

void UpdateCatalogue() {
  Write(" > Downloading new database: version " + NewDbVersion + " ...");
  RemoveLeftovers();
  if (RunAndWait(ServerRequest("-P temp\\ " + UpdateServerBase + "/down/db.zip"), 1) > 0) {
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
  if (UnpackCatalogue()) {
    EraseFile(TempFile("db.zip"));
    NothingUpdated = false;
  }
  WriteLn();
}

}  // namespace updater
