#pragma once
// Path pieces as both programs take them apart, and the files and folders
// of the installation root, each named here once. Both programs build their
// paths from these names with their own RootDir in front.

#include <string>

// Directly under the root.
constexpr char SettingsFileName[] = "options.ini";
constexpr char InstalledVersionFile[] = "ver.ini";
constexpr char UpdateMarker[] = "needupdate";
constexpr char CleanMarker[] = "needclean";
constexpr char UpdaterFolder[] = "updater";
// The program, and the portable edition's name for it.
constexpr char MainProgramName[] = "vantorel.exe";
constexpr char PortableProgramName[] = "tresvale.exe";
// Both programs' temporary folders: "temp" under the root (RootTempDir)
// and under the updater's folder (UpdaterTempDir).
constexpr char TempFolderName[] = "temp";
// In the updater's folder.
constexpr char UpdaterProgramName[] = "updater.exe";
constexpr char QemuVersionFileName[] = "3ver.ini";
// In the catalogue folder; a category's file is its name with this ending.
constexpr char CatalogueIndexName[] = "db.ini";
constexpr char CategoryFileEnding[] = ".ini";
// The category of the user's own entries, and so the stem of its file.
constexpr char OwnCategoryName[] = "Own";
// What an update's move into the catalogue folder leaves there while it
// runs: each old file set aside beside itself with this ending, and the
// list of the move's steps.
constexpr char SetAsideEnding[] = ".old~";
constexpr char CatalogueJournalName[] = "update.undo~";
// The virtual disks' folder in the images folder, and the global disk in it.
constexpr char HddFolderName[] = "hdd";
constexpr char GlobalDiskName[] = "hdb.img";
// The new-program package, in the updater's temporary folder.
constexpr char ProgramPackageName[] = "prg.exe";
// The update run's other files there: the server's version file (named as
// the installed one) and its signature, the status reply, the catalogue
// archive, its listing and the folder it is unpacked into.
constexpr const char* ServerVersionFileName = InstalledVersionFile;
constexpr char SignatureEnding[] = ".sig";
constexpr char StatusFileName[] = "status.dat";
constexpr char CatalogueArchiveName[] = "db.zip";
constexpr char ArchiveListingName[] = "db.lst";
constexpr char UnpackFolderName[] = "newdb";
// An updater of older releases, in the updater's folder.
constexpr char OldUpdaterName[] = "upt.exe";

// The tools' folders under the root, and their programs. A command line
// names a program without ".exe" where it always has (CreateProcess adds
// it); a check for the file names it whole.
constexpr char Qemu1Folder[] = "qemu1";
constexpr char Qemu2Folder[] = "qemu2";
constexpr char QemuProgramName[] = "qemu";
constexpr char QemuImgProgramName[] = "qemu-img";
constexpr char QemuErrorFileName[] = "stderr.txt";
constexpr char KqemuFolder[] = "kqemu";
constexpr char KqemuLoaderName[] = "USB-Kqemu.exe";
constexpr char KqemuUnloaderName[] = "USB-Kqemu-Halt.exe";
constexpr char WgetProgram[] = "wget\\wget";
constexpr char Md5Program[] = "md5sum\\md5";
constexpr char SevenZipProgram[] = "7z\\7za";
constexpr char ProgramEnding[] = ".exe";

// A file in a folder under the root, relative to the root.
std::string InFolder(const std::string& folder, const std::string& name);
// A tool's program with its ending, as the file is named.
std::string ProgramFile(const std::string& program);

// The folder of a path, with its trailing separator ("" when it has none).
std::string ExtractFilePath(const std::string& path);

std::string SettingsFilePath(const std::string& root);
std::string QemuVersionFilePath(const std::string& root);
// The updater's folder, with its trailing separator, and its program.
std::string UpdaterFolderPath(const std::string& root);
std::string UpdaterProgramPath(const std::string& root);
std::string RootTempDir(const std::string& root);
std::string UpdaterTempDir(const std::string& root);
// A file in the updater's temporary folder.
std::string UpdaterTempFile(const std::string& root, const std::string& name);
// The package's path has always been written with forward slashes.
std::string ProgramPackageFile(const std::string& root);
std::string CatalogueIndexPath(const std::string& root, const std::string& dbDir);
// The file of the category of that name.
std::string CategoryFilePath(const std::string& root, const std::string& dbDir,
                             const std::string& name);
