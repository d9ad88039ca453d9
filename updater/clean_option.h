#pragma once
// The updater's one command-line option, which chooses the clean mode.

#include <string>
#include <vector>

namespace updater {

// Case-sensitive: -c, --c, -clean, --clean, or --c= / --clean= with anything
// after the "=".
bool HasCleanOption(const std::vector<std::string>& params);

}  // namespace updater
