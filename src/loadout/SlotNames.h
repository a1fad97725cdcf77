// SPDX-License-Identifier: GPL-3.0-or-later
// What a loadout names: slots by c1..c8 and b1..b65, each slot as the file
// holds it, marker included, and the names shown for a code. The tool's
// lines and the windows' clipboard use the same ones.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "savefile/SaveFormat.h"

namespace varnok {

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

}  // namespace varnok
