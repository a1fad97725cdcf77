// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the messages, as the environment or the command line
// asks for it.
#include "cli/CliText.h"

#include <algorithm>

namespace varnok::cli {

Language LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(name);
    if (value == nullptr || *value == '\0') {
      continue;
    }
    const std::string_view locale(value);
    const bool english = locale == "C" || locale == "POSIX" || locale.starts_with("C.") || locale.starts_with("en");
    return english ? Language::English : Language::Japanese;
  }
  return Language::Japanese;
}

bool AsksForEnglish(const std::vector<std::string>& args) {
  const auto end = std::find(args.begin(), args.end(), "--");
  return std::find(args.begin(), end, "--english") != end;
}

}  // namespace varnok::cli
