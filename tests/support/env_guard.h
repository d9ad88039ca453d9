#pragma once
// Environment variables changed for the length of a scope: each one is
// put back at the end as it was before its first change.

#include <string>
#include <utility>
#include <vector>

class TEnvGuard {
 public:
  TEnvGuard() = default;
  // One variable set to value, or cleared for nullptr.
  TEnvGuard(const char* name, const char* value);
  ~TEnvGuard();
  TEnvGuard(const TEnvGuard&) = delete;
  TEnvGuard& operator=(const TEnvGuard&) = delete;

  void Set(const std::string& name, const std::string& value);
  void Unset(const std::string& name);
  // No desktop session: a program started through the shell waits for
  // this one's end instead of opening a terminal window.
  void UnsetDesktop();

 private:
  void Save(const std::string& name);

  struct TSaved {
    std::string Name;
    bool Had = false;
    std::string Value;
  };
  std::vector<TSaved> saved_;
};
