/*
 * Runs a command line through ExecuteAndWait without asking for a shown window.
 */
#include "common/tool_run.h"

#include "platform/process.h"

int RunAndWait(const std::string& commandLine) {
  return ExecuteAndWait(commandLine, false);
}
