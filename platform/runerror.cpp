#include "platform/runerror.h"

#include <cstdio>

#include "platform/shell_host.h"

void RaiseError(const std::string& message) { throw EUnhandledError(message); }

int RunProgram(void (*mainBlock)()) {
  int code = 0;
  try {
    mainBlock();
    std::fflush(stdout);
  } catch (const std::exception& e) {
    // The report goes where the console text goes, so it reads in sequence.
    std::fflush(stdout);
    std::printf("\nAn unhandled error occurred: %s\n", e.what());
    std::fflush(stdout);
    code = kUnhandledErrorExitCode;
  }
  // A program this one started through the shell may still be waiting for
  // the terminal (POSIX).
  RunDeferredShellStarts();
  return code;
}
