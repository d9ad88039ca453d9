#pragma once
// The names an update may put into the catalogue folder.

#include <string>

// A name that means one file in the folder on every host: no separator,
// no ":", no trailing dot or blank (so not "." or ".."), no control
// character, no Windows device name.
bool IsBareName(const std::string& name);
// A name that Windows opens as a device in any folder (NUL, COM1.ini,
// CON .txt, COM¹), whatever its ending.
bool IsDeviceName(const std::string& name);
