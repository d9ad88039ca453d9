// A child program for the tests of the process and shell routines:
//   exit N                    ends with exit code N
//   record FILE ARGS...       writes its working folder, then one line per
//                             argument, into FILE
//   capture FILE MODE...      sends its standard output into FILE, then MODE
//   sleep SECONDS             sleeps, then ends with exit code 0
//   fill FILE                 writes into FILE without end
//   say TEXT                  prints TEXT and a line end
//   run PARTS...              RunAndWait on the parts joined with blanks,
//                             inside RunProgram, and prints the exit code
//   runprompt PARTS...        as run, then prints the line it reads at a
//                             prompt
//   shellrun FILE FOLDER PARAMETERS
//                             ShellRun inside RunProgram, prints the result
//   interrupt                 (POSIX) sends SIGINT to its parent, then to
//                             itself, as Ctrl+C in a terminal does to the
//                             foreground programs; ends with 0 if it lives
//   codepages                 (Windows) prints the ANSI code page and the
//                             console's input and output code pages
// With TESTCHILD_WGET=FOLDER set, whatever its arguments, a Wget stand-in:
// the address's last part names a file of FOLDER, copied to -O's file or
// into -P's folder; it ends with the code FILE.code holds, read unsigned as
// Windows' exit codes are (0 without one), or 8, a server's error, when
// FOLDER has no such file.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/shell_run.h"
#include "common/tool_run.h"
#include "platform/console.h"
#include "platform/runerror.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace {
std::vector<std::string> words;

void RunBlock() {
  std::string line;
  for (size_t i = 0; i < words.size(); ++i) line += (i ? " " : "") + words[i];
  const int code = RunAndWait(line);
  std::printf("exit code %d\n", code);
}

void RunPromptBlock() {
  RunBlock();
  std::fflush(stdout);
  Write(" > ");
  const std::string line = ReadLn();
  std::printf("read %s\n", line.c_str());
}

void ShellRunBlock() {
  const int result = ShellRun(words.at(0), words.at(2), words.at(1));
  std::printf("ShellRun %d\n", result);
}

// Written whole under a second name and renamed, so that a test waiting
// for the record never reads half of it.
int Record(const std::vector<std::string>& args) {
  const std::string part = args.at(0) + ".part";
  {
    std::ofstream out(part, std::ios::binary);
    out << std::filesystem::current_path().string() << "\n";
    for (size_t i = 1; i < args.size(); ++i) out << args[i] << "\n";
    if (!out) return 3;
  }
  std::error_code ec;
  std::filesystem::rename(part, args.at(0), ec);
  return ec ? 3 : 0;
}

// Flushed as it goes, so that a watcher sees the file grow.
int Fill(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  const std::string block(4096, 'x');
  while (out << block << std::flush) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 4;
}

int ServeAsWget(const std::string& folder, const std::vector<std::string>& args) {
  std::string output, into, address;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-O" && i + 1 < args.size()) output = args[++i];
    else if (args[i] == "-P" && i + 1 < args.size()) into = args[++i];
    else address = args[i];
  }
  std::string name = address.substr(0, address.find('?'));
  name = name.substr(name.find_last_of('/') + 1);
  const std::filesystem::path source = std::filesystem::path(folder) / name;
  if (name.empty() || !std::filesystem::exists(source)) return 8;
  if (output.empty()) output = (std::filesystem::path(into) / name).string();
  std::error_code ec;
  std::filesystem::copy_file(source, output, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) return 3;
  unsigned long code = 0;
  std::ifstream(source.string() + ".code") >> code;
  return static_cast<int>(code);
}

int Dispatch(const std::vector<std::string>& args) {
  if (args.empty()) return 100;
  const std::string mode = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (mode == "exit" && !rest.empty()) return std::atoi(rest[0].c_str());
  if (mode == "record" && !rest.empty()) return Record(rest);
  if (mode == "sleep" && !rest.empty()) {
    std::this_thread::sleep_for(std::chrono::seconds(std::atoi(rest[0].c_str())));
    return 0;
  }
  if (mode == "fill" && !rest.empty()) return Fill(rest[0]);
#ifndef _WIN32
  if (mode == "interrupt") {
    ::kill(::getppid(), SIGINT);
    ::raise(SIGINT);
    return 0;
  }
#else
  if (mode == "codepages")
    return std::printf("code pages %u %u %u\n", ::GetACP(), ::GetConsoleCP(),
                       ::GetConsoleOutputCP()) > 0 ? 0 : 5;
#endif
  if (mode == "say" && !rest.empty()) return std::printf("%s\n", rest[0].c_str()) > 0 ? 0 : 5;
  if (mode == "capture" && !rest.empty()) {
    if (!std::freopen(rest[0].c_str(), "w", stdout)) return 101;
    return Dispatch(std::vector<std::string>(rest.begin() + 1, rest.end()));
  }
  words = rest;
  if (mode == "run") return RunProgram(RunBlock);
  if (mode == "runprompt") return RunProgram(RunPromptBlock);
  if (mode == "shellrun" && rest.size() == 3) return RunProgram(ShellRunBlock);
  return 100;
}
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (const char* wget = std::getenv("TESTCHILD_WGET")) return ServeAsWget(wget, args);
  return Dispatch(args);
}
