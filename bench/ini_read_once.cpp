// Reads one INI file once and one key of it: the floor that a catalogue
// page of that file is timed against.
// Usage: ini_read_once FILE

#include <cstdio>

#include "platform/inifile.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  const TIniFile ini(argv[1]);
  std::printf("%d\n", ini.ReadInteger("main", "count", 0));
  return 0;
}
