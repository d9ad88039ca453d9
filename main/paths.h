#pragma once
// Path pieces as both programs take them apart.

#include <string>

// The folder of a path, with its trailing separator ("" when it has none).
std::string ExtractFilePath(const std::string& path);
