// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of varnok-cli on a parsed command line: show and export,
// diff, set, import and move.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/CliArguments.h"
#include "cli/CliSave.h"
#include "loadout/Loadout.h"

namespace varnok::cli {

class Commands {
 public:
  Commands(const Text& text, FileAccess& files, const CliStreams& streams)
      : m_text(text), m_files(files), m_io(streams) {}

  int Show(const Request& request);
  int Diff(const Request& request);
  int Set(const Request& request);
  int Import(const Request& request);
  int Move(const Request& request);

 private:
  std::optional<LoadedSave> Load(const std::string& path);
  // Whether a writing command may write the save it names.
  bool MayWrite(const Request& request);
  // Finds the code of each item; says, slot by slot, what is missing or
  // not one.
  bool Resolve(const std::vector<std::string>& items, std::vector<SetRequest>& wanted);
  // Writes `inventory` (or, on a dry run, only says what would change).
  // `moved` is what the apply moved, said once the write is done or
  // planned; empty when nothing moved.
  int Commit(LoadedSave& save, const Inventory& inventory, const Request& request, const std::string& moved);
  void PrintChanges(const FileSlots& before, const FileSlots& after, bool json);
  void SayBrokenPairs(const std::array<bool, kCarriedSlotCount / 2>& broken);
  int RefuseLoadout(const std::string& source, const LoadoutRead& read);
  int UsageError(const std::string& message);

  const Text& m_text;
  FileAccess& m_files;
  const CliStreams& m_io;
};

}  // namespace varnok::cli
