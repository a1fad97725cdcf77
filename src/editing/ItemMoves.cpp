// SPDX-License-Identifier: GPL-3.0-or-later
// The move, swap, merge, copy and send rules, and the words for them.
#include "editing/ItemMoves.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "editing/MovesLine.h"
#include "items/ItemTable.h"

namespace varnok {

namespace {

constexpr unsigned kMaxCount = std::numeric_limits<std::uint8_t>::max();
constexpr ItemSlot kEmpty{0, 0};

std::size_t FirstSlotOf(bool carried) { return carried ? 0 : kFirstBoxSlot; }
std::size_t EndSlotOf(bool carried) { return carried ? kCarriedSlotCount : kSlotCount; }

// One item as the player sees it: a two-slot weapon filling both slots of a
// carried pair is one item in two slots; anything else is one slot.
struct Unit {
  std::size_t first = 0;
  std::size_t width = 1;
  ItemSlot item;
};

std::size_t PairStart(std::size_t slot) { return slot - slot % 2; }

bool TakesPair(ItemCode code, std::size_t slot) { return IsCarriedSlot(slot) && IsTwoSlotWeapon(code); }

// A weapon whose pair partner holds something else (as a loaded file may
// have it) is one slot, like any other item.
Unit UnitAt(const Inventory& inventory, std::size_t slot) {
  const ItemSlot& item = SlotIn(inventory, slot);
  if (TakesPair(item.code, slot)) {
    const std::size_t start = PairStart(slot);
    if (SlotIn(inventory, start).code == item.code && SlotIn(inventory, start + 1).code == item.code) {
      return {start, 2, SlotIn(inventory, start)};
    }
  }
  return {slot, 1, item};
}

// The slots an item put at `slot` fills.
std::vector<std::size_t> Footprint(ItemCode code, std::size_t slot) {
  if (TakesPair(code, slot)) {
    return {PairStart(slot), PairStart(slot) + 1};
  }
  return {slot};
}

bool Overlaps(const Unit& unit, std::size_t slot) { return slot >= unit.first && slot < unit.first + unit.width; }

void Clear(Inventory& inventory, const Unit& unit) {
  for (std::size_t i = 0; i < unit.width; ++i) {
    SlotIn(inventory, unit.first + i) = kEmpty;
  }
}

// The items other than `source` that stand in `slots`, each once.
std::vector<Unit> UnitsIn(const Inventory& inventory, const std::vector<std::size_t>& slots, const Unit& source) {
  std::vector<Unit> units;
  for (const std::size_t slot : slots) {
    const Unit unit = UnitAt(inventory, slot);
    if (unit.item.code == 0 || Overlaps(source, slot)) {
      continue;
    }
    if (std::none_of(units.begin(), units.end(), [&](const Unit& u) { return u.first == unit.first; })) {
      units.push_back(unit);
    }
  }
  return units;
}

bool AllEmpty(const Inventory& inventory, const std::vector<std::size_t>& slots) {
  return std::all_of(slots.begin(), slots.end(), [&](std::size_t s) { return SlotIn(inventory, s).code == 0; });
}

// The first place in a list where `code` fits on empty slots: one slot, or
// an empty pair for a two-slot weapon in the carried list.
std::optional<std::size_t> FirstFree(const Inventory& inventory, bool carried, ItemCode code) {
  for (std::size_t slot = FirstSlotOf(carried); slot < EndSlotOf(carried); ++slot) {
    const bool pairStart = !TakesPair(code, slot) || slot % 2 == 0;
    if (pairStart && AllEmpty(inventory, Footprint(code, slot))) {
      return slot;
    }
  }
  return std::nullopt;
}

// A move writes to a slot at most once: what it placed is never pushed out
// again.
using Placed = std::array<bool, kSlotCount>;

void Put(Inventory& inventory, Placed& placed, ItemSlot item, std::size_t slot) {
  for (const std::size_t s : Footprint(item.code, slot)) {
    SlotIn(inventory, s) = item;
    placed.at(s) = true;
  }
}

// Puts an item the move pushed out where the moved item came from when it
// fits there: a two-slot weapon arriving in the carried list pushes what
// else stands in that pair to the list's first empty slot. Otherwise the
// item goes to the first place of the list it fits. False when none is left.
bool PutBack(Inventory& inventory, Placed& placed, ItemSlot item, std::optional<std::size_t> preferred, bool carried) {
  if (preferred) {
    const std::vector<std::size_t> slots = Footprint(item.code, *preferred);
    const bool blockedByMove = std::any_of(
        slots.begin(), slots.end(), [&](std::size_t s) { return placed.at(s) && SlotIn(inventory, s).code != 0; });
    if (!blockedByMove) {
      Inventory trial = inventory;
      Placed trialPlaced = placed;
      std::vector<ItemSlot> pushed;
      for (const std::size_t s : slots) {
        if (SlotIn(trial, s).code != 0) {
          pushed.push_back(SlotIn(trial, s));
          SlotIn(trial, s) = kEmpty;
        }
      }
      Put(trial, trialPlaced, item, *preferred);
      bool fits = true;
      for (const ItemSlot& other : pushed) {
        const std::optional<std::size_t> free = FirstFree(trial, carried, other.code);
        if (!free) {
          fits = false;
          break;
        }
        Put(trial, trialPlaced, other, *free);
      }
      if (fits) {
        inventory = trial;
        placed = trialPlaced;
        return true;
      }
    }
  }
  const std::optional<std::size_t> free = FirstFree(inventory, carried, item.code);
  if (!free) {
    return false;
  }
  Put(inventory, placed, item, *free);
  return true;
}

CarriedTexts TextsOf(const CarriedList& carried) {
  CarriedTexts texts;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    texts.at(i) = std::string(NameOf(carried.at(i).code));
  }
  return texts;
}

MoveResult Refused(const Inventory& inventory, const MoveRequest& request, MoveRefusal refusal) {
  MoveResult result;
  result.outcome = MoveOutcome::Refused;
  result.refusal = refusal;
  result.from = request.from;
  // A send that found no slot names none.
  result.to = request.kind == MoveKind::Send ? kSlotCount : request.to;
  result.after = inventory;
  return result;
}

// Merges, moves, swaps or copies onto `work`, which starts as `inventory`.
// A refusal when a pushed-out item finds no place.
std::optional<MoveRefusal> Place(Inventory& work, MoveResult& result, const Unit& source, MoveKind kind) {
  const std::vector<std::size_t> target = Footprint(source.item.code, result.to);
  const std::vector<Unit> displaced = UnitsIn(work, target, source);
  const bool sameStack =
      displaced.size() == 1 && displaced.front().item.code == source.item.code && IsStackable(source.item.code);
  if (kind == MoveKind::Move && sameStack) {
    ItemSlot& onto = SlotIn(work, displaced.front().first);
    const unsigned room = kMaxCount - onto.count;
    const unsigned going = std::min<unsigned>(room, source.item.count);
    onto.count = static_cast<std::uint8_t>(onto.count + going);
    ItemSlot& from = SlotIn(work, source.first);
    from.count = static_cast<std::uint8_t>(from.count - going);
    if (from.count == 0) {
      from = kEmpty;
    }
    result.action = MoveAction::Merged;
    result.moved = {source.item.code, static_cast<std::uint8_t>(going)};
    return std::nullopt;
  }
  result.fromPair = source.width == 2;
  result.toPair = target.size() == 2;
  Placed placed{};
  for (const Unit& unit : displaced) {
    Clear(work, unit);
  }
  result.moved = source.item;
  if (kind == MoveKind::Copy) {
    Put(work, placed, source.item, result.to);
    result.action = MoveAction::Copied;
    return std::nullopt;
  }
  Clear(work, source);
  Put(work, placed, source.item, result.to);
  result.action = displaced.empty() ? MoveAction::Moved : MoveAction::Swapped;
  result.displacedCount = displaced.size();
  const bool sourceCarried = IsCarriedSlot(source.first);
  for (std::size_t i = 0; i < displaced.size(); ++i) {
    std::optional<std::size_t> preferred;
    if (i < source.width) {
      preferred = source.first + i;
    }
    if (!PutBack(work, placed, displaced[i].item, preferred, sourceCarried)) {
      return MoveRefusal::NoRoom;
    }
  }
  if (!displaced.empty()) {
    result.displaced = displaced.front().item;
  }
  return std::nullopt;
}

// What `work`, the inventory after a placement, makes of the move: no step
// when nothing changed, a refusal when the carried list breaks the pair
// rule, and otherwise the carried list grouped and closed as an apply does.
MoveResult Settle(const Inventory& inventory, Inventory& work, MoveResult result, const MoveRequest& request) {
  // The same item with the same count swapped, or a full pile: no step, and
  // no reordering of the carried list either.
  if (work == inventory) {
    result.after = inventory;
    return result;
  }
  if (work.carried != inventory.carried) {
    const auto broken = BrokenPairs(TextsOf(work.carried));
    if (std::any_of(broken.begin(), broken.end(), [](bool b) { return b; })) {
      MoveResult refused = Refused(inventory, request, MoveRefusal::PairRuleBroken);
      refused.to = result.to;
      refused.brokenPairs = broken;
      return refused;
    }
    result.carriedMoves = ArrangeCarried(work.carried);
    // Grouping can bring a weapon pair moved behind ordinary items straight
    // back to where it stood.
    if (work == inventory) {
      result.carriedMoves = {};
      return result;
    }
  }
  result.outcome = MoveOutcome::Changed;
  result.after = work;
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    if (SlotIn(work, slot) != SlotIn(inventory, slot)) {
      result.changed.push_back(slot);
    }
  }
  result.description = MoveDescription(Text(Language::Japanese), result);
  result.englishDescription = MoveDescription(Text(Language::English), result);
  return result;
}

}  // namespace

