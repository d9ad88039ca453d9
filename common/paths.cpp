/*
 * Builds installation paths by gluing the header's fixed names onto a root, which must already end
 * in its separator, since nothing here adds one. Most joins put a backslash between parts; the
 * program package's path uses forward slashes. No path is checked, shortened or normalized.
 */
#include "common/paths.h"

#include "platform/text_chars.h"

std::string ExtractFilePath(const std::string& path) {
  // The last of "\", "/" or ":" ends the folder, so "C:\V\a.ini" gives "C:\V\", "C:a.ini" gives
  // "C:", and a bare name gives "".
  size_t p = FindLastCharOf(path, "\\/:");
  return p == std::string::npos ? "" : path.substr(0, p + 1);
}

std::string SettingsFilePath(const std::string& root) { return root + SettingsFileName; }

std::string QemuVersionFilePath(const std::string& root) {
  return UpdaterFolderPath(root) + QemuVersionFileName;
}

std::string UpdaterFolderPath(const std::string& root) { return root + UpdaterFolder + "\\"; }

std::string UpdaterProgramPath(const std::string& root) {
  return UpdaterFolderPath(root) + UpdaterProgramName;
}

std::string RootTempDir(const std::string& root) { return root + TempFolderName; }

std::string UpdaterTempDir(const std::string& root) {
  return UpdaterFolderPath(root) + TempFolderName;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder + "\\" + name;
}

std::string ProgramFile(const std::string& program) { return program + ProgramEnding; }

std::string UpdaterTempFile(const std::string& root, const std::string& name) {
  return UpdaterTempDir(root) + "\\" + name;
}

std::string ProgramPackageFile(const std::string& root) {
  return root + UpdaterFolder + "/" + TempFolderName + "/" + ProgramPackageName;
}

std::string CatalogueIndexPath(const std::string& root, const std::string& dbDir) {
  return root + dbDir + "\\" + CatalogueIndexName;
}

std::string CategoryFilePath(const std::string& root, const std::string& dbDir,
                             const std::string& name) {
  return root + dbDir + "\\" + name + CategoryFileEnding;
}
