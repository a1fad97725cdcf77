// SPDX-License-Identifier: GPL-3.0-or-later
// The editing session: pending editors, applies through the rules, counts,
// and the snapshots that undo and redo put back.
#include "editing/EditSession.h"

#include <algorithm>
#include <vector>

#include "editing/ItemMoves.h"
#include "items/ItemTable.h"
#include "savefile/SaveMessages.h"

namespace varnok {

EditSession::EditSession(Inventory& inventory, const std::optional<LoadedFile>& loaded)
    : m_inventory(inventory), m_loaded(loaded) {
  SetEditorsFromSlots(0, kSlotCount);
}

bool MergeSteps(SessionStep& earlier, const SessionStep& later) {
  const bool merging = later.kind == StepKind::Pick || later.kind == StepKind::NudgeCount;
  if (!merging || earlier.kind != later.kind || earlier.slot != later.slot) {
    return false;
  }
  earlier.after = later.after;
  return true;
}

std::string ListActionLine(const Text& text, StepKind kind, bool carried, const std::optional<SessionStep>& step) {
  const std::size_t first = carried ? 0 : kFirstBoxSlot;
  const std::size_t last = carried ? kFirstBoxSlot : kSlotCount;
  std::size_t changed = 0;
  if (step) {
    // A slot whose stored item stays empty still changes when a name
    // waiting in it is dropped: the player sees its editor change.
    for (std::size_t i = first; i < last; ++i) {
      if (!(SlotIn(step->before.applied, i) == SlotIn(step->after.applied, i)) ||
          step->before.editors.shown.at(i) != step->after.editors.shown.at(i)) {
        ++changed;
      }
    }
  }
  const std::string number = std::to_string(changed);
  const std::string slots = changed == 1 ? " slot" : " slots";
  if (kind == StepKind::EmptyBox) {
    return changed == 0 ? text("アイテムボックスはもう空です。", "The item box is empty already.")
                        : text("アイテムボックスの " + number + " つのスロットを空にしました。",
                               "Emptied " + number + slots + " of the item box.");
  }
  const std::string list = text(carried ? "所持アイテム" : "アイテムボックス", carried ? "carried" : "item box");
  return changed == 0
             ? text(list + "に、標準に戻す個数はありません。", "No " + list + " count differs from its standard one.")
             : text(list + "の " + number + " つのスロットの個数を標準に戻しました。",
                    "Reset the counts of " + number + " " + list + slots + " to standard.");
}

int EditSession::IndexFor(ItemCode code) { return code < kNamedItemCount ? static_cast<int>(code) : -1; }

const ItemSlot& EditSession::Slot(std::size_t slot) const { return SlotIn(m_inventory, slot); }

ItemSlot& EditSession::MutableSlot(std::size_t slot) { return SlotIn(m_inventory, slot); }

// Without a loaded file there is nothing to differ from: the slot counts as
// saved.
ItemSlot EditSession::FileSlot(std::size_t slot) const {
  if (!m_loaded) {
    return Slot(slot);
  }
  return SlotIn(m_loaded->region, slot);
}

Inventory EditSession::file() const { return m_loaded ? ParseRegion(m_loaded->region) : applied(); }

void EditSession::SetEditorsFromSlots(std::size_t first, std::size_t last) {
  for (std::size_t i = first; i < last; ++i) {
    const int index = IndexFor(Slot(i).code);
    m_editors.shown[i] = index;
    m_editors.set[i] = index;
  }
}

void EditSession::RecheckPairs() {
  const auto broken = BrokenPairs(CarriedTextsShown());
  for (std::size_t k = 0; k < kCarriedPairCount; ++k) {
    // A mark stays only while its pair still breaks the rule; a pair is
    // marked only by a refused apply.
    m_brokenPairs[k] = m_brokenPairs[k] && broken[k];
  }
}

CarriedTexts EditSession::CarriedTextsShown() const {
  CarriedTexts texts;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    texts[i] = EditOf(i).text;
  }
  return texts;
}

std::optional<SessionStep> EditSession::Pick(std::size_t slot, int index) {
  if (m_editors.shown.at(slot) == index) {
    return std::nullopt;
  }
  const SessionSnapshot before = Snapshot();
  m_editors.shown[slot] = index;
  if (IsCarriedSlot(slot)) {
    RecheckPairs();
  }
  const bool carried = IsCarriedSlot(slot);
  return SessionStep{.kind = StepKind::Pick,
                     .slot = slot,
                     .carriedEditors = carried,
                     .boxEditors = !carried,
                     .before = before,
                     .after = Snapshot()};
}

