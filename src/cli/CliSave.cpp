// SPDX-License-Identifier: GPL-3.0-or-later
// The only calls varnok-cli makes into LoadSave, WriteSave and the editing
// session, so that the commands stay on the window's path when that path
// changes.
#include "cli/CliSave.h"

#include <vector>

#include "editing/EditSession.h"
#include "editing/EditingRules.h"
#include "items/ItemTable.h"

namespace varnok::cli {

SaveResult LoadedSave::Load(const std::string& path, FileAccess& files, std::optional<LoadedSave>& save) {
  LoadedSave loaded;
  loaded.m_path = path;
  SaveResult result = LoadSave(path, loaded.m_inventory, loaded.m_loaded, files);
  if (result.ok()) {
    save = std::move(loaded);
  }
  return result;
}

Inventory LoadedSave::inventory() const { return ParseRegion(region()); }

const RegionBytes& LoadedSave::region() const { return m_loaded->region; }

RegionBytes LoadedSave::Compose(const Inventory& inventory) const { return ComposeRegion(region(), inventory); }

SaveResult LoadedSave::Write(const Inventory& inventory, FileAccess& files) {
  m_inventory = inventory;
  return WriteSave(m_path, *m_loaded, m_inventory, files);
}

namespace {

// Where each carried slot's item ends up when the carried apply groups the
// two-slot weapons at the front and closes the gaps. Those moves look at
// codes only, so the same moves applied to the slots' numbers, carried in
// the counts, tell each item's way.
std::array<std::size_t, kCarriedSlotCount> CarriedMoves(const CarriedList& beforeMoves) {
  CarriedList tagged{};
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    tagged.at(i) = {beforeMoves.at(i).code, static_cast<std::uint8_t>(i)};
  }
  GroupPairs(tagged);
  CompactCarried(tagged);
  std::array<std::size_t, kCarriedSlotCount> to{};
  for (std::size_t j = 0; j < kCarriedSlotCount; ++j) {
    if (tagged.at(j).code != 0) {
      to.at(tagged.at(j).count) = j;
    }
  }
  return to;
}

}  // namespace

SetOutcome SetAsInWindow(const Inventory& loaded, std::span<const SetRequest> requests) {
  // The session works on an inventory of its own; nothing of the file is
  // needed to compute what a save would write.
  Inventory inventory = loaded;
  const std::optional<LoadedFile> noFile;
  EditSession session(inventory, noFile);
  CarriedList beforeMoves = loaded.carried;
  bool carried = false;
  bool box = false;
  for (const SetRequest& request : requests) {
    (void)session.Pick(request.slot, EditSession::IndexFor(request.code));
    if (IsCarriedSlot(request.slot)) {
      beforeMoves.at(request.slot).code = request.code;
      carried = true;
    } else {
      box = true;
    }
  }
  const std::array<std::size_t, kCarriedSlotCount> moves = CarriedMoves(beforeMoves);
  if (carried && session.ApplyCarried().outcome == ApplyOutcome::Refused) {
    SetOutcome refused{true, {}, loaded};
    for (std::size_t k = 0; k < refused.brokenPairs.size(); ++k) {
      refused.brokenPairs.at(k) = session.IsPairBroken(2 * k);
    }
    return refused;
  }
  if (box) {
    session.ApplyBox();
  }
  std::vector<std::size_t> whereNow;
  for (const SetRequest& request : requests) {
    whereNow.push_back(IsCarriedSlot(request.slot) ? moves.at(request.slot) : request.slot);
    if (request.code == 0) {
      continue;  // an empty slot has no count to set
    }
    if (request.count) {
      (void)session.SetCount(whereNow.back(), *request.count);
    } else {
      (void)session.ResetCount(whereNow.back());
    }
  }
  return {false, {}, session.applied()};
}

}  // namespace varnok::cli
