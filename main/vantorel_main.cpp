/*
 * Program entry: resets child-signal handling, then runs VantorelMain through RunProgram.
 */
#include "main/mainmenu.h"
#include "platform/process.h"
#include "platform/runerror.h"

int main() {
  ResetChildSignal();
  return RunProgram(VantorelMain);
}
