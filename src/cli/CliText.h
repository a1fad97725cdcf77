// SPDX-License-Identifier: GPL-3.0-or-later
// The language of varnok-cli's messages: from the environment, or English
// when asked for. The messages themselves are in CliMessages.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/SaveMessages.h"

namespace varnok::cli {

using varnok::Language;
using varnok::Text;

// The tool's language from the environment alone, by the core's rule with
// the tool's convention (savefile/LanguageRule.h): Japanese, like the
// windows, unless LANGUAGE or the locale that decides messages asks for
// English, or the locale is C or POSIX.
Language LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv);

// Whether --english is among the arguments (before a lone "--").
bool AsksForEnglish(const std::vector<std::string>& args);

}  // namespace varnok::cli
