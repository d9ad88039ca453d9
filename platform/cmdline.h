#pragma once
// Command lines read the way Windows reads them, so that the POSIX stand-ins
// start a tool with the same parts a Windows program would see. The program
// part follows the rule for a program name (quotes group, backslashes are
// plain characters); the arguments are split as a Windows C program's
// start-up code splits them (the rules CommandLineToArgvW follows too).

#include <string>
#include <vector>

// The program part first, then the arguments. Empty for a blank line.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// A line of arguments only, as ShellExecute's parameters are.
std::vector<std::string> SplitArguments(const std::string& arguments);

// The program file a command line names: ".exe" added to a name without an
// extension, a trailing dot dropped, as CreateProcess does.
std::string ProgramWithExtension(const std::string& program);
