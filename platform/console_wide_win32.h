#pragma once
// The console's text in the code page the files hold. A console reads and
// shows text in its own (OEM) code page, 437 or 850, where the files and
// the ANSI calls use the ANSI one, 1252: "é" typed there is 0x82, which
// the files read as "‚". So text crosses the console's edge as UTF-16,
// converted from and to the ANSI code page, and the console's code pages
// are never changed: the user's console stays as it was however the
// program ends.

#include <windows.h>

#include <string>

// Whether the handle is a console's; a pipe or file takes and gives bytes
// as they come.
bool IsConsoleHandle(HANDLE handle);
// Shows the ANSI text as its characters.
bool WriteConsoleAnsi(HANDLE out, const std::string& text);
// One typed line in the ANSI code page, without its line end, at most
// kMaxInputLine bytes of it (the rest is read and dropped); false when
// input has ended before any character of it. A character the code page
// cannot hold becomes "?", never a look-alike. Ctrl+Z ends the line and,
// at its start, the input, as the C runtime reads it from a console.
bool ReadConsoleAnsiLine(HANDLE in, std::string& line);
