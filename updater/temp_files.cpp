#include "updater/temp_files.h"

#include "common/paths.h"
#include "platform/filesystem.h"
#include "updater/updater.h"

namespace updater {

std::string TempFile(const std::string& name) { return UpdaterTempFile(RootDir, name); }

std::string ToolTempFile(const std::string& name) {
  return InFolder(TempFolderName, name);
}

void EraseIfThere(const std::string& path) {
  // A link goes as a link, dangling or not: Wget writes through one.
  TDirEntry entry;
  if (EntryAt(path, entry) && !entry.IsFolder) EraseFile(path);
}

}  // namespace updater
