/*
 * Collects the arguments after the program name and runs UpdaterMain through RunProgram.
 */
#include "platform/process.h"
#include "platform/runerror.h"
#include "updater/updater.h"

int main(int argc, char** argv) {
  ResetChildSignal();
  for (int i = 1; i < argc; ++i) updater::ParamList.push_back(argv[i]);
  return RunProgram(updater::UpdaterMain);
}
