/*
 * Installs Record as the shell host's start while a recorder lives, keeping recorders as a stack
 * through current and outer_, so they must end in reverse order of creation.
 */
#include "tests/support/shell_recorder.h"

namespace {
// The recorder of the innermost scope; a start has no room for more.
TShellRecorder* current = nullptr;
}  // namespace

TShellRecorder::TShellRecorder()
    : before_(SetShellHost({Record, WindowsMajorVersion()})),
      outer_(current),
      forward_(outer_ ? outer_->forward_ : before_.Start) {
  current = this;
}

TShellRecorder::~TShellRecorder() {
  current = outer_;
  SetShellHost(before_);
}

void TShellRecorder::SetMajorVersion(unsigned major) { SetShellHost({Record, major}); }

int TShellRecorder::Record(const std::string& verb, const std::string& file,
                           const std::string& parameters, const std::string& folder) {
  // Every enclosing recorder gets the verb too.
  for (TShellRecorder* r = current; r; r = r->outer_) r->verb_ = verb;
  return current->forward_(verb, file, parameters, folder);
}
