#pragma once
// Windows: text between the ANSI code page, which the files and the ANSI
// calls hold, and UTF-16, which the console's and the file system's wide
// calls give.

#include <string>

std::wstring AnsiToWide(const std::string& text);
// The text in the ANSI code page, '?' for what it cannot hold and never a
// "best fit" look-alike; true when it converts there and back unchanged.
bool WideToAnsi(const std::wstring& wide, std::string& ansi);
