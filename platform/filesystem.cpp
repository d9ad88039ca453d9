/*
 * Host-independent file reading and line splitting, built on the host's NativePath, PathKindOf and
 * FileSizeOf. ReadWholeFile sizes its buffer from the file's size, then keeps reading in 64 KiB
 * chunks. ReadFileHead reads at most a given count of bytes.
 */
#include "platform/filesystem.h"

#include <algorithm>
#include <fstream>

bool IsRegularFile(const std::string& path) { return PathKindOf(path) == TPathKind::File; }

bool ReadWholeFile(const std::string& path, std::string& contents) {
  std::ifstream in(NativePath(path), std::ios::binary);
  if (!in) return false;
  // Room for the whole file at once: a buffer grown and copied as it fills
  // costs more than the read on a large file.
  const int64_t size = FileSizeOf(path);
  // A size of -1 (no such file) or 0 gives an empty buffer, and the chunk loop below still reads
  // whatever is there.
  contents.assign(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  in.read(&contents[0], static_cast<std::streamsize>(contents.size()));
  // A file that shrank leaves gcount short, and resize drops the unfilled tail.
  contents.resize(static_cast<size_t>(in.gcount()));
  // A file that grew meanwhile is read to its end.
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
    contents.append(chunk, static_cast<size_t>(in.gcount()));
  // Reaching the end of the file sets failbit, not badbit, so only a real read error makes this
  // false.
  return !in.bad();
}

bool ReadFileHead(const std::string& path, size_t maxBytes, std::string& contents) {
  std::ifstream in(NativePath(path), std::ios::binary);
  if (!in) return false;
  contents.assign(maxBytes, '\0');
  in.read(&contents[0], static_cast<std::streamsize>(maxBytes));
  contents.resize(static_cast<size_t>(in.gcount()));
  return !in.bad();
}

std::vector<std::string_view> TextLineViews(std::string_view text) {
  std::vector<std::string_view> lines;
  // One more than the LF count covers a last line that has no LF.
  lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Only one CR right before the LF is dropped: "a\r\r\n" gives "a\r".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Past a final LF, start equals the size and the loop ends, so "a\n" gives one line and ""
    // gives none.
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> TextLines(const std::string& text) {
  const std::vector<std::string_view> views = TextLineViews(text);
  return std::vector<std::string>(views.begin(), views.end());
}
