#pragma once
// The three actions on one virtual disk file of the images folder's "hdd"
// folder: create it with qemu-img, prepare it with the partition manager
// of the catalogue index, delete it. A disk is named by its bare file name;
// its paths are relative to the working folder.

#include <string>

// True only when a new disk was created and went on to the partition manager.
bool CreateHdd(const std::string& disk);
void DeleteHdd(const std::string& disk);
void ManageHdd(const std::string& disk);

// A disk that a creation which never ended left set aside goes back where
// there is no disk; true when it did. Only a plain file or a link is put
// back, the kinds a creation sets aside; a link goes back as a link.
bool PutBackSetAsideHdd(const std::string& disk);
// The line that says so.
std::string PutBackLine(const std::string& disk);

// The questions' "1) Yes" and "2) No"; the answer, 0 to 2.
int ReadYesNo();

// ImagesDir + "\hdd\" + disk, as the file tests take it.
std::string HddFilePath(const std::string& disk);
// The same with doubled separators, as the command lines name it: one
// argument, however the folder and the disk are named.
std::string HddCommandPath(const std::string& disk);
// Sizes that draw the size prompt again: compared whole and case-sensitive.
bool IsRefusedHddSize(const std::string& size);
// A size that qemu-img reads as less than 1 MB (1,048,576 bytes): a number,
// with a fraction or not, in bytes or with one of its unit letters, or hex
// bytes, as the command line hands it over. Such a size is a typo for
// megabytes; any text that is no size is qemu-img's.
bool IsTooSmallHddSize(const std::string& size);
std::string QemuImgCommand(const std::string& disk, const std::string& size);
// What the partition manager's run adds to QEMU's command line: nothing for
// the global disk, which the run attaches by itself; the disk as QEMU's
// first hard disk for any other.
std::string ManagerDiskPiece(const std::string& disk);
