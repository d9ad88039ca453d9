/*
 * Writes the program's name as a single console line.
 */
#include "platform/console.h"

void VantorelMain() {
  WriteLn("Vantorel");
}
