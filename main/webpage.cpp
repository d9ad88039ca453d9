#include "main/webpage.h"

#include "platform/shell.h"

void OpenWebPage(const std::string& url) { ShellStartFile("open", url, "", ""); }
