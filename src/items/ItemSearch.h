// SPDX-License-Identifier: GPL-3.0-or-later
// Finding an item by what the player types: a forgiving comparison key and
// the ranking of the 100 entries for a query.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "items/ItemTable.h"

namespace varnok {

// Unicode NFKC of UTF-8 text, for the characters a name or an input method
// gives us (see ItemSearch.cpp for the exact extent). Malformed UTF-8 turns
// into U+FFFD.
std::string NfkcForSearch(std::string_view utf8);

// The folding applied after NFKC: hiragana to katakana, ASCII letters to
// lower case, and spaces and punctuation dropped: "・", "·", "-", ".", ",",
// "、", "/", parentheses and apostrophes (' ‘ ’).
std::string FoldForSearch(std::string_view nfkc);

// Both steps: the key under which a name or a query is compared.
std::string SearchKey(std::string_view utf8);

// The codes whose Japanese or English name, its reading in hiragana, or
// another name players use for the item (弾 read だん as well as たま;
// ammo, bullets, rounds and shells for any ammunition), contains the query,
// best first:
// names that start with it before names that merely contain it, then code
// order. An empty query (after folding) gives all 100 codes in code order.
std::vector<ItemCode> FindItems(std::string_view query);

}  // namespace varnok
