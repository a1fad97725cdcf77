// SPDX-License-Identifier: GPL-3.0-or-later
// The line that says what grouping and gap closing did.
#include "editing/MovesLine.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "items/ItemTable.h"

namespace varnok {

namespace {

// Long lists are cut after this many items, so the line fits the window.
constexpr std::size_t kNamedMoves = 2;

}  // namespace

std::string SlotNumber(std::size_t indexInList) { return std::to_string(indexInList + 1); }

std::string MovesLine(const CarriedMoves& moves, const CarriedList& now) {
  if (moves.empty()) {
    return {};
  }
  std::vector<std::string> items;
  const std::vector<CarriedMove>& list = moves.moves;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const CarriedMove& move = list[i];
    const ItemCode code = now.at(move.to).code;
    std::string item = DistinctName(code) + " を ";
    // A weapon pair moves as one: both halves side by side, before and after.
    const bool pair = IsTwoSlotWeapon(code) && i + 1 < list.size() && list[i + 1].from == move.from + 1 &&
                      list[i + 1].to == move.to + 1 && now.at(move.to + 1).code == code;
    if (pair) {
      item += SlotNumber(move.from) + "・" + SlotNumber(move.from + 1) + " 番から " + SlotNumber(move.to) + "・" +
              SlotNumber(move.to + 1) + " 番へ";
      ++i;
    } else {
      item += SlotNumber(move.from) + " 番から " + SlotNumber(move.to) + " 番へ";
    }
    items.push_back(std::move(item));
  }
  std::string line;
  if (!items.empty()) {
    const std::size_t named = items.size() <= kNamedMoves ? items.size() : 1;
    for (std::size_t i = 0; i < named; ++i) {
      line += (i == 0 ? "" : "、") + items[i];
    }
    if (named < items.size()) {
      line += "、ほか " + std::to_string(items.size() - named) + " 個を";
    }
    line += "移しました。";
  }
  if (!moves.emptied.empty()) {
    line += "空きを詰めました。";
  }
  return line;
}

}  // namespace varnok
