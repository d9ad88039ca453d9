#pragma once
// Whole files as tests write and read them: bytes as they are, no line-end
// translation.

#include <string>
#include <vector>

// The file's bytes; "" when it cannot be read.
std::string ReadFileText(const std::string& path);
// The file's lines without their line ends (a CR before the LF dropped).
std::vector<std::string> ReadFileLines(const std::string& path);
// Writes the file whole, creating its folders.
void WriteFileText(const std::string& path, const std::string& text);
