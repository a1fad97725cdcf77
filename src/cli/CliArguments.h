// SPDX-License-Identifier: GPL-3.0-or-later
// varnok-cli's command line: what it asks for, its parsing, and the help in
// both languages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/CliText.h"

namespace varnok::cli {

enum class Command { Show, Export, Import, Set, Move, Diff, Backups, Restore };

// What the command line asked for, filled in by the parser.
struct Request {
  Command command = Command::Show;
  bool english = false;
  bool json = false;
  bool dryRun = false;
  bool anyName = false;
  bool copy = false;  // move --copy
  // import --carried / --box: only that list of the loadout; both, or
  // neither, carry both.
  bool carriedOnly = false;
  bool boxOnly = false;
  bool noBackup = false;
  std::string save;
  std::string other;  // diff's second save, import's loadout, restore's backup, help's command
  std::vector<std::string> assignments;
  std::string from;  // move's FROM and TO, as typed
  std::string to;
};

// Parses `args` into `request`. Where the run ends with the parsing (help,
// the version, a mistake, which are printed here), returns its status.
std::optional<int> ParseCommandLine(const std::vector<std::string>& args, const Text& text, const CliStreams& streams,
                                    Request& request);

}  // namespace varnok::cli