bool EditSession::IsPending(std::size_t slot) const { return m_editors.shown.at(slot) != m_editors.set.at(slot); }

ItemSlot EditSession::WaitingSlot(std::size_t slot) const { return AppliedEdit(Slot(slot), EditOf(slot)); }

bool EditSession::IsUnsaved(std::size_t slot) const {
  const ItemSlot& now = Slot(slot);
  const ItemSlot saved = FileSlot(slot);
  return now.code != saved.code || now.count != saved.count;
}

bool EditSession::IsPairBroken(std::size_t slot) const { return IsCarriedSlot(slot) && m_brokenPairs.at(slot / 2); }

bool EditSession::BreaksPair(std::size_t slot) const {
  return IsCarriedSlot(slot) && BrokenPairs(CarriedTextsShown()).at(slot / 2);
}

std::optional<std::size_t> EditSession::FirstSlotBreakingPair() const {
  const auto broken = BrokenPairs(CarriedTextsShown());
  for (std::size_t k = 0; k < broken.size(); ++k) {
    if (broken[k]) {
      return 2 * k;
    }
  }
  return std::nullopt;
}

std::size_t EditSession::PendingCarriedCount() const {
  std::size_t n = 0;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    n += IsPending(i) ? 1 : 0;
  }
  return n;
}

std::size_t EditSession::PendingBoxCount() const {
  std::size_t n = 0;
  for (std::size_t i = kFirstBoxSlot; i < kSlotCount; ++i) {
    n += IsPending(i) ? 1 : 0;
  }
  return n;
}

std::size_t EditSession::PendingCount() const { return PendingCarriedCount() + PendingBoxCount(); }

std::size_t EditSession::UnsavedCount() const {
  std::size_t n = 0;
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    n += IsUnsaved(i) ? 1 : 0;
  }
  return n;
}

// The list index is the item code, so a picked entry names its own code,
// also where several codes share its name.
SlotEdit EditSession::EditOf(std::size_t slot) const {
  const int index = m_editors.shown[slot];
  const std::string_view text = index >= 0 ? NameOf(static_cast<unsigned>(index)) : std::string_view{};
  std::optional<ItemCode> picked;
  if (index >= 0) {
    picked = static_cast<ItemCode>(index);
  }
  return {std::string(text), IsPending(slot), picked};
}

ApplyResult EditSession::ApplyCarried() {
  CarriedEdits edits;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    edits[i] = EditOf(i);
  }
  const SessionSnapshot before = Snapshot();
  const CarriedApplyResult result = varnok::ApplyCarried(m_inventory.carried, edits);
  if (result.refused) {
    m_brokenPairs = BrokenPairs(result.texts);
    return {ApplyOutcome::Refused, std::nullopt, {}};
  }
  m_brokenPairs = {};
  // The eight editors are set from the new codes, which keeps a shared name
  // on its own code.
  SetEditorsFromSlots(0, kFirstBoxSlot);
  if (m_inventory.carried == before.applied.carried) {
    return {ApplyOutcome::Unchanged, std::nullopt, result.moves};
  }
  return {ApplyOutcome::Changed,
          SessionStep{.kind = StepKind::ApplyCarried, .carriedEditors = true, .before = before, .after = Snapshot()},
          result.moves};
}

ApplyResult EditSession::ApplyBox() {
  BoxEdits edits;
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    edits[i] = EditOf(SlotNumber(SlotList::Box, i));
  }
  const SessionSnapshot before = Snapshot();
  varnok::ApplyBox(m_inventory.box, edits);
  // The box editors keep their texts and count as set from their slots. A
  // picked entry is now its slot's code; only an unnamed code keeps showing
  // the empty text.
  for (std::size_t i = kFirstBoxSlot; i < kSlotCount; ++i) {
    m_editors.set[i] = m_editors.shown[i];
  }
  if (m_inventory.box == before.applied.box) {
    return {ApplyOutcome::Unchanged, std::nullopt, {}};
  }
  return {ApplyOutcome::Changed,
          SessionStep{.kind = StepKind::ApplyBox, .boxEditors = true, .before = before, .after = Snapshot()},
          {}};
}

bool EditSession::CanChangeCount(std::size_t slot) const { return Slot(slot).code != 0 && !IsPending(slot); }

