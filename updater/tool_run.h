#pragma once
// The updater's runs of its tools (Wget, 7-Zip) as children in its console.

#include <string>

#include "platform/process.h"

namespace updater {

// The window mode every tool run of the updater passes: the child's
// window shown.
constexpr int kWindowShown = 1;

// The updater's RunAndWait: as Vantorel's, but window mode kWindowShown
// asks for the child's window to be shown (SW_SHOW). Anything but 0 is a
// failed run, a negative code too (ExecuteAndWait).
int RunWithWindowMode(const std::string& commandLine, int windowMode);
// The same, with the child ended at its limits; a watched file past its
// size counts as a failure also when the child ended first.
int RunWithLimits(const std::string& commandLine, int windowMode, const TChildLimits& limits);

}  // namespace updater
