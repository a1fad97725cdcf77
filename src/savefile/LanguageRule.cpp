// SPDX-License-Identifier: GPL-3.0-or-later
// The language rule, and the Windows call that names the interface
// language.
#include "savefile/LanguageRule.h"

#include <string_view>

#include "savefile/SaveMessages.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace varnok {

namespace {

// "C", "C.UTF-8" and "POSIX": no language at all.
bool IsCLocale(std::string_view locale) { return locale == "C" || locale == "POSIX" || locale.starts_with("C."); }

bool IsEnglish(std::string_view locale, LocaleConvention convention) {
  return locale.starts_with("en") || (convention == LocaleConvention::Tool && IsCLocale(locale));
}

// The value when it is set and not empty.
std::optional<std::string_view> ValueOf(const EnvironmentLookup& getenv, const char* name) {
  const char* value = getenv(name);
  if (value == nullptr || *value == '\0') {
    return std::nullopt;
  }
  return std::string_view(value);
}

// The first entry of LANGUAGE's list that is not empty.
std::optional<std::string_view> FirstListed(std::string_view list) {
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    if (!entry.empty()) {
      return entry;
    }
    if (colon == std::string_view::npos) {
      break;
    }
    list.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

Language LanguageOf(std::string_view locale, LocaleConvention convention) {
  return IsEnglish(locale, convention) ? Language::English : Language::Japanese;
}

}  // namespace

std::optional<Language> LanguageFromEnvironment(const EnvironmentLookup& getenv, LocaleConvention convention) {
  std::optional<std::string_view> locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = ValueOf(getenv, name);
    if (locale) {
      break;
    }
  }
  if (convention == LocaleConvention::Tool && locale && IsCLocale(*locale)) {
    return Language::English;
  }
  if (const auto list = ValueOf(getenv, "LANGUAGE")) {
    if (const auto first = FirstListed(*list)) {
      return LanguageOf(*first, convention);
    }
  }
  if (locale) {
    return LanguageOf(*locale, convention);
  }
  return std::nullopt;
}

Language LanguageOfWindowsLanguageId(std::uint16_t languageId) {
  // PRIMARYLANGID and LANG_ENGLISH, spelt out so that every system builds it.
  constexpr std::uint16_t kPrimaryMask = 0x3ff;
  constexpr std::uint16_t kEnglish = 0x09;
  return (languageId & kPrimaryMask) == kEnglish ? Language::English : Language::Japanese;
}

std::optional<Language> SystemInterfaceLanguage() {
#ifdef _WIN32
  return LanguageOfWindowsLanguageId(GetUserDefaultUILanguage());
#else
  return std::nullopt;
#endif
}

Language WindowLanguage(const EnvironmentLookup& getenv, std::optional<Language> system) {
  if (system) {
    return *system;
  }
  return LanguageFromEnvironment(getenv, LocaleConvention::Window).value_or(Language::Japanese);
}

Language ToolLanguage(const EnvironmentLookup& getenv) {
  return LanguageFromEnvironment(getenv, LocaleConvention::Tool).value_or(Language::Japanese);
}

LanguageOption ParseLanguageOption(const std::vector<std::string>& args, Language messages) {
  const Text text(messages);
  constexpr std::string_view kOption = "--lang";
  LanguageOption option;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") {
      break;
    }
    std::string_view value;
    if (arg == kOption) {
      if (i + 1 == args.size()) {
        return {std::nullopt, text("--lang の後に ja か en を付けてください。", "--lang needs ja or en after it.")};
      }
      value = args[++i];
    } else if (arg.starts_with("--lang=")) {
      value = arg.substr(kOption.size() + 1);
    } else {
      continue;
    }
    if (value == "ja") {
      option.language = Language::Japanese;
    } else if (value == "en") {
      option.language = Language::English;
    } else {
      return {std::nullopt,
              text("「", "\"") + std::string(value) + text("」: --lang は ja か en です。", "\": --lang is ja or en.")};
    }
  }
  return option;
}

}  // namespace varnok
