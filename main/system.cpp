#include "main/system.h"

#include "platform/filesystem.h"
#include "platform/process.h"
#include "platform/runerror.h"
#include "platform/shell.h"

int RunAndWait(const std::string& commandLine) {
  return ExecuteAndWait(commandLine, false);
}

namespace {
// "temp\" names what a link "temp" points to, not the link.
std::string WithoutTrailingSeparator(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && (p.back() == '\\' || p.back() == '/') && p[p.size() - 2] != ':')
    p.pop_back();
  return p;
}

// A link to a folder is a folder on Windows, an empty one; on POSIX a file.
bool RemoveLinkItself(const std::string& path, const TDirEntry& link) {
  return link.IsFolder ? RemoveDir(path) : EraseFile(path);
}
}  // namespace

bool DeleteTree(const std::string& folder) {
  // A link is removed as a link, never entered, at the top as inside: what
  // it names lies outside the tree.
  const std::string top = WithoutTrailingSeparator(folder);
  TDirEntry link;
  if (EntryAt(top, link) && link.IsLink) return RemoveLinkItself(top, link);
  bool result = true;
  for (const TDirEntry& entry : ListFolder(folder)) {
    if (!result) break;
    if (entry.Name == "." || entry.Name == "..") continue;
    const std::string path = folder + "\\" + entry.Name;
    if (entry.IsLink) result = RemoveLinkItself(path, entry);
    else result = entry.IsFolder ? DeleteTree(path) : EraseFile(path);
  }
  if (result) result = RemoveDir(folder);
  return result;
}

void DeleteTreeIfThere(const std::string& folder) {
  if (DirectoryExists(WithoutTrailingSeparator(folder))) DeleteTree(folder);
}

int ShellRun(const std::string& file, const std::string& parameters,
             const std::string& folder) {
  const char* verb = WindowsMajorVersion() < 6 ? "open" : "runas";
  return ShellStartFile(verb, file, parameters, folder);
}

void GetMemoryStatus(TMemoryStatusEx& status) {
  status.dwLength = sizeof(TMemoryStatusEx);
  if (GlobalMemoryStatusExByName(status) != TLookupResult::NoFunction) return;
  TMemoryStatus old{};
  old.dwLength = sizeof(TMemoryStatus);
  GlobalMemoryStatusOld(old);
  WidenMemoryStatus(old, status);
}

bool TOSInfo::IsWow64() {
  switch (IsWow64ProcessByName()) {
    case TWow64Result::NoFunction:
      return false;
    case TWow64Result::CallFailed:
      RaiseError("Bad process handle");
    case TWow64Result::Yes:
      return true;
    case TWow64Result::No:
      break;
  }
  return false;
}

bool IsHost64Bit() {
  if (sizeof(void*) >= 8) return true;
  return TOSInfo::IsWow64();
}

std::string ToolCommand(const std::string& programPath) {
  if (programPath.find(' ') == std::string::npos) return programPath;
  return "\"" + programPath + "\"";
}

std::string QuotedArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos)
    return argument;
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes only escape when a quote follows them.
    out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, '\\');
  return out + "\"";
}
