// SPDX-License-Identifier: GPL-3.0-or-later
// Slot names, slots as the file holds them, and the names of codes.
#include "loadout/SlotNames.h"

#include <algorithm>
#include <charconv>

#include "items/ItemTable.h"

namespace varnok {

// Converts between slot numbers, which run through the carried list and the box, and names that
// count from 1 within each list; it also gathers a region's slots with their markers and finds the
// names shown for codes. ParseSlot undoes SlotName, leaning on ParseNumber for the digits and the
// list's upper limit.
std::string SlotName(std::size_t slot) {
  return (IsCarriedSlot(slot) ? "c" : "b") + std::to_string(IndexInList(slot) + 1);
}

std::optional<std::size_t> ParseSlot(std::string_view name) {
  if (name.size() < 2) {
    return std::nullopt;
  }
  const char list = name.front();
  const bool carried = list == 'c' || list == 'C';
  const bool box = list == 'b' || list == 'B';
  if (!carried && !box) {
    return std::nullopt;
  }
  const std::string_view number = name.substr(1);
  // The length check above leaves at least one character here. ParseNumber would take "01" as 1,
  // so leading zeros are refused first.
  if (number.front() == '0') {
    return std::nullopt;
  }
  // The limit depends on the list: "b65" passes and becomes index 64, while "c9" is refused.
  const std::optional<unsigned> n = ParseNumber(number, carried ? kCarriedSlotCount : kBoxSlotCount);
  if (!n || *n == 0) {
    return std::nullopt;
  }
  return SlotNumber(carried ? SlotList::Carried : SlotList::Box, *n - 1);
}

std::optional<unsigned> ParseNumber(std::string_view text, unsigned max) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too big for `unsigned` sets `error`, so it is refused, not wrapped.
  if (error != std::errc{} || end != text.data() + text.size() || value > max) {
    return std::nullopt;
  }
  return value;
}

FileSlots SlotsOf(const RegionBytes& region) {
  FileSlots slots{};
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    const ItemSlot item = SlotIn(region, slot);
    slots.at(slot) = {item.code, item.count, MarkerIn(region, slot)};
  }
  return slots;
}

std::string_view ShownName(ItemCode code) { return code < kNamedItemCount ? ItemTable.at(code) : kNoName; }

std::string_view ShownEnglishName(ItemCode code) {
  return code < kNamedItemCount ? ItemEnglishNames.at(code) : kNoEnglishName;
}

}  // namespace varnok
