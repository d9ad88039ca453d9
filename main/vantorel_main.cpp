#include "platform/runerror.h"

void VantorelMain();

int main() { return RunProgram(VantorelMain); }
