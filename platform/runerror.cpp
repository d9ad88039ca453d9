#include "platform/runerror.h"

#include <cstdio>

void RaiseError(const std::string& message) { throw EUnhandledError(message); }

int RunProgram(void (*mainBlock)()) {
  try {
    mainBlock();
    std::fflush(stdout);
    return 0;
  } catch (const std::exception& e) {
    // The report goes where the console text goes, so it reads in sequence.
    std::fflush(stdout);
    std::printf("\nAn unhandled error occurred: %s\n", e.what());
    std::fflush(stdout);
    return kUnhandledErrorExitCode;
  }
}
