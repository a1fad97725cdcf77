// SPDX-License-Identifier: GPL-3.0-or-later
// The language of varnok-cli's messages and the words for a save that
// cannot be opened or written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/SaveFile.h"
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

// The shared words for a save that cannot be opened or saved, with the
// command line's way out and the system's words on a line of their own.
std::string LoadFailureMessage(const Text& text, const SaveResult& result);
std::string SaveFailureMessage(const Text& text, const SaveResult& result);

}  // namespace varnok::cli
