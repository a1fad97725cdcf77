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

// Japanese, like the windows, unless the locale that decides messages
// (LC_ALL, else LC_MESSAGES, else LANG: the first one set and not empty)
// is C, POSIX or English.
Language LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv);

// Whether --english is among the arguments (before a lone "--").
bool AsksForEnglish(const std::vector<std::string>& args);

}  // namespace varnok::cli
