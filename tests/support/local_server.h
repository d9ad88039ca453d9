#pragma once
// A web server on 127.0.0.1 over one folder, for the length of a test.

#include <string>
#include <vector>

class LocalServer {
 public:
  explicit LocalServer(const std::string& folder);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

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
