// SPDX-License-Identifier: GPL-3.0-or-later
// Everything varnok-cli does through the editor's own load, edit and save
// code, in one place: loading a save, the set command's edits as the window
// makes them, and the one safe write.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "editing/EditingRules.h"
#include "editing/ItemMoves.h"
#include "savefile/Backup.h"
#include "savefile/FileAccess.h"
#include "savefile/SaveFile.h"
#include "savefile/SaveFormat.h"

namespace varnok::cli {

// A save as loaded, ready to be written back with the window's checks.
class LoadedSave {
 public:
  // Reads the save at `path`; `save` is set only when that works.
  static SaveResult Load(const std::string& path, FileAccess& files, std::optional<LoadedSave>& save);

  [[nodiscard]] const std::string& path() const { return m_path; }
  // The 73 slots as loaded.
  [[nodiscard]] Inventory inventory() const;
  // The inventory region as read, markers and the gap included.
  [[nodiscard]] const RegionBytes& region() const;
  // What a save of `inventory` would leave in the region.
  [[nodiscard]] RegionBytes Compose(const Inventory& inventory) const;
  // Writes `inventory` the way the window's ﾃﾞｰﾀ保存 does, keeping a
  // backup first when `backup` asks for one.
  SaveResult Write(const Inventory& inventory, FileAccess& files, const BackupRequest* backup);

 private:
  LoadedSave() = default;

  std::string m_path;
  std::optional<LoadedFile> m_loaded;
};

// One SLOT=ITEM[:COUNT] of set, resolved to a code. Without a count the
// slot's count is what the window would leave: its own when the slot held
// the item already, else the item's standard count.
struct SetRequest {
  std::size_t slot = 0;  // 0..7 carried, 8..72 box
  ItemCode code = 0;
  std::optional<std::uint8_t> count;
};

struct SetOutcome {
  bool refused = false;  // the carried list breaks the pair rule; nothing changed
  std::array<bool, kCarriedSlotCount / 2> brokenPairs{};
  Inventory inventory;  // when not refused: the inventory a save would write
  CarriedMoves moves;   // when not refused: what the carried apply moved
};

// Does in the editing session what a player does in the window: picks each
// item in its slot, applies the carried list (pair rule, grouping, gap
// closing) when a carried slot was set and the box when a box slot was,
// then sets each count given where the apply put its item.
SetOutcome SetAsInWindow(const Inventory& loaded, std::span<const SetRequest> requests);

// Moves, swaps, merges, copies or sends an item in the editing session, as
// a drag, a paste or a send in the window does: the move rules decide,
// and the result says what a save would write.
MoveResult MoveAsInWindow(const Inventory& loaded, const MoveRequest& request);

}  // namespace varnok::cli
