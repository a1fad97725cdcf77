// SPDX-License-Identifier: GPL-3.0-or-later
// Finding an item by what the player types: a forgiving comparison key and
// the ranking of the 100 entries for a query.
#pragma once

#include <cstddef>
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

// The ranking of the 100 entries for a query: the codes whose Japanese or
// English name, its reading in hiragana, or another name players use for
// the item (弾 read だん as well as たま; ammo, bullets, rounds and shells
// for any ammunition; a shared name with its code, "ﾌｨﾙﾑ 68"), holds the
// query. Best first, in three tiers, each in code order: the query is one
// of those names whole ("ﾊﾝﾄﾞｶﾞﾝ" is 19, and しんかん is 信管), then it
// starts one, then it is merely inside one. A query of digits that writes a
// code from 0 to 99 ("68", "６８", "068") names that code whole, ahead of
// everything else: "24" is code 24 first, then 薬品AC-W24.
// An empty query (after folding) gives all 100 codes in code order.
struct ItemRanking {
  std::vector<ItemCode> codes;
  // How many of the leading codes the query names whole; 0 for none.
  std::size_t wholeNames = 0;
};
ItemRanking RankItems(std::string_view query);

// RankItems' codes: the list the slot editors offer, best first.
std::vector<ItemCode> FindItems(std::string_view query);

// What a typed name stands for when one item is wanted: the items it names
// whole where there are any (several only for a name that codes share,
// such as ﾌｨﾙﾑ), otherwise the whole ranking. Its first code is the one the
// slot editors' search picks on Enter.
std::vector<ItemCode> ItemsNamedBy(std::string_view query);

}  // namespace varnok
