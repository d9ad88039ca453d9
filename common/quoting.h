#pragma once
// The pieces of a tool's command line, quoted as Windows programs read them.

#include <string>

// The program path for the start of a tool's command line: in double
// quotes when it holds a blank, so that Windows does not take a shorter
// path for the program.
std::string ToolCommand(const std::string& programPath);

// One argument of a command line as a Windows program reads it back: as it
// is when it holds no blank, tab or double quote, otherwise in double quotes
// with the backslashes before a quote, and at the end, doubled.
std::string QuotedArgument(const std::string& argument);
