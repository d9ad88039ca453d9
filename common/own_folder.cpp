#include "common/own_folder.h"

#include "common/paths.h"
#include "platform/filesystem.h"
#include "platform/runerror.h"

std::string OwnFolder() {
  const TOwnPath own = OwnPath();
  if (!own.Path.empty()) return ExtractFilePath(own.Path);
  if (own.Shown.empty()) RaiseError("Unable to read the path of the program's own file");
  const std::string folder = ExtractFilePath(own.Shown);
  // Through a code page's look-alike or a cut path the root would be
  // another folder, whose files the program would change.
  if (own.TooLong)
    RaiseError("The path of the folder " + folder +
               " is too long; move the installation to a folder with a shorter path");
  RaiseError("The name of the folder " + folder +
             " does not fit the system's code page; move the installation to a folder "
             "whose name does");
}
