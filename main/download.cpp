#include "main/download.h"

#include "common/paths.h"
#include "common/quoting.h"
#include "common/tool_run.h"
#include "main/menu.h"
#include "main/safe_names.h"
#include "main/screens.h"
#include "main/settings.h"
#include "platform/console.h"
#include "platform/filesystem.h"

namespace {

TDownloadResult RefuseLink(const std::string& line) {
  WriteLn(line);
  WriteLn();
  WriteLn(" Press < ENTER >");
  WaitForEnter();
  return TDownloadResult::Failed;
}

std::string DownloadedFile(const std::string& filename) {
  return InFolder(ImagesTempDir(), filename);
}

// Runs the md5 tool on the image where Wget left it; on a failed check asks
// what to do with it.
TDownloadResult CheckImage(const std::string& md5, const std::string& filename) {
  WriteLn();
  Write("Checking file ...");
  Write(".");
  const int code = RunAndWait(Md5Command(md5, filename));
  Write(".");
  if (code == 0) {
    WriteLn(" [ OK ]");
    return TDownloadResult::Ready;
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
      return TDownloadResult::Ready;
    case 2:
      EraseFile(DownloadedFile(filename));
      return TDownloadResult::Failed;
    default:
      // Nothing offered 0: the image stays unchecked in the download folder,
      // where the next download of it resumes and checks it again.
      return TDownloadResult::Left;
  }
}

// As the tools' command lines name it, relative to the root.
std::string ImagesTempFolder() { return InFolder(ImagesDir, TempFolderName); }

}  // namespace

void ShowDownloadError() {
  WriteLn();
  WriteLn(" Error in downloading image");
  Write(" Press <Enter> to continue");
  WaitForEnter();
}

std::string ImagesTempDir() { return RootDir + ImagesTempFolder(); }

std::string WgetCommand(const std::string& address, bool resume) {
  return ToolCommand(RootDir + WgetProgram) + (resume ? " -c" : "") + " -P " +
         QuotedArgument(ImagesTempFolder() + "\\") + " " + address;
}

std::string Md5Command(const std::string& md5, const std::string& filename) {
  return ToolCommand(RootDir + ProgramFile(Md5Program)) + " -c" + md5 + " " +
         QuotedArgument(InFolder(ImagesTempFolder(), filename));
}

TDownloadResult DownloadImage(const std::string& name, const std::string& version,
                              const std::string& download, const std::string& filename,
                              const std::string& md5) {
  ClearScreen();
  ShowOsBanner(name, version);
  WriteLn(" Do not close this window!");
  WriteLn(" Press CTRL + C to stop downloading image");
  WriteLn();
  WriteLn(" Downloading " + name + " " + version);
  WriteLn();
  if (!AcceptImageFileName(filename)) return TDownloadResult::Failed;
  if (download.empty() || download == "ERROR")
    return RefuseLink(" * ERROR missing download link ");
  if (!IsSingleArgumentAddress(download))
    return RefuseLink(" * ERROR bad download link: " + download);
  if (!DirectoryExists(ImagesTempDir())) CreateDir(ImagesTempDir());
  const std::string downloaded = DownloadedFile(filename);
  // A download Wget reports as failed is not used; what it saved stays for
  // the next download to resume.
  if (RunAndWait(WgetCommand(download, FileExists(downloaded))) != 0)
    return TDownloadResult::Failed;
  const std::string image = RootDir + ImagesDir + "\\" + filename;
  if (!FileExists(downloaded) || FileExists(image)) return TDownloadResult::Failed;
  if (!md5.empty() && !DisableMd5Check) {
    const TDownloadResult checked = CheckImage(md5, filename);
    if (checked != TDownloadResult::Ready) return checked;
  }
  return MoveFileTo(downloaded, image) ? TDownloadResult::Ready : TDownloadResult::Failed;
}
