// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of varnok-cli, run on arguments already in UTF-8, writing to
// streams, so tests can run them without a process.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliMessages.h"
#include "cli/CliText.h"
#include "savefile/FileAccess.h"

namespace varnok::cli {

// The exit statuses, which a script reads as what became of the file.
// Done, or no difference (diff).
inline constexpr int kExitOk = 0;
// Refused, or a difference (diff): nothing was written.
inline constexpr int kExitRefused = 1;
// The command line is wrong, or an input (a save, a loadout) cannot be read.
inline constexpr int kExitUsage = 2;
// A save failed in a way that leaves the file's state unconfirmed.
inline constexpr int kExitUncertain = 3;

struct CliStreams {
  std::ostream& out;  // results: show, export, diff and the changes made
  std::ostream& err;  // messages, in the language of the user
  std::istream& in;   // a loadout given as "-"
};

// Runs one command. `args` leaves out the program's name. Nothing escapes
// as an exception: what was not foreseen is reported and gives kExitUsage.
int RunCli(const std::vector<std::string>& args, Language environment, FileAccess& files, const CliStreams& streams);

}  // namespace varnok::cli
