// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of varnok-cli on a parsed command line: show and export,
// diff, set, import and move, backups and restore.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/BackupsJson.h"
#include "cli/Cli.h"
#include "cli/CliArguments.h"
#include "cli/CliSave.h"
#include "loadout/Loadout.h"
#include "savefile/Backup.h"
#include "savefile/FolderAccess.h"

namespace varnok::cli {

class Commands {
 public:
  Commands(const Text& text, FileAccess& files, FolderAccess& folders, const CliStreams& streams)
      : m_text(text), m_files(files), m_folders(folders), m_io(streams) {}

  int Show(const Request& request);
  int Diff(const Request& request);
  int Set(const Request& request);
  int Import(const Request& request);
  int Move(const Request& request);
  int Backups(const Request& request);
  int Restore(const Request& request);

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
  // Writes exactly these slots' codes and counts, as import does, once the
  // pair rule holds.
  int WriteExactly(LoadedSave& save, const Inventory& inventory, const Request& request);
  // Where the save's backups are; says why on standard error when that
  // cannot be known.
  std::optional<BackupPlace> PlaceOfBackups(const std::string& save);
  int RefuseLoadout(const std::string& source, const LoadoutRead& read);
  int UsageError(const std::string& message);

  const Text& m_text;
  FileAccess& m_files;
  FolderAccess& m_folders;
  const CliStreams& m_io;
};

}  // namespace varnok::cli
