#include "updater/tool_run.h"

#include "platform/filesystem.h"

namespace updater {

int RunWithWindowMode(const std::string& commandLine, int windowMode) {
  return ExecuteAndWait(commandLine, windowMode == kWindowShown);
}

int RunWithLimits(const std::string& commandLine, int windowMode, const TChildLimits& limits) {
  const int code = ExecuteWithLimits(commandLine, windowMode == kWindowShown, limits);
  // A fast child may pass the size between two looks and end by itself.
  if (code == 0 && !limits.WatchedFile.empty() && FileSizeOf(limits.WatchedFile) > limits.MaxBytes)
    return kChildEnded;
  return code;
}

}  // namespace updater
