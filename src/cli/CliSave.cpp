// SPDX-License-Identifier: GPL-3.0-or-later
// The only calls varnok-cli makes into LoadSave, WriteSave and the editing
// session, so that the commands stay on the window's path when that path
// changes.
#include "cli/CliSave.h"

#include <utility>

#include "editing/EditSession.h"
#include "editing/EditingRules.h"
#include "items/ItemTable.h"

namespace varnok::cli {

SaveResult LoadedSave::Load(const std::string& path, FileAccess& files, std::optional<LoadedSave>& save) {
  LoadedSave loaded;
  loaded.m_path = path;
  // The slots are read again from the region when asked for.
  Inventory inventory;
  SaveResult result = LoadSave(path, inventory, loaded.m_loaded, files);
  if (result.ok()) {
    save = std::move(loaded);
  }
  return result;
}

Inventory LoadedSave::inventory() const { return ParseRegion(region()); }

const RegionBytes& LoadedSave::region() const { return m_loaded->region; }

RegionBytes LoadedSave::Compose(const Inventory& inventory) const { return ComposeRegion(region(), inventory); }

SaveResult LoadedSave::Write(const Inventory& inventory, FileAccess& files, const BackupRequest* backup) {
  return WriteSave(m_path, *m_loaded, inventory, files, backup);
}

SetOutcome SetAsInWindow(const Inventory& loaded, std::span<const SetRequest> requests) {
  // The session works on an inventory of its own; nothing of the file is
  // needed to compute what a save would write.
  Inventory inventory = loaded;
  const std::optional<LoadedFile> noFile;
  EditSession session(inventory, noFile);
  bool carried = false;
  bool box = false;
  for (const SetRequest& request : requests) {
    (void)session.Pick(request.slot, EditSession::IndexFor(request.code));
    (IsCarriedSlot(request.slot) ? carried : box) = true;
  }
  CarriedMoves moves;
  if (carried) {
    ApplyResult applied = session.ApplyCarried();
    if (applied.outcome == ApplyOutcome::Refused) {
      SetOutcome refused{true, {}, loaded, {}};
      for (std::size_t k = 0; k < refused.brokenPairs.size(); ++k) {
        refused.brokenPairs.at(k) = session.IsPairBroken(2 * k);
      }
      return refused;
    }
    moves = std::move(applied.moves);
  }
  if (box) {
    session.ApplyBox();
  }
  // Without a count the apply has decided it, as in the window: a new item
  // gets its standard count, and the item a slot already held keeps its own.
  // An empty slot has no count to set.
  for (const SetRequest& request : requests) {
    if (request.code == 0 || !request.count) {
      continue;
    }
    std::size_t whereNow = request.slot;
    for (const CarriedMove& move : moves.moves) {
      if (IsCarriedSlot(request.slot) && move.from == request.slot) {
        whereNow = move.to;
      }
    }
    (void)session.SetCount(whereNow, *request.count);
  }
  return {false, {}, session.applied(), std::move(moves)};
}

MoveResult MoveAsInWindow(const Inventory& loaded, const MoveRequest& request) {
  Inventory inventory = loaded;
  const std::optional<LoadedFile> noFile;
  EditSession session(inventory, noFile);
  // A fresh session waits for no name, so nothing here is refused for one.
  return session.Move(request).move;
}

}  // namespace varnok::cli
