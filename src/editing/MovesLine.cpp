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

namespace {}  // namespace

std::string NumberShown(std::size_t indexInList) { return std::to_string(indexInList + 1); }

std::string MovesLine(const CarriedMoves& moves, const CarriedList& now) {
  return MovesLine(moves, now, Language::Japanese);
}

std::string MovesLine(const CarriedMoves& moves, const CarriedList& now, Language language) {
  return MovesLineForms(moves, now, language).front();
}

std::vector<std::string> MovesLineForms(const CarriedMoves& moves, const CarriedList& now, Language language) {
  if (moves.empty()) {
    return {std::string()};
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
  const std::string gaps = moves.emptied.empty() ? std::string() : text("空きを詰めました。", "Closed the gaps.");
  if (items.empty()) {
    return {gaps};
  }
  // `named` items by name, the rest as a number; English puts "and" before
  // the last part of the list, whichever it is.
  const auto form = [&](std::size_t named) {
    std::vector<std::string> parts(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(named));
    if (named < items.size()) {
      const std::size_t others = items.size() - named;
      parts.push_back(text("ほか " + std::to_string(others) + " 個を",
                           std::to_string(others) + (others == 1 ? " other item" : " other items")));
    }
    std::string line = text("", "Moved ");
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) {
        line += text("、", i + 1 == parts.size() ? ", and " : ", ");
      }
      line += parts[i];
    }
    line += text("移しました。", ".");
    if (!gaps.empty()) {
      line += text("", " ") + gaps;
    }
    return line;
  };
  std::vector<std::string> forms;
  for (std::size_t named = items.size(); named >= 1; --named) {
    forms.push_back(form(named));
  }
  return forms;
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
