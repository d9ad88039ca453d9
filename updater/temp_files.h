#pragma once
// The update run's files in "updater\temp" under the root.

#include <string>

namespace updater {

std::string TempFile(const std::string& name);
// The same file as the tools' command lines name it, relative to the
// updater's folder.
std::string ToolTempFile(const std::string& name);
void EraseIfThere(const std::string& path);

}  // namespace updater
