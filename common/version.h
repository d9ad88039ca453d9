#pragma once
// The release number both programs show, as the build names it.

extern const char* const ProgramVersion;
