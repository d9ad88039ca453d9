#include "platform/filesystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

const char HostPathSeparators[] = "/";

std::string NativePath(const std::string& path) {
  std::string p = path;
  // Every file call comes through here: find is a memchr even in a build
  // without optimisation, where std::replace's iterators cost far more.
  for (size_t at = p.find('\\'); at != std::string::npos; at = p.find('\\', at + 1)) p[at] = '/';
  return p;
}

namespace {
bool StatOf(const std::string& path, struct stat& st) {
  return ::stat(NativePath(path).c_str(), &st) == 0;
}

// rename(2) replaces its target; Windows' MoveFile does not.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  const std::string f = NativePath(from), t = NativePath(to);
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, f.c_str(), AT_FDCWD, t.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  struct stat st;
  if (::lstat(t.c_str(), &st) == 0) return false;
  return ::rename(f.c_str(), t.c_str()) == 0;
}
}  // namespace

bool FileExists(const std::string& path) {
  struct stat st;
  return StatOf(path, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return StatOf(path, st) && S_ISDIR(st.st_mode);
}

bool CreateDir(const std::string& path) {
  return ::mkdir(NativePath(path).c_str(), 0777) == 0;
}

bool RemoveDir(const std::string& path) { return RemoveDir(ExactPath(path)); }

bool EraseFile(const std::string& path) { return EraseFile(ExactPath(path)); }

bool RenameFile(const std::string& from, const std::string& to) {
  return RenameNoReplace(from, to);
}

bool MoveFileTo(const std::string& from, const std::string& to) {
  return RenameNoReplace(from, to);
}

bool MoveFileOver(const std::string& from, const std::string& to) {
  const std::string t = NativePath(to);
  struct stat st;
  if (::lstat(t.c_str(), &st) == 0 &&
      (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR))))
    return false;
  return ::rename(NativePath(from).c_str(), t.c_str()) == 0;
}

bool MakeWritable(const std::string& path) { return MakeWritable(ExactPath(path)); }

TPathKind PathKindOf(const std::string& path) {
  struct stat st;
  if (!StatOf(path, st)) return TPathKind::Missing;
  if (S_ISREG(st.st_mode)) return TPathKind::File;
  return S_ISDIR(st.st_mode) ? TPathKind::Folder : TPathKind::Other;
}

int64_t FileSizeOf(const std::string& path) {
  struct stat st;
  if (!StatOf(path, st) || S_ISDIR(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool EntryAt(const std::string& path, TDirEntry& entry) {
  return EntryAt(ExactPath(path), entry);
}

std::vector<TDirEntry> ListFolder(const std::string& path) {
  std::vector<TDirEntry> entries;
  const std::string dir = NativePath(path);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return entries;
  while (dirent* e = ::readdir(d)) {
    TDirEntry entry;
    EntryAt(dir + "/" + e->d_name, entry);
    entry.Name = e->d_name;
    entries.push_back(entry);
  }
  ::closedir(d);
  return entries;
}

namespace {
// The file a path names once its symbolic links are followed, so that a
// rewrite replaces the file and keeps the link; "" for a loop of links.
std::string LinkTarget(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf);
    if (n <= 0 || static_cast<size_t>(n) == sizeof buf) return "";
    std::string to(buf, static_cast<size_t>(n));
    const size_t slash = p.rfind('/');
    if (to[0] != '/' && slash != std::string::npos) to = p.substr(0, slash + 1) + to;
    p = to;
  }
  return "";
}
}  // namespace

bool WriteWholeFile(const std::string& path, const std::string& contents) {
  const std::string target = LinkTarget(NativePath(path));
  if (target.empty()) return false;
  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // Windows refuses to replace a read-only file; the rename would not.
  if (exists && !(old.st_mode & S_IWUSR)) return false;
  // Past the file-size limit a write fails, as on Windows, and the caller
  // reports it; by default the signal would end the program unreported.
  static const bool sizeLimitFails = ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  (void)sizeLimitFails;
  const std::string temp = target + WholeFileTempEnding;
  // What a killed rewrite left goes first, whatever it is: a link there must
  // not be written through.
  ::unlink(temp.c_str());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return false;
  // The new file keeps the old one's permissions, not the umask's.
  if (exists) (void)::fchmod(fd, old.st_mode & 0777);
  const char* p = contents.data();
  size_t left = contents.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) { ok = false; break; }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The data must be on disk before the rename makes it the file.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

std::string ResolvedPath(const std::string& path) {
  char buf[PATH_MAX];
  return ::realpath(NativePath(path).c_str(), buf) ? std::string(buf) : "";
}

std::string ExeName() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  return std::string(buf, static_cast<size_t>(n));
}

TOwnPath OwnPath() {
  TOwnPath own;
  own.Path = own.Shown = ExeName();
  return own;
}

size_t MaxPathLength() { return PATH_MAX - 1; }

// A name is taken as it is on disk: a "\" in it stays part of the name.
TExactPath ExactPath(const std::string& path) { return {NativePath(path), path, true}; }

std::vector<TExactEntry> ListFolder(const TExactPath& folder) {
  std::vector<TExactEntry> entries;
  DIR* d = ::opendir(folder.Native.c_str());
  if (!d) return entries;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    TExactEntry entry;
    entry.Path = {folder.Native + "/" + name, folder.Shown + "\\" + name, folder.Exact};
    EntryAt(entry.Path, entry);
    entry.Name = name;
    entries.push_back(entry);
  }
  ::closedir(d);
  return entries;
}

bool EntryAt(const TExactPath& path, TDirEntry& entry) {
  struct stat st;
  if (::lstat(path.Native.c_str(), &st) != 0) return false;
  entry.IsFolder = S_ISDIR(st.st_mode);
  entry.IsLink = S_ISLNK(st.st_mode);
  entry.IsOther = !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode);
  entry.ReadOnly = !S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR);
  return true;
}

bool EraseFile(const TExactPath& path) {
  TDirEntry entry;
  return EntryAt(path, entry) && !entry.IsFolder && !entry.ReadOnly &&
         ::unlink(path.Native.c_str()) == 0;
}

bool RemoveDir(const TExactPath& path) { return ::rmdir(path.Native.c_str()) == 0; }

bool MakeWritable(const TExactPath& path) {
  struct stat st;
  if (::lstat(path.Native.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode)) return true;
  const mode_t wanted = S_IRUSR | S_IWUSR | (S_ISDIR(st.st_mode) ? S_IXUSR : 0);
  return (st.st_mode & wanted) == wanted ||
         ::chmod(path.Native.c_str(), (st.st_mode & 07777) | wanted) == 0;
}

int64_t FileSizeOf(const TExactPath& path) {
  struct stat st;
  if (::stat(path.Native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool SetCurrentDir(const std::string& path) { return ::chdir(NativePath(path).c_str()) == 0; }

std::string EntryNameKey(const std::string& name) { return name; }
