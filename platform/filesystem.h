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

// Deletes the folder and all it holds, depth first, each entry by the name
// the file system lists, so a name no path can reach goes too. A link goes
// as a link and is never entered. A read-only file stops it, unless
// makeWritable, which first lets the user change every entry. Stops at the
// first entry that does not go, named in stuck (the folder's path joined
// with the names by "\"), and leaves the rest; true when the folder went.
bool RemoveTree(const std::string& folder, bool makeWritable, std::string& stuck);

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
// The program's own executable, as a path in the programs' terms.
std::string ExeName();
// Makes the folder the working folder of this program and of what it
// starts from now on (SetCurrentDirectoryA).
bool SetCurrentDir(const std::string& path);
