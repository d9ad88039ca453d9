/*
 * Picks a shell verb from the Windows major version and passes the start on unchanged.
 */
#include "common/shell_run.h"

#include "platform/shell.h"

int ShellRun(const std::string& file, const std::string& parameters,
             const std::string& folder) {
  const char* verb = WindowsMajorVersion() < 6 ? "open" : "runas";
  return ShellStartFile(verb, file, parameters, folder);
}
