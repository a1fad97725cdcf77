// SPDX-License-Identifier: GPL-3.0-or-later
// The inventory as varnok-cli writes and reads it: the lines of show and of
// a change, and the items a typed ITEM stands for; the slot names and the
// slots as the file holds them are the loadout's (loadout/SlotNames.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loadout/SlotNames.h"

namespace varnok::cli {

// show: slot, code, name, English name, count, marker, separated by tabs.
std::string ShowLine(std::size_t slot, const FileSlot& item);
// diff and the writing commands: "c4: 20 ﾊﾝﾄﾞｶﾞﾝの弾 ×60 [0] -> 0 未所持 ×0 [0]".
std::string ChangeLine(std::size_t slot, const FileSlot& before, const FileSlot& after);
// One line per slot that differs, in slot order.
std::vector<std::string> ChangeLines(const FileSlots& before, const FileSlots& after);

// The codes an ITEM of `set` may stand for: what the windows' search makes
// of it (ItemsNamedBy), where a number from 0 to 99 is that code and a name
// its items. Exactly one code means the item was found.
std::vector<ItemCode> ItemCandidates(std::string_view item);

// SLOT=ITEM[:COUNT], split but not resolved.
struct Assignment {
  std::size_t slot = 0;
  std::string item;
  std::optional<std::uint8_t> count;
};

enum class AssignmentProblem { None, NoEquals, BadSlot, EmptyItem, BadCount };

struct ParsedAssignment {
  AssignmentProblem problem = AssignmentProblem::None;
  Assignment assignment;
};

ParsedAssignment ParseAssignment(std::string_view text);

}  // namespace varnok::cli
