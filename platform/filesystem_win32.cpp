#include "platform/filesystem.h"

#include <windows.h>


std::string NativePath(const std::string& path) { return path; }

namespace {
DWORD AttributesOf(const std::string& path) {
  return ::GetFileAttributesA(path.c_str());
}
}  // namespace

bool FileExists(const std::string& path) {
  DWORD a = AttributesOf(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
  DWORD a = AttributesOf(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateDir(const std::string& path) {
  return ::CreateDirectoryA(path.c_str(), nullptr) != 0;
}

bool RemoveDir(const std::string& path) {
  return ::RemoveDirectoryA(path.c_str()) != 0;
}

bool EraseFile(const std::string& path) {
  return ::DeleteFileA(path.c_str()) != 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
  return ::MoveFileA(from.c_str(), to.c_str()) != 0;
}

bool MoveFileTo(const std::string& from, const std::string& to) {
  return ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_COPY_ALLOWED) != 0;
}

bool MoveFileOver(const std::string& from, const std::string& to) {
  // MoveFileEx refuses a read-only target; Wine's does not, so ask first.
  const DWORD attributes = ::GetFileAttributesA(to.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    return false;
  return ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool MakeWritable(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !(attributes & FILE_ATTRIBUTE_READONLY))
    return true;
  return ::SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) != 0;
}

TPathKind PathKindOf(const std::string& path) {
  const DWORD a = AttributesOf(path);
  if (a == INVALID_FILE_ATTRIBUTES) return TPathKind::Missing;
  if (a & FILE_ATTRIBUTE_DIRECTORY) return TPathKind::Folder;
  // A device name such as CON or NUL has attributes too; only a disk file
  // is a file.
  HANDLE h = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return TPathKind::Other;
  const DWORD type = ::GetFileType(h);
  ::CloseHandle(h);
  return type == FILE_TYPE_DISK ? TPathKind::File : TPathKind::Other;
}

int64_t FileSizeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return -1;
  return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

namespace {
TDirEntry EntryOf(DWORD attributes) {
  TDirEntry e;
  e.IsFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  e.ReadOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  e.IsLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  return e;
}
}  // namespace

// A link's own attributes: GetFileAttributes does not follow it.
bool EntryAt(const std::string& path, TDirEntry& entry) {
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  entry = EntryOf(attributes);
  return true;
}

const char HostPathSeparators[] = "\\/";

std::vector<TDirEntry> ListFolder(const std::string& path) {
  std::vector<TDirEntry> entries;
  WIN32_FIND_DATAA fd;
  HANDLE h = ::FindFirstFileA((path + "\\*.*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return entries;
  do {
    TDirEntry e = EntryOf(fd.dwFileAttributes);
    e.Name = fd.cFileName;
    entries.push_back(e);
  } while (::FindNextFileA(h, &fd));
  ::FindClose(h);
  return entries;
}

namespace {
bool RemoveTreeAt(const std::string& folder, bool makeWritable, std::string& stuck) {
  if (makeWritable) MakeWritable(folder);
  for (const TDirEntry& e : ListFolder(folder)) {
    if (e.Name == "." || e.Name == "..") continue;
    const std::string path = folder + "\\" + e.Name;
    if (makeWritable && !e.IsLink && !e.IsFolder) MakeWritable(path);
    // A link to a folder is an empty folder here.
    const bool gone = e.IsFolder && !e.IsLink ? RemoveTreeAt(path, makeWritable, stuck)
                      : e.IsFolder            ? RemoveDir(path)
                                              : EraseFile(path);
    if (gone) continue;
    if (stuck.empty()) stuck = path;
    return false;
  }
  if (RemoveDir(folder)) return true;
  if (stuck.empty()) stuck = folder;
  return false;
}
}  // namespace

bool RemoveTree(const std::string& folder, bool makeWritable, std::string& stuck) {
  stuck.clear();
  return RemoveTreeAt(folder, makeWritable, stuck);
}

// Each UTF-16 unit upper-cased on its own, as NTFS compares names.
std::string EntryNameKey(const std::string& name) {
  const int n = ::MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()),
                                      nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), &wide[0], n);
  ::CharUpperBuffW(&wide[0], static_cast<DWORD>(wide.size()));
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
  std::string key(static_cast<size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, &key[0], bytes, nullptr, nullptr);
  return key;
}

bool WriteWholeFile(const std::string& path, const std::string& contents) {
  // MoveFileEx refuses a read-only target; Wine's does not, so ask first.
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    return false;
  const std::string temp = path + WholeFileTempEnding;
  HANDLE h = ::CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = contents.empty() ||
            (::WriteFile(h, contents.data(), static_cast<DWORD>(contents.size()),
                         &written, nullptr) &&
             written == contents.size());
  // The data must be on disk before the rename makes it the file.
  ok = ok && ::FlushFileBuffers(h);
  ::CloseHandle(h);
  ok = ok && ::MoveFileExA(temp.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) ::DeleteFileA(temp.c_str());
  return ok;
}

std::string ResolvedPath(const std::string& path) {
  // Opened for no access, a folder too: only its final path is asked.
  HANDLE h = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "";
  char buf[MAX_PATH * 4];
  const DWORD n = ::GetFinalPathNameByHandleA(h, buf, sizeof buf, FILE_NAME_NORMALIZED);
  ::CloseHandle(h);
  return n > 0 && n < sizeof buf ? std::string(buf, n) : "";
}

std::string ExeName() {
  char buf[MAX_PATH];
  DWORD n = ::GetModuleFileNameA(nullptr, buf, MAX_PATH);
  return std::string(buf, n);
}

bool SetCurrentDir(const std::string& path) { return ::SetCurrentDirectoryA(path.c_str()) != 0; }
