#include "platform/runerror.h"
#include "platform/console.h"

static void UpdaterMainStub() { WriteLn("Updater"); }

int main() { return RunProgram(UpdaterMainStub); }
