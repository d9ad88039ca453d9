#pragma once
// Test hooks of the shell start (shell.cpp).

#include <string>

// The verb of the last ShellStartFile call.
std::string LastShellVerb();
// Replaces the Windows major version the program took at start-up.
void SetWindowsMajorVersionForTests(unsigned major);
