// SPDX-License-Identifier: GPL-3.0-or-later
// The line that says what grouping and gap closing did, and the one that
// says which pair to mend.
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

std::string NumberShown(std::size_t indexInList) { return std::to_string(indexInList + 1); }

std::string MovesLine(const CarriedMoves& moves, const CarriedList& now) {
  return MovesLine(moves, now, Language::Japanese);
}

std::string MovesLine(const CarriedMoves& moves, const CarriedList& now, Language language) {
  if (moves.empty()) {
    return {};
  }
  const Text text(language);
  std::vector<std::string> items;
  const std::vector<CarriedMove>& list = moves.moves;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const CarriedMove& move = list[i];
    const ItemCode code = now.at(move.to).code;
    std::string item = text(DistinctName(code) + " を ", DistinctName(code, Language::English) + " from ");
    // A weapon pair moves as one: both halves side by side, before and after.
    const bool pair = IsTwoSlotWeapon(code) && i + 1 < list.size() && list[i + 1].from == move.from + 1 &&
                      list[i + 1].to == move.to + 1 && now.at(move.to + 1).code == code;
    if (pair) {
      item += text(NumberShown(move.from) + "・" + NumberShown(move.from + 1) + " 番から " + NumberShown(move.to) +
                       "・" + NumberShown(move.to + 1) + " 番へ",
                   "slots " + NumberShown(move.from) + " and " + NumberShown(move.from + 1) + " to " +
                       NumberShown(move.to) + " and " + NumberShown(move.to + 1));
      ++i;
    } else {
      item += text(NumberShown(move.from) + " 番から " + NumberShown(move.to) + " 番へ",
                   "slot " + NumberShown(move.from) + " to " + NumberShown(move.to));
    }
    items.push_back(std::move(item));
  }
  std::string line;
  if (!items.empty()) {
    const std::size_t named = items.size() <= kNamedMoves ? items.size() : 1;
    line += text("", "Moved ");
    for (std::size_t i = 0; i < named; ++i) {
      line += (i == 0 ? "" : text("、", ", and ")) + items[i];
    }
    if (named < items.size()) {
      const std::string others = std::to_string(items.size() - named);
      line += text("、ほか " + others + " 個を", ", and " + others + " other items");
    }
    line += text("移しました。", ".");
  }
  if (!moves.emptied.empty()) {
    if (!line.empty()) {
      line += text("", " ");
    }
    line += text("空きを詰めました。", "Closed the gaps.");
  }
  return line;
}

std::string PairRuleLine(const Text& text, const CarriedTexts& texts) {
  const auto broken = BrokenPairs(texts);
  for (std::size_t k = 0; k < broken.size(); ++k) {
    if (!broken[k]) {
      continue;
    }
    const std::size_t first = 2 * k;
    // A broken pair shows a weapon in at least one slot, and the weapons'
    // names are theirs alone.
    ItemCode weapon = CodeForName(texts[first]);
    if (!IsTwoSlotWeapon(weapon)) {
      weapon = CodeForName(texts[first + 1]);
    }
    std::string japanese(NameOf(weapon));
    japanese.append(" は 2 枠を使います：").append(NumberShown(first)).append("・").append(NumberShown(first + 1));
    japanese.append(" 番にそろえてください");
    std::string english = "The ";
    english.append(ItemEnglishNames.at(weapon)).append(" takes two slots: put it in both slots ");
    english.append(NumberShown(first)).append(" and ").append(NumberShown(first + 1)).append(".");
    return text(japanese, english);
  }
  return {};
}

}  // namespace varnok