MoveResult PlanMove(const Inventory& inventory, const MoveRequest& request) {
  if (request.from >= kSlotCount || (request.kind != MoveKind::Send && request.to >= kSlotCount)) {
    return Refused(inventory, request, MoveRefusal::NoSuchSlot);
  }
  const Unit source = UnitAt(inventory, request.from);
  if (source.item.code == 0) {
    return Refused(inventory, request, MoveRefusal::NothingToMove);
  }
  MoveResult result;
  result.from = request.from;
  result.to = request.to;
  result.after = inventory;
  if (request.kind == MoveKind::Send) {
    const std::optional<std::size_t> free = FirstFree(inventory, !IsCarriedSlot(request.from), source.item.code);
    if (!free) {
      return Refused(inventory, request, MoveRefusal::OtherListFull);
    }
    result.to = *free;
  }
  const std::vector<std::size_t> target = Footprint(source.item.code, result.to);
  if (std::all_of(target.begin(), target.end(), [&](std::size_t s) { return Overlaps(source, s); })) {
    return result;  // onto itself
  }
  Inventory work = inventory;
  const MoveKind kind = request.kind == MoveKind::Copy ? MoveKind::Copy : MoveKind::Move;
  if (const std::optional<MoveRefusal> refusal = Place(work, result, source, kind)) {
    MoveResult refused = Refused(inventory, request, *refusal);
    refused.to = result.to;
    return refused;
  }
  return Settle(inventory, work, result, request);
}

