// SPDX-License-Identifier: GPL-3.0-or-later
// The apply actions and the pair rule, grouping and gap closing.
#include "editing/EditingRules.h"

#include <algorithm>
#include <utility>

#include "items/ItemTable.h"

namespace varnok {

namespace {

bool IsTwoSlotWeaponName(const std::string& text) {
  return std::find(kTwoSlotWeaponNames.begin(), kTwoSlotWeaponNames.end(), text) != kTwoSlotWeaponNames.end();
}

void ApplyEdit(ItemSlot& slot, const SlotEdit& edit) { slot = AppliedEdit(slot, edit); }

// Which slot each slot's item stood in once the edits were applied; -1 for
// an empty slot that gap closing made.
using Origins = std::array<int, kCarriedSlotCount>;

void GroupPairsTracked(CarriedList& carried, Origins& origins) {
  constexpr std::size_t kPairs = kCarriedSlotCount / 2;
  bool anyWeaponPair = false;
  for (std::size_t k = 0; k < kPairs; ++k) {
    anyWeaponPair = anyWeaponPair || IsTwoSlotWeapon(carried[2 * k].code);
  }
  if (!anyWeaponPair) {
    return;
  }
  // Four passes of exchanging each ordinary pair with the one behind it
  // bring every weapon pair to the front, whatever the starting order; the
  // ordinary pairs end in the order this exchange leaves them, which the
  // game accepts.
  for (std::size_t pass = 0; pass < kPairs; ++pass) {
    for (std::size_t j = 0; j + 1 < kPairs; ++j) {
      if (IsTwoSlotWeapon(carried[2 * j].code)) {
        continue;
      }
      std::swap(carried[2 * j], carried[2 * j + 2]);
      std::swap(carried[2 * j + 1], carried[2 * j + 3]);
      std::swap(origins[2 * j], origins[2 * j + 2]);
      std::swap(origins[2 * j + 1], origins[2 * j + 3]);
    }
  }
}

void CompactCarriedTracked(CarriedList& carried, Origins& origins) {
  // Eight bubbling passes: an empty slot is known by its code alone, and
  // the counts left behind in empty slots are whatever the moves leave.
  for (std::size_t pass = 0; pass < kCarriedSlotCount; ++pass) {
    for (std::size_t j = 0; j + 1 < kCarriedSlotCount; ++j) {
      if (carried[j].code == 0) {
        carried[j] = carried[j + 1];
        carried[j + 1] = {0, 0};
        origins[j] = origins[j + 1];
        origins[j + 1] = -1;
      }
    }
  }
}

Origins Unmoved() {
  Origins origins{};
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    origins[i] = static_cast<int>(i);
  }
  return origins;
}

CarriedMoves MovesOf(const CarriedList& beforeMoves, const CarriedList& after, const Origins& origins) {
  CarriedMoves moves;
  for (std::size_t to = 0; to < kCarriedSlotCount; ++to) {
    if (after[to].code != 0 && origins[to] != static_cast<int>(to)) {
      moves.moves.push_back({static_cast<std::size_t>(origins[to]), to});
    }
  }
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    if (beforeMoves[i].code != 0 && after[i].code == 0) {
      moves.emptied.push_back(i);
    }
  }
  return moves;
}

}  // namespace

std::array<bool, kCarriedSlotCount / 2> BrokenPairs(const CarriedTexts& texts) {
  std::array<bool, kCarriedSlotCount / 2> broken{};
  for (std::size_t k = 0; k < broken.size(); ++k) {
    const std::string& first = texts[2 * k];
    const std::string& second = texts[2 * k + 1];
    broken[k] = (IsTwoSlotWeaponName(first) || IsTwoSlotWeaponName(second)) && first != second;
  }
  return broken;
}

ItemSlot AppliedEdit(const ItemSlot& slot, const SlotEdit& edit) {
  if (!edit.changed) {
    return slot;
  }
  const ItemCode code = edit.picked ? *edit.picked : CodeForName(edit.text);
  return code == slot.code ? slot : ItemSlot{code, DefaultCount(code)};
}

bool CheckPairs(const CarriedTexts& texts) {
  const auto broken = BrokenPairs(texts);
  return std::none_of(broken.begin(), broken.end(), [](bool b) { return b; });
}

CarriedApplyResult ApplyCarried(CarriedList& carried, const CarriedEdits& edits) {
  CarriedTexts texts;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    texts[i] = edits[i].text;
  }
  if (!CheckPairs(texts)) {
    return {true, std::move(texts), {}};
  }
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    ApplyEdit(carried[i], edits[i]);
  }
  CarriedMoves moves = ArrangeCarried(carried);
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    texts[i] = std::string(NameOf(carried[i].code));
  }
  return {false, std::move(texts), std::move(moves)};
}

CarriedMoves ArrangeCarried(CarriedList& carried) {
  const CarriedList beforeMoves = carried;
  Origins origins = Unmoved();
  GroupPairsTracked(carried, origins);
  CompactCarriedTracked(carried, origins);
  return MovesOf(beforeMoves, carried, origins);
}

void ApplyBox(ItemBox& box, const BoxEdits& edits) {
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    ApplyEdit(box[i], edits[i]);
  }
}

void GroupPairs(CarriedList& carried) {
  Origins origins = Unmoved();
  GroupPairsTracked(carried, origins);
}

void CompactCarried(CarriedList& carried) {
  Origins origins = Unmoved();
  CompactCarriedTracked(carried, origins);
}

}  // namespace varnok
