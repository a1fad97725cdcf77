// SPDX-License-Identifier: GPL-3.0-or-later
// Backups of a save, kept before Varnok first writes it: where they go,
// their names, how one is made and read back, and which are kept.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/FileAccess.h"
#include "savefile/FolderAccess.h"
#include "savefile/SaveFormat.h"

namespace varnok {

// The newest backups of each save that are kept; a save is about 8 KB.
inline constexpr std::size_t kBackupsKept = 30;

// Backups end as the game's saves do, so the chooser lists them and opens
// them like any save.
inline constexpr std::string_view kSaveExtension = ".BIOHAZARD2";

// A clock time as the user's clock shows it, to the second.
struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend auto operator<=>(const LocalTime&, const LocalTime&) = default;  // NOLINT(modernize-use-nullptr)
};

LocalTime LocalTimeNow();

// "2026-12-15 01:02:03", as lists show a backup's time.
std::string ShownTime(const LocalTime& time);

// The folder that holds every backup, from the environment as `lookup`
// gives it: $XDG_DATA_HOME/varnok/backups, or ~/.local/share/varnok/backups
// when XDG_DATA_HOME is unset or not absolute, on Linux;
// %LOCALAPPDATA%\Varnok\backups on Windows. Nothing when the environment
// names no such place.
std::optional<std::string> BackupRootFrom(const std::function<std::optional<std::string>(const char*)>& lookup);

// The same from this program's own environment.
std::optional<std::string> BackupRoot();

// The folder of backups for saves in the folder `fullFolder` (a full
// path): its last name, for a person, and a short hash of the whole path,
// so that two games' SAVE01 never mix. "Save 3f2a9c01".
std::string GroupFolderName(std::string_view fullFolder);

// "SAVE03" for ".../SAVE03.BIOHAZARD2": the file's name without the
// extension, which every backup gets back.
std::string SaveStem(std::string_view savePath);

// "SAVE03 2026-12-15 01-02-03.BIOHAZARD2"; from the second one in the same
// second on, " (2)", " (3)" before the extension.
std::string BackupName(std::string_view stem, const LocalTime& time, int counter);

// Where the backups of one save lie.
struct BackupPlace {
  std::string root;    // every backup's folder
  std::string folder;  // this save's folder's backups
  std::string stem;    // the names of this save's backups begin with it
};

// Finds the place of the backups of the save at `savePath`. The save's
// folder must exist; it is named in full, so that two ways to it agree.
IoStatus BackupPlaceFor(const std::string& root, const std::string& savePath, FolderAccess& folders,
                        BackupPlace& place);

struct BackupEntry {
  std::string path;
  std::string name;
  LocalTime time;
  int counter = 1;
};

// The backups of the save, newest first. A folder not yet made has none.
IoStatus ListBackups(const BackupPlace& place, FolderAccess& folders, std::vector<BackupEntry>& entries);

// The slots (0..72, carried first) whose item or count differ between two
// inventories: what a restore of one over the other changes.
std::vector<std::size_t> DifferingSlots(const Inventory& a, const Inventory& b);

// What a save needs to keep a backup first.
struct BackupRequest {
  FolderAccess* folders = nullptr;
  std::string root;  // empty: no place is known, and no backup can be made
  LocalTime time;    // the time the backup's name gives
  std::size_t keep = kBackupsKept;
};

// A request for now, in this program's own backup folder.
BackupRequest BackupRequestNow(FolderAccess& folders);

// Which step of a backup went wrong.
enum class BackupProblem {
  None,
  NoPlace,         // the environment names no folder for backups
  FolderUnusable,  // the folder could not be made, or a file is in the way
  WriteFailed,     // creating, writing, flushing or renaming the copy
  ReadBackFailed,  // the copy could not be read back
  ReadBackDiffers,
  TooLarge,  // the save is far larger than any save of the game
};

struct BackupOutcome {
  BackupProblem problem = BackupProblem::None;
  IoStatus status;      // the system's answer where it gave one
  std::string folder;   // where the backup was to go
  std::string path;     // the backup, or the newest one when it was the same
  bool copied = false;  // false when the newest backup already held these bytes

  [[nodiscard]] bool ok() const { return problem == BackupProblem::None; }
};

// The largest save that is copied: the game's saves are a few kilobytes.
inline constexpr std::size_t kLargestBackedUpSave = std::size_t{1} << 24U;

// Keeps `whole`, the save's bytes as they are on disk, as the newest
// backup of the save at `savePath`, unless the newest backup holds the
// same bytes already: written to a temporary name, flushed, renamed into
// place and read back. Then the backups beyond the newest `keep` are
// removed.
BackupOutcome MakeBackup(const BackupRequest& request, const std::string& savePath, std::span<const std::byte> whole);

}  // namespace varnok
