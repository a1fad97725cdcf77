// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the messages, as the environment or the command line
// asks for it.
#include "cli/CliText.h"

#include <algorithm>

#include "savefile/LanguageRule.h"

namespace varnok::cli {

Language LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv) { return ToolLanguage(getenv); }

bool AsksForEnglish(const std::vector<std::string>& args) {
  const auto end = std::find(args.begin(), args.end(), "--");
  return std::find(args.begin(), end, "--english") != end;
}

}  // namespace varnok::cli
