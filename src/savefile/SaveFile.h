// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the inventory of a save file into memory and writing it back in
// place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "savefile/Backup.h"
#include "savefile/FileAccess.h"
#include "savefile/SaveFormat.h"

namespace varnok {

// What we know of the file as we last loaded or wrote it. A save compares
// the file against this before it writes a byte.
struct LoadedFile {
  FileIdentity identity;
  // The region as last loaded or saved: the last one known to be in the
  // file. A save whose outcome is uncertain leaves it as it was.
  RegionBytes region{};
  // The regions that saves with an uncertain outcome tried to write, since
  // the load or the last save that worked. The file may hold any mix of
  // these and `region`, byte by byte, and all of it is our own doing.
  std::vector<RegionBytes> uncertainWrites;
  // A backup of the file was kept since this load: later saves of the same
  // opening need none, as the backup holds the file as it was before.
  bool backedUp = false;
};

enum class SaveError {
  None,
  // Refusals before anything is written: the file is as it was.
  NotFound,
  NotRegularFile,
  AccessDenied,
  Locked,
  TooShort,
  ReadFailed,
  NotSameFile,
  ChangedOnDisk,
  BackupFailed,  // the backup asked for could not be made, so nothing was written
  // A write or its read-back went wrong, the original bytes were put back
  // where the file differed, and the file was read back from the device:
  // it is as it was before this save.
  WriteFailed,
  VerifyFailed,     // the written bytes could not be read back
  ReadBackDiffers,  // they were read back, and differ from what was written
  // The file may hold the old or the new inventory, or a mix.
  FlushFailed,
  RestoreFailed,  // a write failed, and putting the original back failed or could not be confirmed
  // Every write went through, but the check after writing failed, and
  // putting the original back could not be confirmed either.
  CheckRestoreFailed,
};

struct SaveResult {
  SaveError error = SaveError::None;
  std::string reason;  // the system's words, for the curious; may be empty
  // What the system said went wrong, where it said something; a full disk
  // or a read-only place gets its own words whatever the stage.
  IoErrorKind cause = IoErrorKind::None;
  // TooShort: the file's size in bytes.
  std::uint64_t fileSize = 0;
  // An earlier save of this session ended uncertain and nothing has put the
  // file right since: even a save that changed nothing leaves it holding
  // whatever mix that attempt left.
  bool earlierAttemptUncertain = false;
  // The common cause the system gave, if any, and the call that failed:
  // the detail line says these in our own words, `reason` only the rest.
  SystemCause system = SystemCause::None;
  std::string call{};
  // The backup this save asked for: where it is, or why it could not be
  // made (BackupFailed).
  BackupOutcome backup{};

  [[nodiscard]] bool ok() const { return error == SaveError::None; }
  // True when this save may have left the file holding the old or the new
  // inventory, or a mix; false when it is known to hold what it held before.
  [[nodiscard]] bool fileStateUncertain() const {
    return error == SaveError::FlushFailed || error == SaveError::RestoreFailed ||
           error == SaveError::CheckRestoreFailed;
  }
};

// Reads the 73 slots of the file at `path` into `inventory`, and what a
// later save must find there into `loaded`. On any failure both are left
// exactly as they were.
SaveResult LoadSave(const std::string& path, Inventory& inventory, std::optional<LoadedFile>& loaded,
                    FileAccess& files);

// Writes the 73 slots of `inventory` and their markers into the file at
// `path` in place. The file must still be the one `loaded` describes,
// unchanged since (or changed only by our own earlier saves whose outcome
// was uncertain); the write is flushed and read back, and undone if
// anything goes wrong on the way. `loaded` follows what the file is then
// known to hold.
// With `backup`, and no backup kept since the load, the whole file is first
// kept as a backup, under the same lock and checks, and the save is refused
// when that cannot be done.
SaveResult WriteSave(const std::string& path, LoadedFile& loaded, const Inventory& inventory, FileAccess& files,
                     const BackupRequest* backup = nullptr);

}  // namespace varnok
