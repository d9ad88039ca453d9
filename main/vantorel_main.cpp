#include "main/mainmenu.h"
#include "platform/runerror.h"

int main() { return RunProgram(VantorelMain); }