MoveResult PlanPaste(const Inventory& inventory, ItemSlot item, std::size_t to) {
  const MoveRequest request{MoveKind::Copy, kSlotCount, to};
  if (to >= kSlotCount) {
    return Refused(inventory, request, MoveRefusal::NoSuchSlot);
  }
  if (item.code == 0) {
    return Refused(inventory, request, MoveRefusal::NothingToMove);
  }
  MoveResult result;
  result.from = kSlotCount;
  result.to = to;
  result.after = inventory;
  // From no slot of this inventory: a copy that overwrites the target, as
  // a copy within it does.
  Inventory work = inventory;
  if (const std::optional<MoveRefusal> refusal = Place(work, result, Unit{kSlotCount, 0, item}, MoveKind::Copy)) {
    return Refused(inventory, request, *refusal);
  }
  result.action = MoveAction::Pasted;
  return Settle(inventory, work, result, request);
}

MoveResult ApplyMove(Inventory& inventory, const MoveRequest& request) {
  MoveResult result = PlanMove(inventory, request);
  if (result.outcome == MoveOutcome::Changed) {
    inventory = result.after;
  }
  return result;
}

bool TouchesPending(const EditSession& session, const MoveResult& result) {
  auto pending = [&](std::size_t slot) { return slot < kSlotCount && session.IsPending(slot); };
  return pending(result.from) || pending(result.to) ||
         std::any_of(result.changed.begin(), result.changed.end(), pending);
}

