// SPDX-License-Identifier: GPL-3.0-or-later
// The two apply actions that turn the texts of the slot editors into the
// inventory, and the rules behind them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "savefile/SaveFormat.h"

namespace varnok {

// What one slot editor shows, and whether the user changed it since it was
// last set from its slot's code. An unchanged editor leaves its slot alone:
// its text may be a name shared by several codes ("ﾌｨﾙﾑ", "写真") or the
// empty text of a code without a name, neither of which maps back.
struct SlotEdit {
  SlotEdit() = default;
  SlotEdit(std::string shown, bool userChanged, std::optional<ItemCode> pickedCode = std::nullopt)
      : text(std::move(shown)), changed(userChanged), picked(pickedCode) {}

  std::string text;
  bool changed = false;
  // The code of the list entry the user picked, when the text came from the
  // list: the lists tell "ﾌｨﾙﾑ" 68, 69, 70 and 80 apart, and a pick must
  // store the entry it showed, not the last code of its name. Text that was
  // not picked from the list is matched by name.
  std::optional<ItemCode> picked;
};

using CarriedTexts = std::array<std::string, kCarriedSlotCount>;
using CarriedEdits = std::array<SlotEdit, kCarriedSlotCount>;
using BoxEdits = std::array<SlotEdit, kBoxSlotCount>;

// What one slot holds once its edit is applied, before grouping and gap
// closing: a changed editor gives the code of the picked entry, or else of
// the shown text; a new code brings its standard count, the same code
// leaves the slot as it was.
ItemSlot AppliedEdit(const ItemSlot& slot, const SlotEdit& edit);

// Pass when every carried pair (0,1), (2,3), (4,5), (6,7) that shows a
// two-slot weapon's name shows the same text in both of its slots.
bool CheckPairs(const CarriedTexts& texts);

// For each carried pair (0,1) to (6,7): whether it breaks that rule.
std::array<bool, kCarriedSlotCount / 2> BrokenPairs(const CarriedTexts& texts);

// An item that grouping or gap closing moved: from the slot it stood in
// once the edits were applied to the slot it stands in now.
struct CarriedMove {
  std::size_t from = 0;
  std::size_t to = 0;

  friend bool operator==(const CarriedMove&, const CarriedMove&) = default;
};

// Where the carried apply moved each item, so that a front end can say so
// without working it out again.
struct CarriedMoves {
  std::vector<CarriedMove> moves;  // in the order of the slots moved to
  // The slots that held an item once the edits were applied and hold none
  // now, in slot order.
  std::vector<std::size_t> emptied;

  [[nodiscard]] bool empty() const { return moves.empty() && emptied.empty(); }
  friend bool operator==(const CarriedMoves&, const CarriedMoves&) = default;
};

struct CarriedApplyResult {
  bool refused = false;  // the pair rule is broken; nothing was changed
  CarriedTexts texts;    // when not refused: what the eight editors show now
  CarriedMoves moves;    // when not refused: what grouping and gap closing moved
};

// Checks the pair rule, applies changed editors to the carried list, groups
// two-slot weapon pairs at the front and closes gaps.
CarriedApplyResult ApplyCarried(CarriedList& carried, const CarriedEdits& edits);

// Applies changed editors to the box. No rule, grouping or gap closing.
void ApplyBox(ItemBox& box, const BoxEdits& edits);

// The carried list's order as the carried apply leaves it: two-slot weapon
// pairs grouped at the front, then gaps closed. Whatever changes the
// carried list other than through an apply keeps the same order by calling
// this, and says what it moved.
CarriedMoves ArrangeCarried(CarriedList& carried);

// Steps of ApplyCarried, exposed for their own tests.
void GroupPairs(CarriedList& carried);
void CompactCarried(CarriedList& carried);

}  // namespace varnok
