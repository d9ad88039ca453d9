/*
 * The limit check both waits share: 3 seconds is reached at 3000 elapsed milliseconds.
 */
#include "platform/process.h"

#include "platform/filesystem.h"

bool PastLimits(const TChildLimits& limits, int64_t elapsedMilliseconds) {
  if (limits.Seconds > 0 && elapsedMilliseconds >= int64_t{limits.Seconds} * 1000) return true;
  return !limits.WatchedFile.empty() && FileSizeOf(limits.WatchedFile) > limits.MaxBytes;
}