std::optional<std::size_t> EditSession::PairPartner(std::size_t slot) const {
  if (!IsCarriedSlot(slot)) {
    return std::nullopt;
  }
  const std::size_t partner = slot ^ 1U;
  const ItemCode code = Slot(slot).code;
  if (!IsTwoSlotWeapon(code) || Slot(partner).code != code) {
    return std::nullopt;
  }
  return partner;
}

std::uint8_t EditSession::CountOf(std::size_t slot) const {
  return PairPartner(slot) ? Slot(slot & ~std::size_t{1}).count : Slot(slot).count;
}

void EditSession::SetPairCount(std::size_t slot, std::uint8_t count) {
  MutableSlot(slot).count = count;
  if (const std::optional<std::size_t> partner = PairPartner(slot)) {
    MutableSlot(*partner).count = count;
  }
}

std::optional<SessionStep> EditSession::SetCount(std::size_t slot, std::uint8_t count) {
  if (!CanChangeCount(slot)) {
    return std::nullopt;
  }
  const SessionSnapshot before = Snapshot();
  SetPairCount(slot, count);
  if (applied() == before.applied) {
    return std::nullopt;
  }
  return SessionStep{.kind = StepKind::ChangeCount, .slot = slot, .before = before, .after = Snapshot()};
}

std::optional<SessionStep> EditSession::ResetCount(std::size_t slot) {
  if (!CanChangeCount(slot)) {
    return std::nullopt;
  }
  std::optional<SessionStep> step = SetCount(slot, DefaultCount(Slot(slot).code));
  if (step) {
    step->kind = StepKind::DefaultCount;
  }
  return step;
}

std::optional<SessionStep> EditSession::NudgeCount(std::size_t slot, int delta) {
  if (!CanChangeCount(slot)) {
    return std::nullopt;
  }
  const int count = std::clamp(static_cast<int>(CountOf(slot)) + delta, 0, 255);
  std::optional<SessionStep> step = SetCount(slot, static_cast<std::uint8_t>(count));
  if (step) {
    step->kind = StepKind::NudgeCount;
  }
  return step;
}

std::optional<SessionStep> EditSession::ResetAllCounts(bool carried) {
  const std::size_t first = carried ? 0 : kFirstBoxSlot;
  const std::size_t last = carried ? kFirstBoxSlot : kSlotCount;
  const SessionSnapshot before = Snapshot();
  for (std::size_t i = first; i < last; ++i) {
    if (CanChangeCount(i)) {
      SetPairCount(i, DefaultCount(Slot(i).code));
    }
  }
  if (applied() == before.applied) {
    return std::nullopt;
  }
  return SessionStep{.kind = StepKind::AllDefaultCounts, .slot = first, .before = before, .after = Snapshot()};
}

std::optional<SessionStep> EditSession::EmptyBox() {
  const SessionSnapshot before = Snapshot();
  BoxEdits edits;
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    edits[i] = SlotEdit(std::string(NameOf(0)), true, ItemCode{0});
  }
  varnok::ApplyBox(m_inventory.box, edits);
  SetEditorsFromSlots(kFirstBoxSlot, kSlotCount);
  if (Snapshot() == before) {
    return std::nullopt;
  }
  return SessionStep{
      .kind = StepKind::EmptyBox, .slot = kFirstBoxSlot, .boxEditors = true, .before = before, .after = Snapshot()};
}

SessionMove EditSession::Move(const MoveRequest& request) { return Take(PlanMove(m_inventory, request)); }

SessionMove EditSession::Paste(ItemSlot item, std::size_t to) { return Take(PlanPaste(m_inventory, item, to)); }

std::optional<SessionStep> EditSession::PutList(const Inventory& after, SlotList list) {
  const SessionSnapshot before = Snapshot();
  const bool carried = list == SlotList::Carried;
  if (carried) {
    m_inventory.carried = after.carried;
    SetEditorsFromSlots(0, kFirstBoxSlot);
  } else {
    m_inventory.box = after.box;
    SetEditorsFromSlots(kFirstBoxSlot, kSlotCount);
  }
  RecheckPairs();
  if (Snapshot() == before) {
    return std::nullopt;
  }
  return SessionStep{.kind = StepKind::PasteList,
                     .slot = carried ? 0 : kFirstBoxSlot,
                     .carriedEditors = carried,
                     .boxEditors = !carried,
                     .before = before,
                     .after = Snapshot()};
}

