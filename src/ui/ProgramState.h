// SPDX-License-Identifier: GPL-3.0-or-later
// The state of one run of the program, created at start and handed to the
// windows.
#pragma once

#include <optional>
#include <string>

#include "items/Language.h"
#include "savefile/Backup.h"
#include "savefile/SaveFile.h"
#include "savefile/SaveFormat.h"

namespace varnok {

// The chooser sets savePath; opening the editor replaces the inventory and
// what is known of the file; the apply actions change the inventory; saving
// writes it and updates what is known of the file, after a backup of the
// file as it was where backups are asked for. The windows speak
// `language`, chosen at start and changed only through UseLanguage
// (ui/QtTranslation.h); it is never written to disk.
struct ProgramState {
  std::string savePath;
  Inventory inventory{};
  std::optional<LoadedFile> loaded;
  // Where the editor keeps a backup before the first save of each opening;
  // none when not set. Its time is taken at each save.
  std::optional<BackupRequest> backups;
  Language language = Language::Japanese;
};

}  // namespace varnok
