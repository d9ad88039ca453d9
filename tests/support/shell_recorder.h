#pragma once
// The shell start for the length of a scope: the verb of each start kept,
// the start itself passed on to the one before, and the Windows major
// version as the test sets it.

#include <string>

#include "platform/shell.h"

class TShellRecorder {
 public:
  // The version stays what it was until SetMajorVersion.
  TShellRecorder();
  ~TShellRecorder();
  TShellRecorder(const TShellRecorder&) = delete;
  TShellRecorder& operator=(const TShellRecorder&) = delete;

  void SetMajorVersion(unsigned major);
  // The verb of the last start in this scope (in a recorder's nested in it
  // too); "" before the first.
  const std::string& LastVerb() const { return verb_; }

 private:
  static int Record(const std::string& verb, const std::string& file,
                    const std::string& parameters, const std::string& folder);

  TShellHost before_;
  TShellRecorder* outer_;
  // The start the recorders pass each start on to: the one before the
  // outermost.
  decltype(TShellHost::Start) forward_;
  std::string verb_;
};
