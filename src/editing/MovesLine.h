// SPDX-License-Identifier: GPL-3.0-or-later
// What the carried apply moved, or which pair keeps it from applying, said
// in one line, so that the window can tell a player why slot 1 now holds
// something else, and the command-line tool can say the same on standard
// error.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "editing/EditingRules.h"
#include "savefile/SaveFormat.h"
#include "savefile/SaveMessages.h"

namespace varnok {

// A slot's number as the lines name it: counted from 1 within its list.
std::string NumberShown(std::size_t indexInList);

// "ﾛｹｯﾄﾗﾝﾁｬｰ を 3・4 番から 1・2 番へ、ﾊﾝﾄﾞｶﾞﾝ を 1 番から 3 番へ移しました。
// 空きを詰めました。": every move by name (a weapon pair as one), and
// whether gaps were closed. `now` is the carried list after the apply.
// Empty when nothing moved.
std::string MovesLine(const CarriedMoves& moves, const CarriedList& now);

// The same line in `language`: "Moved rocket launcher from slots 3 and 4 to
// 1 and 2. Closed the gaps." in English.
std::string MovesLine(const CarriedMoves& moves, const CarriedList& now, Language language);

// "ﾛｹｯﾄﾗﾝﾁｬｰ は 2 枠を使います：7・8 番にそろえてください": the first carried
// pair that breaks the pair rule in `texts`, named by the weapon its first
// slot shows, or else its second. Empty when every pair keeps the rule.
std::string PairRuleLine(const Text& text, const CarriedTexts& texts);

// The line in every length it can take, longest first: all moves by name,
// then one name fewer each time with the rest counted ("ほか 2 個"), down to
// the first name alone. A window shows the longest that fits its room; a
// terminal has room for the first. One empty line when nothing moved.
std::vector<std::string> MovesLineForms(const CarriedMoves& moves, const CarriedList& now, Language language);

}  // namespace varnok
