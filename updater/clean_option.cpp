#include "updater/clean_option.h"

namespace updater {

namespace {
// One "-" starts an option; a second "-" makes it a long one, which may
// carry a value after "=".
bool IsCleanOption(const std::string& param) {
  if (param.empty() || param[0] != '-') return false;
  std::string name = param.substr(1);
  if (!name.empty() && name[0] == '-') name = name.substr(1, name.find('=') - 1);
  return name == "c" || name == "clean";
}
}  // namespace

bool HasCleanOption(const std::vector<std::string>& params) {
  for (const std::string& p : params)
    if (IsCleanOption(p)) return true;
  return false;
}

}  // namespace updater
