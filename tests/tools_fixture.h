#pragma once
// Tools in a test root: plain files where only their presence counts, and
// small shell scripts where a program is really started.

#include <string>

#include "tests/support/program_runner.h"

// Every tool the start-up checks look for, so that the start does not wait.
inline void InstallToolFiles(const TTempRoot& root) {
  for (const char* tool : {"updater/updater.exe", "qemu1/qemu.exe", "qemu2/qemu.exe",
                           "kqemu/USB-Kqemu.exe", "wget/wget.exe", "md5sum/md5.exe"})
    if (!root.Exists(tool)) root.Write(tool, "");
}

// A program that writes its parameters (one a line) and its working folder
// into the record file, and ends with exit code 0.
inline void InstallRecorder(const TTempRoot& root, const std::string& relative,
                            const std::string& record) {
  root.Script(relative,
              "{ for a in \"$@\"; do echo \"arg:$a\"; done; echo \"cwd:$(pwd -P)\"; } > '" +
                  root.Path(record) + "'\n");
}

// Wget and 7-Zip as the root names them, each logging its parameters on
// one line of tools.log before it runs the system's own. Wget is kept to
// one try and a short time-out, given after the caller's own so that they
// win, and a test never waits long for it.
//
// A file that Wget saves has no execute bit, which Windows does not need
// for an ".exe"; the stand-in gives it one, so a downloaded program can be
// started through the shell.
inline void InstallWgetAnd7za(const TTempRoot& root) {
  const std::string log = root.Path("tools.log");
  root.Script("wget/wget.exe",
              "echo \"wget $*\" >> '" + log + "'\n"
              "/usr/bin/wget \"$@\" -t 1 -T 10 || exit $?\n"
              "for f in temp/*.exe; do [ -f \"$f\" ] && chmod +x \"$f\"; done\nexit 0\n");
  root.Script("7z/7za.exe", "echo \"7za $*\" >> '" + log + "'\nexec /usr/bin/7za \"$@\"\n");
}
