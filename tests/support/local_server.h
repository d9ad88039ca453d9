#pragma once
// A web server on 127.0.0.1 over one folder, for the length of a test.

#include <string>
#include <vector>

class TLocalServer {
 public:
  explicit TLocalServer(const std::string& folder);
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
