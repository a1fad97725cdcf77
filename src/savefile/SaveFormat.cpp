// SPDX-License-Identifier: GPL-3.0-or-later
// Byte-level reading and composing of the inventory region.
#include "savefile/SaveFormat.h"

#include <algorithm>

namespace varnok {

namespace {

constexpr std::size_t CarriedSlotAt(std::size_t i) { return kCarriedOffset - kRegionOffset + i * kSlotSize; }
constexpr std::size_t BoxSlotAt(std::size_t i) { return kBoxOffset - kRegionOffset + i * kSlotSize; }

std::uint8_t ByteAt(std::span<const std::byte, kRegionSize> region, std::size_t pos) {
  return std::to_integer<std::uint8_t>(region[pos]);
}

std::uint16_t MarkerAt(std::span<const std::byte, kRegionSize> region, std::size_t pos) {
  return static_cast<std::uint16_t>(ByteAt(region, pos + kSlotMarkerByte) |
                                    (ByteAt(region, pos + kSlotMarkerByte + 1) << 8U));
}

void PutSlot(RegionBytes& region, std::size_t pos, const ItemSlot& slot) {
  region[pos + kSlotCodeByte] = std::byte{slot.code};
  region[pos + kSlotCountByte] = std::byte{slot.count};
}

void PutMarker(RegionBytes& region, std::size_t pos, std::uint16_t marker) {
  region[pos + kSlotMarkerByte] = std::byte(marker & 0xFFU);
  region[pos + kSlotMarkerByte + 1] = std::byte(marker >> 8U);
}

}  // namespace

ItemSlot CarriedSlotIn(std::span<const std::byte, kRegionSize> region, std::size_t i) {
  return {ByteAt(region, CarriedSlotAt(i) + kSlotCodeByte), ByteAt(region, CarriedSlotAt(i) + kSlotCountByte)};
}

ItemSlot BoxSlotIn(std::span<const std::byte, kRegionSize> region, std::size_t i) {
  return {ByteAt(region, BoxSlotAt(i) + kSlotCodeByte), ByteAt(region, BoxSlotAt(i) + kSlotCountByte)};
}

std::uint16_t CarriedMarkerIn(std::span<const std::byte, kRegionSize> region, std::size_t i) {
  return MarkerAt(region, CarriedSlotAt(i));
}

std::uint16_t BoxMarkerIn(std::span<const std::byte, kRegionSize> region, std::size_t i) {
  return MarkerAt(region, BoxSlotAt(i));
}

Inventory ParseRegion(std::span<const std::byte, kRegionSize> region) {
  Inventory inventory;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    inventory.carried[i] = CarriedSlotIn(region, i);
  }
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    inventory.box[i] = BoxSlotIn(region, i);
  }
  return inventory;
}

RegionBytes ComposeRegion(std::span<const std::byte, kRegionSize> current, const Inventory& inventory) {
  RegionBytes region;
  std::copy(current.begin(), current.end(), region.begin());

  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    PutSlot(region, CarriedSlotAt(i), inventory.carried[i]);
    PutMarker(region, CarriedSlotAt(i), kMarkerOrdinary);
  }
  // Only the first slot of each pair decides, and the second slot is marked
  // whatever it holds: the apply action has already made sure that a weapon
  // fills both slots of its pair.
  for (std::size_t k = 0; k < kCarriedSlotCount / 2; ++k) {
    if (IsTwoSlotWeapon(inventory.carried[2 * k].code)) {
      PutMarker(region, CarriedSlotAt(2 * k), kMarkerPairFirst);
      PutMarker(region, CarriedSlotAt(2 * k + 1), kMarkerPairSecond);
    }
  }
  // A box marker is only ever set, never cleared: the game's meaning of the
  // marker for other items is unknown, so what the file holds is kept.
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    PutSlot(region, BoxSlotAt(i), inventory.box[i]);
    if (IsTwoSlotWeapon(inventory.box[i].code)) {
      PutMarker(region, BoxSlotAt(i), kMarkerBoxTwoSlot);
    }
  }
  return region;
}

}  // namespace varnok
