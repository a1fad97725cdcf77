// SPDX-License-Identifier: GPL-3.0-or-later
// The session round: picks, applies, counts and moves through EditSession,
// checked against the rules, then its history walked back and forth.
#include "SessionRound.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editing/EditSession.h"
#include "editing/EditingRules.h"
#include "editing/ItemMoves.h"
#include "items/ItemTable.h"
#include "savefile/SaveFormat.h"

namespace varnok::fuzz {
namespace {

// The steps as the window's undo stack keeps them: picks in one slot and
// nudges of one count merge, and a merge that changes nothing is dropped.
class History {
 public:
  void Push(const std::optional<SessionStep>& step) {
    if (!step) {
      return;
    }
    if (!m_steps.empty() && MergeSteps(m_steps.back(), *step)) {
      if (m_steps.back().before == m_steps.back().after) {
        m_steps.pop_back();
      }
      return;
    }
    m_steps.push_back(*step);
  }

  [[nodiscard]] const std::vector<SessionStep>& steps() const { return m_steps; }

 private:
  std::vector<SessionStep> m_steps;
};

const SlotScript& ScriptOf(const Round& round, std::size_t slot) {
  return IsCarriedSlot(slot) ? round.carried[slot] : round.box[IndexInList(slot)];
}

// The list-wide actions, asked for by an unchanged name in slot 1 of a
// list (every count of that list to standard) or in box slot 2 (empty the
// box).
void ListWideAction(EditSession& session, std::size_t slot, History& history) {
  if (slot == 0 || slot == kFirstBoxSlot) {
    const bool carried = slot == 0;
    history.Push(session.ResetAllCounts(carried));
    for (std::size_t i = carried ? 0 : kFirstBoxSlot; i < (carried ? kFirstBoxSlot : kSlotCount); ++i) {
      Require(!session.CanChangeCount(i) || session.Slot(i).count == DefaultCount(session.Slot(i).code),
              "every count of the list is its item's standard count");
    }
  } else if (slot == SlotNumber(SlotList::Box, 1)) {
    history.Push(session.EmptyBox());
    for (std::size_t i = kFirstBoxSlot; i < kSlotCount; ++i) {
      Require(session.Slot(i).code == 0 && !session.IsPending(i), "an emptied box holds nothing and waits for nothing");
    }
  }
}

// The items as a player counts them, sorted: a weapon filling a carried
// pair is one item, any other filled slot one.
using Items = std::vector<std::pair<ItemCode, std::uint8_t>>;

Items ItemsOf(const Inventory& inventory) {
  Items items;
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    const ItemSlot& item = SlotIn(inventory, slot);
    if (item.code == 0) {
      continue;
    }
    items.emplace_back(item.code, item.count);
    if (IsCarriedSlot(slot) && slot % 2 == 0 && IsTwoSlotWeapon(item.code) &&
        SlotIn(inventory, slot + 1).code == item.code) {
      ++slot;
    }
  }
  std::sort(items.begin(), items.end());
  return items;
}

std::map<ItemCode, unsigned> TotalsOf(const Inventory& inventory) {
  std::map<ItemCode, unsigned> totals;
  for (const auto& [code, count] : ItemsOf(inventory)) {
    totals[code] += count;
  }
  return totals;
}

// A move asked by an unchanged slot with a raw text, which no pick reads:
// its first byte names the target, its second what to do (move, copy,
// send to the other list, or paste the item its third and fourth bytes
// name). The move rules' promise is the oracle: a move or a swap neither
// loses nor makes an item, a merge keeps every code's total, and a copy or
// a paste makes no item but the one it put.
void TryMove(EditSession& session, std::size_t slot, const std::string& raw, History& history) {
  const auto byte = [&raw](std::size_t i) -> std::uint8_t {
    return i < raw.size() ? static_cast<std::uint8_t>(raw[i]) : std::uint8_t{0};
  };
  const std::size_t to = byte(0) % kSlotCount;
  const unsigned what = byte(1) % 4U;
  const Inventory before{session.applied().carried, session.applied().box};
  SessionMove result;
  if (what == 3) {
    result = session.Paste({byte(2), byte(3)}, to);
  } else {
    const MoveKind kind = what == 0 ? MoveKind::Move : what == 1 ? MoveKind::Copy : MoveKind::Send;
    result = session.Move({kind, slot, to});
  }
  const Inventory& after = session.applied();
  if (!result.step) {
    Require(after == before, "a move that is no step changes nothing");
    Require(result.move.outcome != MoveOutcome::Changed || result.pendingSlot.has_value(),
            "a changing move is a step unless a name waits");
    return;
  }
  Require(result.move.outcome == MoveOutcome::Changed && after == result.move.after,
          "a move's step leaves what the move said");
  Require(!result.pendingSlot && !TouchesPending(session, result.move),
          "a move that is a step touches no waiting name");
  switch (result.move.action) {
    case MoveAction::Moved:
    case MoveAction::Swapped:
      Require(ItemsOf(after) == ItemsOf(before), "a move or a swap neither loses nor makes an item");
      break;
    case MoveAction::Merged:
      Require(TotalsOf(after) == TotalsOf(before), "a merge keeps every item's total");
      break;
    case MoveAction::Copied:
    case MoveAction::Pasted: {
      const Items was = ItemsOf(before);
      const Items now = ItemsOf(after);
      Items made;
      std::set_difference(now.begin(), now.end(), was.begin(), was.end(), std::back_inserter(made));
      Require(made.size() <= 1 &&
                  (made.empty() || made.front() == std::make_pair(result.move.moved.code, result.move.moved.count)),
              "a copy or a paste makes no item but the one it put");
      break;
    }
  }
  if (!(after.carried == before.carried)) {
    CarriedTexts texts;
    for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
      texts.at(i) = std::string(NameOf(after.carried.at(i).code));
    }
    Require(CheckPairs(texts), "a move leaves the carried list within the pair rule");
  }
  history.Push(result.step);
}

