#include "platform/runerror.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/shell_host.h"

void RaiseError(const std::string& message) { throw EUnhandledError(message); }

int RunProgram(void (*mainBlock)()) {
  int code = 0;
  try {
    mainBlock();
    std::fflush(stdout);
  } catch (const std::exception& e) {
    // The report goes where the console text goes, so it reads in sequence;
    // when the console cannot take it (a closed pipe), to the error output.
    const std::string report = "\nAn unhandled error occurred: " + PrintableText(e.what()) + "\n";
    std::fflush(stdout);
    if (!Console().WriteText(report)) std::fputs(report.c_str(), stderr);
    code = kUnhandledErrorExitCode;
  }
  // A program this one started through the shell may still be waiting for
  // the terminal (POSIX). An error's exit code is kept for whoever started
  // this program: then it waits for them.
  RunDeferredShellStarts(code == 0);
  return code;
}
