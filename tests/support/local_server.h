#pragma once
// A web server on 127.0.0.1 over one folder, for the length of a test.

#include <string>
#include <vector>

class TLocalServer {
 public:
  // The file at the trickled path (as requested, from its "/") is sent
  // one byte a second.
  explicit TLocalServer(const std::string& folder, const std::string& trickled = "");
  ~TLocalServer();
  TLocalServer(const TLocalServer&) = delete;
  TLocalServer& operator=(const TLocalServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::string Url() const;
  // Path and query of every request so far, in order.
  std::vector<std::string> Requests() const;

 private:
  int pid_ = -1;
  int port_ = 0;
  std::string log_;
};
