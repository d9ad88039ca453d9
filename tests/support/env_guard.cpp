/*
 * Each variable's state is recorded just before its first change, and the destructor puts every
 * one back, setting it to its old value or unsetting it.
 */
#include "tests/support/env_guard.h"

#include <cstdlib>

namespace {
void SetVariable(const std::string& name, const std::string& value) {
#ifdef _WIN32
  ::_putenv_s(name.c_str(), value.c_str());
#else
  ::setenv(name.c_str(), value.c_str(), 1);
#endif
}

void UnsetVariable(const std::string& name) {
#ifdef _WIN32
  ::_putenv_s(name.c_str(), "");
#else
  ::unsetenv(name.c_str());
#endif
}
}  // namespace

TEnvGuard::TEnvGuard(const char* name, const char* value) {
  if (value) Set(name, value);
  else Unset(name);
}

TEnvGuard::~TEnvGuard() {
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->Had) SetVariable(it->Name, it->Value);
    else UnsetVariable(it->Name);
  }
}

void TEnvGuard::Save(const std::string& name) {
  // Only the first change of a name is recorded, so restoring goes back to the state from before
  // the guard, not to an in-between value.
  for (const TSaved& s : saved_)
    if (s.Name == name) return;
  const char* v = std::getenv(name.c_str());
  // Had keeps a variable that was unset apart from one set to an empty value. The value is copied
  // at once, so later changes cannot alter it.
  saved_.push_back(TSaved{name, v != nullptr, v ? v : ""});
}

void TEnvGuard::Set(const std::string& name, const std::string& value) {
  Save(name);
  SetVariable(name, value);
}

void TEnvGuard::Unset(const std::string& name) {
  Save(name);
  UnsetVariable(name);
}

void TEnvGuard::UnsetDesktop() {
  Unset("DISPLAY");
  Unset("WAYLAND_DISPLAY");
}
