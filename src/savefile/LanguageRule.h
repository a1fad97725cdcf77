// SPDX-License-Identifier: GPL-3.0-or-later
// Which language a front end starts in: one rule for the windows and the
// command-line tool, over the environment's values and the system's
// interface language, both passed in so that a table can try every case.
//
// The first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not
// empty decides: English when it starts with "en", Japanese otherwise.
// LANGUAGE is a list ("en_US:ja"); its first entry decides. Japanese when
// none is set.
//
// The tool also follows the convention of command-line programs: the C
// locale (C, C.UTF-8, POSIX) means the untranslated messages, which are
// English here, and, as gettext does, a C locale in LC_ALL, LC_MESSAGES or
// LANG outweighs LANGUAGE. For the windows C is only the locale of a bare
// session, not a choice of language, and they stay Japanese.
//
// On Windows the user's interface language (Settings, Time & language)
// decides for the windows, which are not started from a shell. The tool
// follows the environment there too (a shell of MSYS2 or Cygwin sets LANG)
// and is Japanese without it, as it has always been: a script's output
// must not change with a setting it can neither see nor set for one run;
// --english or LANG=C asks for English.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "items/Language.h"

namespace varnok {

// A variable's value, or nullptr when it is not set: std::getenv, or a
// table in tests.
using EnvironmentLookup = std::function<const char*(const char*)>;

enum class LocaleConvention {
  Window,  // only a language name starting with "en" means English
  Tool,    // C and POSIX mean English too
};

// What the environment asks for; nothing when none of the four is set.
std::optional<Language> LanguageFromEnvironment(const EnvironmentLookup& getenv, LocaleConvention convention);

// The language of a Windows language identifier (a LANGID):
// English for every English of LANG_ENGLISH, whatever the country.
Language LanguageOfWindowsLanguageId(std::uint16_t languageId);

// The user's interface language on Windows (GetUserDefaultUILanguage);
// nothing on other systems, which say it through the environment.
std::optional<Language> SystemInterfaceLanguage();

// The language the windows start in: the system's interface language
// where there is one (Windows), else the environment, else Japanese.
Language WindowLanguage(const EnvironmentLookup& getenv, std::optional<Language> system);

// The language the tool speaks: the environment (with C and POSIX as
// English), else Japanese, on every system.
Language ToolLanguage(const EnvironmentLookup& getenv);

// The window program's --lang: "--lang ja", "--lang en" or "--lang=en",
// the last one given counting, none after a lone "--".
struct LanguageOption {
  std::optional<Language> language;  // nothing when none was given
  std::string problem;               // not empty when the option is wrong
};

// `args` without the program's name; `messages` is the language of the
// problem's words.
LanguageOption ParseLanguageOption(const std::vector<std::string>& args, Language messages);

}  // namespace varnok
