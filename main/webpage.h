#pragma once
// Opening one of the project's web pages in the browser.

#include <string>

// Through the shell with "open"; not waited for, nothing written, the
// result not looked at. POSIX: xdg-open where there is one; else the
// address is written on a line of its own, and Enter awaited.
void OpenWebPage(const std::string& url);
