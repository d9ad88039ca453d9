#pragma once
// File-system operations in the programs' own terms: paths are Windows
// paths ("\" separators, a drive or a root folder). On POSIX every "\" is
// read as "/", and a file without its owner write bit is read-only: it
// cannot be deleted, as on Windows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A file of that name exists; a folder does not count.
bool FileExists(const std::string& path);
// A file that holds data, links followed: not a folder, device, pipe or
// socket, which a read could wait on or never finish.
bool IsRegularFile(const std::string& path);
bool DirectoryExists(const std::string& path);
// One level: the parent must exist.
bool CreateDir(const std::string& path);
// Removes an empty folder.
bool RemoveDir(const std::string& path);
// Fails on a read-only file and on a folder.
bool EraseFile(const std::string& path);
// Both fail when the target exists. MoveFileTo may cross folders.
bool RenameFile(const std::string& from, const std::string& to);
bool MoveFileTo(const std::string& from, const std::string& to);
// A rename that replaces the target in one step, so a reader finds the old
// file or the new one, never none. Fails when the target is read-only or a
// folder, as on Windows; a linked target is replaced as a link.
bool MoveFileOver(const std::string& from, const std::string& to);
// Lets the user read and replace a file, and list and change a folder: the
// read-only flag goes. A link is left as it is.
bool MakeWritable(const std::string& path);
// What a path names once its links are followed. Other is neither file nor
// folder (a FIFO, a device, a socket): a reader of it may wait forever or
// never come to an end.
enum class TPathKind { Missing, File, Folder, Other };
TPathKind PathKindOf(const std::string& path);
// Size in bytes, -1 when there is no such file.
int64_t FileSizeOf(const std::string& path);

struct TDirEntry {
  std::string Name;
  bool IsFolder = false;
  bool ReadOnly = false;
  // A symbolic link or junction: it names something elsewhere.
  bool IsLink = false;
  // Neither file, folder nor link: a device, pipe or socket.
  bool IsOther = false;
};
// Every entry of the folder, "." and ".." included, in the order the file
// system lists them; empty when the folder does not exist.
std::vector<TDirEntry> ListFolder(const std::string& path);
// What the path itself names, a link not followed (dangling or not); false
// when there is nothing. Name is not set.
bool EntryAt(const std::string& path, TDirEntry& entry);

// A tree whose names came from outside (what 7-Zip wrote) is walked by
// the names the file system holds: on Windows through the wide calls, long
// paths included, so that every entry is seen and can go, and no name read
// back through the code page as '?' or a look-alike becomes a path (it
// could name another file, outside the tree). On POSIX a name is taken as
// it is on disk.
struct TExactPath {
  // What the host's own calls take (on Windows "\\?\" and the full path,
  // in UTF-16 units); only these calls read it.
  std::string Native;
  // The path in the programs' terms, for a screen: '?' for what the ANSI
  // code page cannot hold.
  std::string Shown;
  // Shown names this entry through the calls above, too.
  bool Exact = true;
};
TExactPath ExactPath(const std::string& path);
struct TExactEntry : TDirEntry {
  TExactPath Path;
};
// The folder's entries, "." and ".." left out; Name is the shown one.
std::vector<TExactEntry> ListFolder(const TExactPath& folder);
bool EntryAt(const TExactPath& path, TDirEntry& entry);
bool EraseFile(const TExactPath& path);
bool RemoveDir(const TExactPath& path);
bool MakeWritable(const TExactPath& path);
int64_t FileSizeOf(const TExactPath& path);

// A name as the host's file system tells names apart: two names in a folder
// with the same key name one entry (on Windows case does not count).
std::string EntryNameKey(const std::string& name);

// Whole-file reads and writes. WriteWholeFile writes a temporary file beside
// the target and renames it over the target, so a crash or a full disk
// leaves the old contents or the new, never a mix. It fails on a read-only
// file, and rewrites a linked file where the link points, keeping the link.
// A write past the file-size limit fails like any other; a failed write
// leaves no temporary file, and one that a killed write left is replaced.
// The temporary file is the target's name with this ending.
constexpr char WholeFileTempEnding[] = ".tmp~";
bool ReadWholeFile(const std::string& path, std::string& contents);
bool WriteWholeFile(const std::string& path, const std::string& contents);
// The file's first bytes, at most maxBytes of them: what a server sent is
// read no further than needed.
bool ReadFileHead(const std::string& path, size_t maxBytes, std::string& contents);

// The lines of a text as a text-file reader gives them: split at LF, a CR
// before it dropped, no empty line for a final line end. The views point
// into the text.
std::vector<std::string> TextLines(const std::string& text);
std::vector<std::string_view> TextLineViews(std::string_view text);

// What parts a path as the host's own tools write it (7-Zip's listing):
// "\" and "/" on Windows; on POSIX only "/", and a "\" is part of a name,
// one that no path in the programs' terms can name.
extern const char HostPathSeparators[];
// The path as the host's calls take it ("\" to "/" on POSIX).
std::string NativePath(const std::string& path);
// The full path that names the same file or folder with every link on the
// way followed; "" when there is nothing there.
std::string ResolvedPath(const std::string& path);
// The program's own executable, as a path in the programs' terms; "" when
// there is none that the programs' calls reach.
std::string ExeName();
// The program's own path as the system holds it. On Windows the path is
// read wide and taken only where it converts to the ANSI code page
// exactly, else by its short (8.3) names where they do; a path past what
// the ANSI calls reach is none either. Shown is what could be read, with
// '?' for what the code page cannot hold ("" when nothing could).
struct TOwnPath {
  std::string Path;
  std::string Shown;
  bool TooLong = false;  // it converts, but is longer than the ANSI calls take
};
TOwnPath OwnPath();
// The longest path, in characters of the programs' terms, that the calls
// above take.
size_t MaxPathLength();
// Makes the folder the working folder of this program and of what it
// starts from now on (SetCurrentDirectoryA).
bool SetCurrentDir(const std::string& path);
