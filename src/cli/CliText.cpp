// SPDX-License-Identifier: GPL-3.0-or-later
// Message language and the save messages, which come from the catalogue
// the windows use, so a player meets the same words in both programs.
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

namespace {

std::string WithDetail(std::string message, const Text& text, const SaveResult& result) {
  if (const std::string detail = FailureDetail(text, result); !detail.empty()) {
    message += "\n  (" + detail + ")";
  }
  return message;
}

}  // namespace

std::string LoadFailureMessage(const Text& text, const SaveResult& result) {
  return WithDetail(varnok::LoadFailureMessage(text, FrontEnd::CommandLine, result), text, result);
}

std::string SaveFailureMessage(const Text& text, const SaveResult& result) {
  return WithDetail(varnok::SaveFailureMessage(text, FrontEnd::CommandLine, result), text, result);
}

}  // namespace varnok::cli