void MarkTouched(const Inventory& now, const Inventory& start, BoxTouched& boxTouched) {
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    boxTouched[i] = boxTouched[i] || !(now.box[i] == start.box[i]);
  }
}

}  // namespace

void SessionRound(const Round& round, OpenedSave& state, BoxTouched& boxTouched) {
  EditSession session(state.inventory, state.loaded);
  History history;
  const Inventory start{state.inventory.carried, state.inventory.box};
  const EditorState startEditors = session.editors();
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    const SlotScript& edit = ScriptOf(round, slot);
    if (!edit.changed || edit.kind == TextKind::Raw) {
      continue;
    }
    int code = 0;
    if (edit.kind == TextKind::Name) {
      code = edit.index % static_cast<int>(kNamedItemCount);
    } else if (edit.kind == TextKind::WeaponName) {
      code = CodeForName(kTwoSlotWeaponNames[edit.index % kTwoSlotWeaponNames.size()]);
    }
    history.Push(session.Pick(slot, code));
  }

  // What the rules make of the same picks: a picked entry is its code.
  const EditorState picked = session.editors();
  CarriedEdits carriedEdits;
  BoxEdits boxEdits;
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    const int index = picked.shown[slot];
    const bool changed = index != picked.set[slot];
    SlotEdit edit(index >= 0 ? std::string(NameOf(static_cast<unsigned>(index))) : std::string(), changed,
                  index >= 0 ? std::optional<ItemCode>(static_cast<ItemCode>(index)) : std::nullopt);
    if (IsCarriedSlot(slot)) {
      carriedEdits[slot] = edit;
    } else {
      boxEdits[IndexInList(slot)] = edit;
    }
  }
  Inventory expected = start;
  if (!round.skipCarried) {
    const bool refused = varnok::ApplyCarried(expected.carried, carriedEdits).refused;
    const ApplyResult result = session.ApplyCarried();
    Require((result.outcome == ApplyOutcome::Refused) == refused, "the session refuses as the pair rule does");
    history.Push(result.step);
  }
  if (!round.skipBox) {
    varnok::ApplyBox(expected.box, boxEdits);
    history.Push(session.ApplyBox().step);
  }
  Require(session.applied() == expected, "the session's applies give what the rules give for the same picks");
  MarkTouched(state.inventory, start, boxTouched);
  // A refused apply is mended pair by pair, as 組をそろえる does it.
  while (const std::optional<std::size_t> broken = session.FirstSlotBreakingPair()) {
    const std::optional<SessionStep> step = session.MatchPair(*broken);
    Require(step && !session.BreaksPair(*broken), "matching a broken pair mends it in one step");
    Require(session.applied() == expected, "matching a pair changes only what the editors show");
    history.Push(step);
  }
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    const SlotScript& edit = ScriptOf(round, slot);
    if (edit.changed || edit.kind != TextKind::Name) {
      continue;
    }
    const bool allowed = session.CanChangeCount(slot);
    const int was = session.Slot(slot).count;
    // A carried weapon pair counts from its first slot.
    const int from = session.CountOf(slot);
    if (edit.index % 4 == 1) {
      const std::optional<SessionStep> step = session.SetCount(slot, edit.index);
      Require(allowed || !step, "no count change where the count cannot be changed");
      Require(!step || session.Slot(slot).count == edit.index, "a count change sets the count");
      history.Push(step);
    } else if (edit.index % 4 == 2) {
      const int delta = edit.index / 4 % 23 - 11;
      const std::optional<SessionStep> step = session.NudgeCount(slot, delta);
      Require(allowed || !step, "no nudge where the count cannot be changed");
      Require(session.Slot(slot).count == (step ? std::clamp(from + delta, 0, 255) : was),
              "a nudge moves the count within 0..255, or changes nothing");
      history.Push(step);
    } else if (edit.index % 4 == 3) {
      ListWideAction(session, slot, history);
    }
    if (const std::optional<std::size_t> partner = session.PairPartner(slot)) {
      Require(session.Slot(*partner).count == session.Slot(slot).count || session.Slot(slot).count == was,
              "a count change on a weapon pair changes both of its slots");
    }
  }
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    const SlotScript& edit = ScriptOf(round, slot);
    if (!edit.changed && edit.kind == TextKind::Raw) {
      TryMove(session, slot, edit.raw, history);
    }
  }
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    const ItemSlot inFile = SlotIn(state.loaded->region, slot);
    Require(session.IsUnsaved(slot) == !(session.Slot(slot) == inFile), "a slot is unsaved exactly when it differs");
  }

  // All the way back and forward again, then the round's own undos.
  const std::vector<SessionStep>& steps = history.steps();
  const SessionSnapshot end{session.applied(), session.editors()};
  // std::views::reverse, which the check suggests, does not build with
  // clang 14 and GCC 12's library, which the fuzz build uses.
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {  // NOLINT(modernize-loop-convert)
    session.Undo(*step);
  }
  Require(session.applied() == start && session.editors() == startEditors,
          "undoing every step gives the session's start back");
  for (const SessionStep& step : steps) {
    session.Redo(step);
  }
  Require(session.applied() == end.applied && session.editors() == end.editors,
          "redoing every step gives its end back");
  const std::size_t undos = std::min<std::size_t>(round.undoSteps, steps.size());
  for (std::size_t k = 0; k < undos; ++k) {
    session.Undo(steps[steps.size() - 1 - k]);
  }
  MarkTouched(state.inventory, start, boxTouched);
}

}  // namespace varnok::fuzz
