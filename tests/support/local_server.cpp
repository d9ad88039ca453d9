/*
 * Runs tests/support/http_server.py under python3 as a child serving the folder, with the child's
 * standard output on a pipe whose first line gives the port. Requests are logged to a temporary
 * file that Requests splits into lines; the destructor sends SIGTERM, reaps the child and deletes
 * that file.
 */
#include "tests/support/local_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "tests/support/file_text.h"
#include "tests/support/program_runner.h"

TLocalServer::TLocalServer(const std::string& folder, const std::string& trickled) {
  char tmpl[] = "/tmp/vantorel-http-XXXXXX";
  // mkstemp creates the file and writes its real name over the X's in tmpl, which log_ keeps; only
  // that name is passed on.
  int fd = ::mkstemp(tmpl);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  ::close(fd);
  log_ = tmpl;
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    const std::string script = std::string(SOURCE_ROOT) + "/tests/support/http_server.py";
    ::execlp("python3", "python3", script.c_str(), folder.c_str(), "--log", log_.c_str(),
             "--trickle", trickled.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  // The whole line: closing the pipe while the server still writes its
  // line end would kill it.
  std::string line;
  char c;
  while (line.size() < 32 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(out[0]);
  // A line "41234" gives port 41234; an empty line, from a child that ended or could not start,
  // gives 0 and the throw.
  port_ = std::atoi(line.c_str());
  if (port_ <= 0) throw std::runtime_error("the test web server did not start");
}

TLocalServer::~TLocalServer() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  std::remove(log_.c_str());
}

std::string TLocalServer::Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> TLocalServer::Requests() const {
  return SplitLines(ReadFileText(log_));
}
