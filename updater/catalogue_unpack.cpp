#include "updater/catalogue_unpack.h"

#include "main/system.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "updater/server.h"
#include "updater/updater.h"

namespace updater {

namespace {

// As 7-Zip is given it, relative to the updater's folder.
const char* const kUnpackFolder = "temp\\newdb\\";

std::string UnpackFolder() { return TempFile("newdb"); }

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

}  // namespace

void RemoveCatalogueLeftovers() {
  EraseIfThere(TempFile("db.zip"));
  if (DirectoryExists(UnpackFolder())) DeleteTree(UnpackFolder(), true);
}

bool UnpackCatalogue(const std::string& catalogueFolder) {
  if (!CreateDir(UnpackFolder()) ||
      RunWithWindowMode(ToolCommand(RootDir + "7z\\7za.exe") + " x -bd -o" + kUnpackFolder +
                            " -y temp\\db.zip",
                        1) > 0) {
    WriteLn(" > Error: the catalogue archive could not be unpacked; the catalogue is unchanged.");
    return false;
  }
  if (!MoveCatalogueFiles(UnpackFolder(), catalogueFolder)) {
    WriteLn(" > Error: the new catalogue files could not all be put in place.");
    return false;
  }
  return true;
}

// Until the index moves, the catalogue keeps its old revision, and the
// next run fetches the archive again.
bool MoveCatalogueFiles(const std::string& from, const std::string& to) {
  if (!MoveFolderFiles(from, to, "db.ini")) return false;
  return !FileExists(from + "\\db.ini") || MoveFileOver(from + "\\db.ini", to + "\\db.ini");
}

}  // namespace updater
