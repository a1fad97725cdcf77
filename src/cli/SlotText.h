// SPDX-License-Identifier: GPL-3.0-or-later
// The inventory as varnok-cli writes and reads it: slot names (c1..c8,
// b1..b65), the slots with their markers as the file holds them, the lines
// of show and of a change, and the items a typed ITEM stands for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/SaveFormat.h"

namespace varnok::cli {

// "c1".."c8" for 0..7, "b1".."b65" for 8..72.
std::string SlotName(std::size_t slot);
// The slot a name stands for; lower or upper case letter, no leading zero.
std::optional<std::size_t> ParseSlot(std::string_view name);

// A decimal number from 0 to `max`, digits only (no sign, no spaces).
std::optional<unsigned> ParseNumber(std::string_view text, unsigned max);

// One slot as the file holds it, marker included: show and diff report the
// file's own bytes, not what a save would make of them.
struct FileSlot {
  ItemCode code = 0;
  std::uint8_t count = 0;
  std::uint16_t marker = 0;

  friend bool operator==(const FileSlot&, const FileSlot&) = default;
};
using FileSlots = std::array<FileSlot, kSlotCount>;

FileSlots SlotsOf(const RegionBytes& region);

// The name shown for a code, and its English name; codes 100 to 255 have
// none and get the same fixed words in every language, so scripts can rely
// on them.
inline constexpr std::string_view kNoName = "（名前なし）";
inline constexpr std::string_view kNoEnglishName = "(no name)";
std::string_view ShownName(ItemCode code);
std::string_view ShownEnglishName(ItemCode code);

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