std::optional<SessionStep> EditSession::RestoreFrom(const Inventory& inventory) {
  const SessionSnapshot before = Snapshot();
  m_inventory = inventory;
  m_brokenPairs = {};
  SetEditorsFromSlots(0, kSlotCount);
  if (Snapshot() == before) {
    return std::nullopt;
  }
  return SessionStep{.kind = StepKind::Restore,
                     .slot = 0,
                     .carriedEditors = true,
                     .boxEditors = true,
                     .before = before,
                     .after = Snapshot()};
}

SessionMove EditSession::Take(MoveResult planned) {
  SessionMove result{std::move(planned), std::nullopt, std::nullopt};
  const MoveResult& move = result.move;
  if (move.outcome != MoveOutcome::Changed) {
    return result;
  }
  std::vector<std::size_t> touched{move.from, move.to};
  touched.insert(touched.end(), move.changed.begin(), move.changed.end());
  for (const std::size_t slot : touched) {
    if (slot < kSlotCount && IsPending(slot)) {
      result.pendingSlot = slot;
      return result;
    }
  }
  const SessionSnapshot before = Snapshot();
  m_inventory.carried = move.after.carried;
  m_inventory.box = move.after.box;
  bool carried = false;
  bool box = false;
  for (const std::size_t slot : move.changed) {
    // None of these waits for a name, so the editor simply follows its slot.
    const int index = IndexFor(Slot(slot).code);
    m_editors.shown[slot] = index;
    m_editors.set[slot] = index;
    (IsCarriedSlot(slot) ? carried : box) = true;
  }
  RecheckPairs();
  result.step = SessionStep{.kind = StepKind::Move,
                            .slot = move.from < kSlotCount ? move.from : move.to,
                            .carriedEditors = carried,
                            .boxEditors = box,
                            .before = before,
                            .after = Snapshot()};
  return result;
}

std::optional<SessionStep> EditSession::MatchPair(std::size_t slot) {
  if (!BreaksPair(slot)) {
    return std::nullopt;
  }
  // Only the five weapons break a pair, and their names are theirs alone,
  // so the entry shown is the weapon's code.
  auto weaponShown = [this](std::size_t i) {
    const int index = m_editors.shown[i];
    return index >= 0 && IsTwoSlotWeapon(static_cast<ItemCode>(index));
  };
  const std::size_t partner = slot ^ 1U;
  const std::size_t target = weaponShown(slot) ? partner : slot;
  const SessionSnapshot before = Snapshot();
  m_editors.shown[target] = m_editors.shown[target ^ 1U];
  RecheckPairs();
  return SessionStep{.kind = StepKind::MatchPair,
                     .slot = slot & ~std::size_t{1},
                     .carriedEditors = true,
                     .before = before,
                     .after = Snapshot()};
}

void EditSession::Restore(const SessionStep& step, const SessionSnapshot& snapshot) {
  m_inventory.carried = snapshot.applied.carried;
  m_inventory.box = snapshot.applied.box;
  auto copy = [&](std::size_t first, std::size_t last) {
    std::copy(snapshot.editors.shown.begin() + static_cast<std::ptrdiff_t>(first),
              snapshot.editors.shown.begin() + static_cast<std::ptrdiff_t>(last),
              m_editors.shown.begin() + static_cast<std::ptrdiff_t>(first));
    std::copy(snapshot.editors.set.begin() + static_cast<std::ptrdiff_t>(first),
              snapshot.editors.set.begin() + static_cast<std::ptrdiff_t>(last),
              m_editors.set.begin() + static_cast<std::ptrdiff_t>(first));
  };
  if (step.carriedEditors) {
    copy(0, kFirstBoxSlot);
  }
  if (step.boxEditors) {
    copy(kFirstBoxSlot, kSlotCount);
  }
  // A mark made since the snapshot, by a refused apply, stays while its
  // pair still breaks the rule; the marks the snapshot's carried editors
  // had come back with them, also a mark that a pick had mended away.
  RecheckPairs();
  if (step.carriedEditors) {
    for (std::size_t k = 0; k < kCarriedPairCount; ++k) {
      m_brokenPairs[k] = m_brokenPairs[k] || snapshot.brokenPairs[k];
    }
  }
}

void EditSession::Undo(const SessionStep& step) { Restore(step, step.before); }

void EditSession::Redo(const SessionStep& step) { Restore(step, step.after); }

}  // namespace varnok
