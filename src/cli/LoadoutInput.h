// SPDX-License-Identifier: GPL-3.0-or-later
// Where import's loadout comes from: a file, or standard input for "-",
// read whole, with the reason on standard error when it cannot be.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "cli/CliText.h"

namespace varnok::cli {

// The loadout's text from `source`; nullopt once the reason it cannot be
// read is written to `err`.
std::optional<std::string> ReadLoadoutFrom(const std::string& source, std::istream& in, std::ostream& err,
                                           const Text& text);

}  // namespace varnok::cli
