/*
 * Implements the file functions on Windows. Plain string paths go through the ANSI Win32 calls,
 * and TExactPath values go through the wide calls; their Native bytes hold raw UTF-16 units behind
 * a long-path prefix. Most queries read the attribute bits once and test them. Moves that replace
 * and whole-file writes check the read-only bit themselves before MoveFileEx replaces anything.
 * The executable's own path is fetched wide through GrownBuffer's retry loop and converted to the
 * ANSI code page, falling back to the short path form.
 */
#include "platform/filesystem.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "platform/ansi_text_win32.h"

// Paths here already use backslashes, so the host form is the string unchanged.
std::string NativePath(const std::string& path) { return path; }

namespace {
DWORD AttributesOf(const std::string& path) {
  return ::GetFileAttributesA(path.c_str());
}
}  // namespace

bool FileExists(const std::string& path) {
  DWORD a = AttributesOf(path);
  // INVALID_FILE_ATTRIBUTES covers a missing or unreachable path. After that, the directory bit
  // alone separates a file from a folder.
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
  DWORD a = AttributesOf(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateDir(const std::string& path) {
  // Makes one level only; a missing parent makes the call fail.
  return ::CreateDirectoryA(path.c_str(), nullptr) != 0;
}

bool RemoveDir(const std::string& path) {
  return ::RemoveDirectoryA(path.c_str()) != 0;
}

bool EraseFile(const std::string& path) {
  return ::DeleteFileA(path.c_str()) != 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
  // Without flags, an existing target makes the move fail instead of being replaced.
  return ::MoveFileA(from.c_str(), to.c_str()) != 0;
}

bool MoveFileTo(const std::string& from, const std::string& to) {
  // COPY_ALLOWED lets the move cross volumes. Without REPLACE_EXISTING, an existing target still
  // makes it fail.
  return ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_COPY_ALLOWED) != 0;
}

bool MoveFileOver(const std::string& from, const std::string& to) {
  // MoveFileEx refuses a read-only target; Wine's does not, so ask first.
  const DWORD attributes = ::GetFileAttributesA(to.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    return false;
  // A missing target falls through to a plain move. A folder target is left for MoveFileEx to
  // refuse.
  return ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool MakeWritable(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  // A link, or a file that is already writable, is left as it is and counts as success, so a
  // repeated call also returns true.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !(attributes & FILE_ATTRIBUTE_READONLY))
    return true;
  // Only the read-only bit is cleared; every other attribute bit is written back as read.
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
  // The file is opened with no access and full sharing, so it can be typed even while others hold
  // it open. A path that has attributes but cannot be opened is Other, not Missing.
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
  // The size comes in two 32-bit halves: high 1 and low 5 give 4294967301.
  return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

namespace {
// Sets only the three flags; Name is left for the caller to fill.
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

// Both backslash and slash separate folders on this host.
const char HostPathSeparators[] = "\\/";

std::vector<TDirEntry> ListFolder(const std::string& path) {
  std::vector<TDirEntry> entries;
  WIN32_FIND_DATAA fd;
  // The "*.*" pattern matches every entry, "." and ".." included, so this listing keeps them. A
  // missing folder fails the first find and yields an empty list.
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

// Each UTF-16 unit upper-cased on its own, as NTFS compares names.
std::string EntryNameKey(const std::string& name) {
  std::wstring wide = AnsiToWide(name);
  const int n = static_cast<int>(wide.size());
  // Upper-cased in place. An empty name skips the call and yields an empty key.
  if (n > 0) ::CharUpperBuffW(&wide[0], static_cast<DWORD>(n));
  // The first call measures the UTF-8 length and the second fills it, so "db.ini" and "DB.INI"
  // give the same key.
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
  // The text goes to a temporary file beside the target, so a failed write never leaves the target
  // half-written.
  const std::string temp = path + WholeFileTempEnding;
  HANDLE h = ::CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // Empty contents write nothing and count as success; otherwise every byte must be written.
  bool ok = contents.empty() ||
            (::WriteFile(h, contents.data(), static_cast<DWORD>(contents.size()),
                         &written, nullptr) &&
             written == contents.size());
  // The data must be on disk before the rename makes it the file.
  ok = ok && ::FlushFileBuffers(h);
  ::CloseHandle(h);
  // WRITE_THROUGH makes the call return only once the rename has reached the disk.
  ok = ok && ::MoveFileExA(temp.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  // Any failure removes the temporary file, so nothing is left beside the target.
  if (!ok) ::DeleteFileA(temp.c_str());
  return ok;
}

std::string ResolvedPath(const std::string& path) {
  // Opened for no access, a folder too: only its final path is asked.
  HANDLE h = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "";
  char buf[MAX_PATH * 4];
  // FILE_NAME_NORMALIZED gives the path with ".." parts and links resolved, which ResolvedPath
  // callers compare by prefix.
  const DWORD n = ::GetFinalPathNameByHandleA(h, buf, sizeof buf, FILE_NAME_NORMALIZED);
  ::CloseHandle(h);
  // A length that reaches the buffer size means the path did not fit, so it is treated like a
  // failure.
  return n > 0 && n < sizeof buf ? std::string(buf, n) : "";
}

namespace {
const wchar_t kLongPrefix[] = L"\\\\?\\";
const wchar_t kLongUncPrefix[] = L"\\\\?\\UNC\\";

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
  return text.compare(0, wcslen(prefix), prefix) == 0;
}

// A full path in the form that passes MAX_PATH, and back.
std::wstring WithLongPrefix(const std::wstring& full) {
  // The prefix check comes first because the prefix itself begins with two backslashes and would
  // otherwise pass for UNC. A UNC path \\server\share becomes \\?\UNC\server\share.
  if (StartsWith(full, kLongPrefix)) return full;
  if (StartsWith(full, L"\\\\")) return kLongUncPrefix + full.substr(2);
  return kLongPrefix + full;
}

std::wstring WithoutLongPrefix(const std::wstring& path) {
  // The UNC form is tested first because it begins with the plain prefix.
  if (StartsWith(path, kLongUncPrefix)) return L"\\\\" + path.substr(wcslen(kLongUncPrefix));
  if (StartsWith(path, kLongPrefix)) return path.substr(wcslen(kLongPrefix));
  return path;
}

// A call that fills a buffer and returns the length it needs when the
// buffer is too small, or fills it whole when the path was cut.
template <typename Call>
std::wstring GrownBuffer(Call call) {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = call(&buf[0], static_cast<DWORD>(buf.size()));
    // Zero means the call failed. A buffer grown past 0x10000 units ends the loop, and either case
    // returns empty.
    if (n == 0 || buf.size() > 0x10000) return L"";
    if (n < buf.size()) return buf.substr(0, n);
    // The buffer grows to at least n + 1 and at least double. A 300-unit path cut at 260 grows it
    // to 520, and the next call returns 300.
    buf.assign(std::max<size_t>(n + 1, buf.size() * 2), L'\0');
  }
}

// The module path, however long: GetModuleFileNameW fills the buffer when
// it cuts the path.
std::wstring WideModulePath() {
  return GrownBuffer([](wchar_t* buf, DWORD size) {
    return ::GetModuleFileNameW(nullptr, buf, size);
  });
}

std::wstring ShortPathOf(const std::wstring& path) {
  // The long form lets GetShortPathNameW take a path past MAX_PATH; the prefix is removed again
  // from its answer.
  const std::wstring longForm = WithLongPrefix(path);
  return WithoutLongPrefix(GrownBuffer([&](wchar_t* buf, DWORD size) {
    return ::GetShortPathNameW(longForm.c_str(), buf, size);
  }));
}

// The path when it converts exactly and the ANSI calls take it.
bool TakeAnsiPath(const std::wstring& wide, TOwnPath& own) {
  std::string ansi;
  // An empty path, or one that WideToAnsi cannot convert, is refused and leaves own as it was.
  if (wide.empty() || !WideToAnsi(wide, ansi)) return false;
  // Too long for the ANSI calls: the text is kept in Shown and marked TooLong, but Path is not
  // set.
  if (ansi.size() > MaxPathLength()) {
    own.TooLong = true;
    own.Shown = ansi;
    return false;
  }
  own.Path = own.Shown = ansi;
  own.TooLong = false;
  return true;
}
}  // namespace

// MAX_PATH counts the terminating null, so 259 characters is the longest path the ANSI calls take.
size_t MaxPathLength() { return MAX_PATH - 1; }

TOwnPath OwnPath() {
  TOwnPath own;
  const std::wstring wide = WithoutLongPrefix(WideModulePath());
  if (wide.empty()) return own;
  // Shown is filled first, even from an inexact conversion. Path is set only when TakeAnsiPath
  // accepts one of the two forms.
  WideToAnsi(wide, own.Shown);
  if (TakeAnsiPath(wide, own)) return own;
  // The volume may give the folders short names that the code page holds.
  TakeAnsiPath(ShortPathOf(wide), own);
  return own;
}

// Empty when the own path has no ANSI form that the calls take.
std::string ExeName() { return OwnPath().Path; }

namespace {
// A path of the wide calls, kept unit for unit: a name need not be valid
// UTF-16 to be a name.
std::string NativeOf(const std::wstring& wide) {
  // The UTF-16 units are copied byte for byte into a string; WideOf reverses the copy.
  return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
}

std::wstring WideOf(const TExactPath& path) {
  // The byte count is divided by the unit size. The copy is skipped for an empty path.
  std::wstring wide(path.Native.size() / sizeof(wchar_t), L'\0');
  if (!wide.empty()) memcpy(&wide[0], path.Native.data(), wide.size() * sizeof(wchar_t));
  return wide;
}
}  // namespace

TExactPath ExactPath(const std::string& path) {
  const std::wstring wide = AnsiToWide(path);
  // Makes the path absolute against the current folder; if that fails, the converted path is used
  // as given.
  const std::wstring full = GrownBuffer([&](wchar_t* buf, DWORD size) {
    return ::GetFullPathNameW(wide.c_str(), size, buf, nullptr);
  });
  // For example, "C:\dir\" becomes "\\?\C:\dir\", and the loop strips the trailing backslash.
  // "\\?\C:\" keeps its own because it is no longer than 7 units.
  std::wstring native = WithLongPrefix(full.empty() ? wide : full);
  // A long path keeps a doubled separator, and entries are joined with one.
  while (native.size() > 7 && native.back() == L'\\' && native[native.size() - 2] != L':')
    native.pop_back();
  TExactPath exact;
  exact.Native = NativeOf(native);
  // Shown keeps the caller's text as given.
  exact.Shown = path;
  return exact;
}

namespace {
TExactPath Within(const TExactPath& folder, const std::wstring& name) {
  std::string shown;
  // Exact stays true only if the folder was exact and this name converts to ANSI without loss.
  // Native keeps the wide name unchanged either way.
  const bool exact = WideToAnsi(name, shown);
  TExactPath path;
  path.Native = NativeOf(WideOf(folder) + L"\\" + name);
  path.Shown = folder.Shown + "\\" + shown;
  path.Exact = folder.Exact && exact;
  return path;
}
}  // namespace

std::vector<TExactEntry> ListFolder(const TExactPath& folder) {
  std::vector<TExactEntry> entries;
  WIN32_FIND_DATAW fd;
  // Unlike the ANSI listing, this one skips "." and "..". Each entry carries a full TExactPath
  // built from the folder.
  HANDLE h = ::FindFirstFileW((WideOf(folder) + L"\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::wstring name = fd.cFileName;
    if (name == L"." || name == L"..") continue;
    TExactEntry e;
    // Assigns only the TDirEntry part of e from the attributes; Path and Name are filled next.
    static_cast<TDirEntry&>(e) = EntryOf(fd.dwFileAttributes);
    e.Path = Within(folder, name);
    // Name may be an inexact ANSI form, while Path keeps the exact one.
    WideToAnsi(name, e.Name);
    entries.push_back(e);
  } while (::FindNextFileW(h, &fd));
  ::FindClose(h);
  return entries;
}

bool EntryAt(const TExactPath& path, TDirEntry& entry) {
  const DWORD attributes = ::GetFileAttributesW(WideOf(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  entry = EntryOf(attributes);
  return true;
}

bool EraseFile(const TExactPath& path) { return ::DeleteFileW(WideOf(path).c_str()) != 0; }

bool RemoveDir(const TExactPath& path) { return ::RemoveDirectoryW(WideOf(path).c_str()) != 0; }

// Same rules as the string form, applied through the wide calls.
bool MakeWritable(const TExactPath& path) {
  const std::wstring wide = WideOf(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !(attributes & FILE_ATTRIBUTE_READONLY))
    return true;
  return ::SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) != 0;
}

int64_t FileSizeOf(const TExactPath& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExW(WideOf(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return -1;
  return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Changes the process's current folder, against which every relative path given to these calls is
// resolved.
bool SetCurrentDir(const std::string& path) { return ::SetCurrentDirectoryA(path.c_str()) != 0; }
