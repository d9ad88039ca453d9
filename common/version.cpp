/*
 * Exposes the build's VANTOREL_VERSION macro as the program's version string.
 */
#include "common/version.h"

const char* const ProgramVersion = VANTOREL_VERSION;