// ---- Words --------------------------------------------------------------

namespace {

std::string ItemWords(const Text& text, ItemSlot item) {
  return DistinctName(item.code, text.language()) + " ×" + std::to_string(item.count);
}

// "所持 3", "ボックス 12", and "所持 1・2" for a two-slot weapon's pair.
std::string SlotWords(const Text& text, std::size_t slot, bool pair) {
  const std::size_t index = IndexInList(slot);
  std::string words = IsCarriedSlot(slot) ? text("所持 ", "carried ") : text("ボックス ", "box ");
  if (pair) {
    const std::size_t start = PairStart(index);
    return words + NumberShown(start) + text("・", "-") + NumberShown(start + 1);
  }
  return words + NumberShown(index);
}

}  // namespace

std::string MoveRefusalText(const Text& text, MoveRefusal refusal) {
  switch (refusal) {
    case MoveRefusal::None:
      return {};
    case MoveRefusal::NoSuchSlot:
      return text("そのスロットはありません。", "There is no such slot.");
    case MoveRefusal::NothingToMove:
      return text("移すアイテムがありません。", "The slot holds no item to move.");
    case MoveRefusal::NoRoom:
      return text("押し出されるアイテムを置く空きスロットがありません。",
                  "There is no empty slot for the item the move would push out.");
    case MoveRefusal::OtherListFull:
      return text("移す先に空きスロットがありません（2 スロットの武器には空いた組が要ります）。",
                  "The other list has no empty slot (a two-slot weapon needs an empty pair).");
    case MoveRefusal::PairRuleBroken:
      return text("2 スロットの武器が組の片方にしかないので、所持アイテムは変えられません。",
                  "A two-slot weapon fills only one slot of its pair, so the carried items cannot change.");
  }
  return {};
}

std::string MovePendingText(const Text& text, std::size_t slot) {
  return SlotWords(text, slot, false) +
         text(" の名前がまだ反映されていないので、移せません。先に反映するか、元に戻してください。",
              " has a name that is not applied yet, so nothing moves. Apply it or undo it first.");
}

std::string MoveDescription(const Text& text, const MoveResult& result) {
  if (result.outcome != MoveOutcome::Changed) {
    return {};
  }
  const std::string from = SlotWords(text, result.from, result.fromPair);
  const std::string to = SlotWords(text, result.to, result.toPair);
  const std::string item = ItemWords(text, result.moved);
  switch (result.action) {
    case MoveAction::Moved:
      return text("移動：", "Move: ") + item + text(" を ", " from ") + from + text(" から ", " to ") + to +
             text(" へ", "");
    case MoveAction::Merged:
      return text("まとめ：", "Merge: ") + item + text(" を ", " from ") + from + text(" から ", " into ") + to +
             text(" へ", "");
    case MoveAction::Copied:
      return text("コピー：", "Copy: ") + item + text(" を ", " from ") + from + text(" から ", " to ") + to +
             text(" へ", "");
    case MoveAction::Pasted:
      return text("貼り付け：", "Paste: ") + item + text(" を ", " into ") + to + text(" へ", "");
    case MoveAction::Swapped: {
      std::string words = text("入れ替え：", "Swap: ") + from + text(" の ", " ") + item + text(" と ", " with ") +
                          SlotWords(text, result.to,
                                    result.toPair || (result.displacedCount == 1 && IsCarriedSlot(result.to) &&
                                                      IsTwoSlotWeapon(result.displaced.code))) +
                          text(" の ", " ") + ItemWords(text, result.displaced);
      if (result.displacedCount > 1) {
        words += text(" ほか " + std::to_string(result.displacedCount - 1) + " 個",
                      " and " + std::to_string(result.displacedCount - 1) + " more");
      }
      return words;
    }
  }
  return {};
}

}  // namespace varnok
