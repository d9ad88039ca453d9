#include "main/webpage.h"

#include "main/screens.h"
#include "platform/console.h"
#include "platform/shell.h"

void OpenWebPage(const std::string& url) {
  if (ShellOpensWebAddresses()) {
    ShellStartFile("open", url, "", "");
    return;
  }
  // Nothing here opens it: the user is given the address, and time to take
  // it before the next screen clears it away.
  WriteLn(" " + url);
  Write(" Press <Enter> to continue ");
  WaitForEnter();
}
