#include "main/download.h"

#include "main/menu.h"
#include "main/safe_names.h"
#include "main/screens.h"
#include "main/settings.h"
#include "main/system.h"
#include "platform/console.h"
#include "platform/filesystem.h"

namespace {

bool MissingLink() {
  WriteLn(" * ERROR missing download link ");
  WriteLn();
  WriteLn(" Press < ENTER >");
  WaitForEnter();
  return false;
}

// Runs the md5 tool; on a failed check asks what to do with the image.
bool CheckImage(const std::string& md5, const std::string& filename) {
  WriteLn();
  Write("Checking file ...");
  Write(".");
  const int code = RunAndWait(Md5Command(md5, filename), 1);
  Write(".");
  if (code == 0) {
    WriteLn(" [ OK ]");
    return true;
  }
  WriteLn(" [ ERROR ]");
  WriteLn();
  WriteLn("File check failed. What do you want to do?");
  WriteLn();
  TMenu menu;
  menu.Item("Continue anyway");
  menu.Item("Delete downloaded image");
  switch (menu.Choose()) {
    case 1:
      return true;
    case 2:
      EraseFile(RootDir + ImagesDir + "\\" + filename);
      return false;
    default:
      // Nothing offered 0: the image stays, but is not taken as checked.
      return false;
  }
}

}  // namespace

std::string ImagesTempDir() { return RootDir + ImagesDir + "\\temp"; }

std::string WgetCommand(const std::string& address, bool resume) {
  return ToolCommand(RootDir + "wget\\wget") + (resume ? " -c" : "") + " -P " + ImagesDir +
         "\\temp\\ " + address;
}

std::string Md5Command(const std::string& md5, const std::string& filename) {
  return ToolCommand(RootDir + "md5sum\\md5.exe") + " -c" + md5 + " " + ImagesDir + "\\" +
         filename;
}

bool DownloadImage(const std::string& name, const std::string& version,
                   const std::string& download, const std::string& filename,
                   const std::string& md5) {
  ClearScreen();
  ShowOsBanner(name, version);
  WriteLn(" Do not close this window!");
  WriteLn(" Press CTRL + C to stop downloading image");
  WriteLn();
  WriteLn(" Downloading " + name + " " + version);
  WriteLn();
  if (!AcceptImageFileName(filename)) return false;
  if (download.empty() || download == "ERROR" || !IsSingleArgumentAddress(download))
    return MissingLink();
  if (!DirectoryExists(ImagesTempDir())) CreateDir(ImagesTempDir());
  const bool resume = FileExists(ImagesTempDir() + "\\" + filename);
  RunAndWait(WgetCommand(download, resume), 1);
  if (!MoveFileTo(ImagesTempDir() + "\\" + filename, RootDir + ImagesDir + "\\" + filename))
    return false;
  if (md5.empty() || DisableMd5Check) return true;
  return CheckImage(md5, filename);
}
