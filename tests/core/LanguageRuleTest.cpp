// SPDX-License-Identifier: GPL-3.0-or-later
// The language each front end starts in, over the environment and the
// system's interface language, and the window program's --lang.
#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "savefile/LanguageRule.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace varnok {
namespace {

using Env = std::map<std::string, std::string>;

EnvironmentLookup LookupIn(const Env& env) {
  return [&env](const char* name) -> const char* {
    const auto found = env.find(name);
    return found == env.end() ? nullptr : found->second.c_str();
  };
}

std::string Trace(const Env& env) {
  std::string trace;
  for (const auto& [name, value] : env) {
    trace += name + "=" + value + " ";
  }
  return trace;
}

constexpr Language ja = Language::Japanese;
constexpr Language en = Language::English;

// Without a system language, as on Linux: the environment alone decides,
// the two front ends apart only where C and POSIX are concerned.
TEST(LanguageRule, TheFirstVariableSetDecides) {
  struct Case {
    Env env;
    Language window;
    Language tool;
  };
  const Case cases[] = {
      {{}, ja, ja},
      {{{"LANG", "ja_JP.UTF-8"}}, ja, ja},
      {{{"LANG", "en_US.UTF-8"}}, en, en},
      {{{"LANG", "en"}}, en, en},
      {{{"LANG", "de_DE.UTF-8"}}, ja, ja},
      {{{"LANG", "C"}}, ja, en},
      {{{"LANG", "C.UTF-8"}}, ja, en},
      {{{"LANG", "POSIX"}}, ja, en},
      {{{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "en_US"}}, ja, ja},
      {{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, en, en},
      {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, ja, ja},
      // Set but empty counts as not set.
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en_US"}}, en, en},
      {{{"LANGUAGE", ""}, {"LANG", "en_US"}}, en, en},
      // LANGUAGE comes first, and the first entry of its list decides.
      {{{"LANGUAGE", "en_US:ja"}, {"LANG", "ja_JP.UTF-8"}}, en, en},
      {{{"LANGUAGE", "ja:en"}, {"LC_ALL", "en_US.UTF-8"}}, ja, ja},
      {{{"LANGUAGE", "en"}}, en, en},
      {{{"LANGUAGE", "fr:en"}, {"LANG", "en_US"}}, ja, ja},
      {{{"LANGUAGE", ":en"}, {"LANG", "ja_JP"}}, en, en},
      {{{"LANGUAGE", ":"}, {"LANG", "en_US"}}, en, en},
      // In the C locale gettext leaves LANGUAGE aside, and so does the tool;
      // for the windows C says nothing, and LANGUAGE decides.
      {{{"LANGUAGE", "ja"}, {"LANG", "C"}}, ja, en},
      {{{"LANGUAGE", "en"}, {"LC_ALL", "C.UTF-8"}}, en, en},
      {{{"LANGUAGE", "C"}, {"LANG", "ja_JP"}}, ja, en},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Trace(c.env));
    EXPECT_EQ(WindowLanguage(LookupIn(c.env), std::nullopt), c.window);
    EXPECT_EQ(ToolLanguage(LookupIn(c.env)), c.tool);
  }
  EXPECT_EQ(LanguageFromEnvironment(LookupIn({}), LocaleConvention::Window), std::nullopt);
  EXPECT_EQ(LanguageFromEnvironment(LookupIn({{"LANG", ""}}), LocaleConvention::Tool), std::nullopt);
}

// With a system language, as on Windows: it decides for the windows; the
// tool goes by the environment alone, Japanese when it says nothing.
TEST(LanguageRule, TheSystemLanguageDecidesForTheWindows) {
  struct Case {
    Env env;
    Language system;
    Language window;
    Language tool;
  };
  const Case cases[] = {
      {{}, en, en, ja},
      {{}, ja, ja, ja},
      {{{"LANG", "ja_JP.UTF-8"}}, en, en, ja},
      {{{"LANG", "en_US.UTF-8"}}, ja, ja, en},
      {{{"LANG", "C"}}, ja, ja, en},
      {{{"LANG", ""}}, en, en, ja},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Trace(c.env) + (c.system == en ? "system English" : "system Japanese"));
    EXPECT_EQ(WindowLanguage(LookupIn(c.env), c.system), c.window);
    EXPECT_EQ(ToolLanguage(LookupIn(c.env)), c.tool);
  }
}

TEST(LanguageRule, EveryEnglishOfWindowsIsEnglish) {
  const std::pair<std::uint16_t, Language> cases[] = {
      {0x0409, en},  // English (United States)
      {0x0809, en},  // English (United Kingdom)
      {0x1009, en},  // English (Canada)
      {0x0411, ja},  // Japanese
      {0x0407, ja},  // German
      {0x0009, en},  // English, no country
      {0x0000, ja},  // neutral
      {0x0c04, ja},  // Chinese (Hong Kong): 0x04, not 0x09, in the low bits
  };
  for (const auto& [id, language] : cases) {
    EXPECT_EQ(LanguageOfWindowsLanguageId(id), language) << std::hex << id;
  }
#ifdef _WIN32
  EXPECT_EQ(SystemInterfaceLanguage(), LanguageOfWindowsLanguageId(GetUserDefaultUILanguage()));
#else
  EXPECT_EQ(SystemInterfaceLanguage(), std::nullopt);
#endif
}

TEST(LanguageRule, LangOptionTakesJaOrEn) {
  struct Case {
    std::vector<std::string> args;
    std::optional<Language> language;
    std::string problem;
  };
  const Case cases[] = {
      {{}, std::nullopt, ""},
      {{"save.dat"}, std::nullopt, ""},
      {{"--lang", "en"}, en, ""},
      {{"--lang", "ja"}, ja, ""},
      {{"--lang=en"}, en, ""},
      {{"-platform", "offscreen", "--lang", "en"}, en, ""},
      {{"--lang", "en", "--lang=ja"}, ja, ""},
      {{"--", "--lang", "fr"}, std::nullopt, ""},
      {{"--language", "en"}, std::nullopt, ""},
      {{"--lang"}, std::nullopt, "--lang の後に ja か en を付けてください。"},
      {{"--lang", "fr"}, std::nullopt, "「fr」: --lang は ja か en です。"},
      {{"--lang", "EN"}, std::nullopt, "「EN」: --lang は ja か en です。"},
      {{"--lang="}, std::nullopt, "「」: --lang は ja か en です。"},
      {{"--lang", "en_US"}, std::nullopt, "「en_US」: --lang は ja か en です。"},
      {{"--lang", "en", "--lang", "x"}, std::nullopt, "「x」: --lang は ja か en です。"},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& arg : c.args) {
      trace += arg + " ";
    }
    SCOPED_TRACE(trace);
    const LanguageOption option = ParseLanguageOption(c.args, ja);
    EXPECT_EQ(option.language, c.language);
    EXPECT_EQ(option.problem, c.problem);
  }
  EXPECT_EQ(ParseLanguageOption({"--lang", "fr"}, en).problem, "\"fr\": --lang is ja or en.");
  EXPECT_EQ(ParseLanguageOption({"--lang"}, en).problem, "--lang needs ja or en after it.");
}

}  // namespace
}  // namespace varnok
