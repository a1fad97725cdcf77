// SPDX-License-Identifier: GPL-3.0-or-later
// The state of one run of the program, created at start and handed to the
// windows.
#pragma once

#include <optional>
#include <string>

#include "items/Language.h"
#include "savefile/SaveFile.h"
#include "savefile/SaveFormat.h"

namespace varnok {

// The chooser sets savePath; opening the editor replaces the inventory and
// what is known of the file; the apply actions change the inventory; saving
// writes it and updates what is known of the file. The windows speak
// `language`, chosen at start and changed only through UseLanguage
// (ui/QtTranslation.h); it is never written to disk.
struct ProgramState {
  std::string savePath;
  Inventory inventory{};
  std::optional<LoadedFile> loaded;
  Language language = Language::Japanese;
};

}  // namespace varnok
