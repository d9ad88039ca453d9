#pragma once
// Errors that neither program handles: a tool that cannot be started, a
// failed console or file operation, input that has ended. They unwind to the
// program's entry point, which reports them and ends with exit code 217.

#include <stdexcept>
#include <string>

constexpr int kUnhandledErrorExitCode = 217;

class EUnhandledError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void RaiseError(const std::string& message);

// Runs a program's main block; returns its exit code: 0, or 217 after
// writing the report of an error nothing handled.
int RunProgram(void (*mainBlock)());
