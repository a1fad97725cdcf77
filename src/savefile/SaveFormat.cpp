// SPDX-License-Identifier: GPL-3.0-or-later
// Byte-level reading and composing of the inventory region.
#include "savefile/SaveFormat.h"

#include <algorithm>

namespace varnok {

namespace {

std::uint8_t ByteAt(std::span<const std::byte> bytes, std::size_t pos) {
  return std::to_integer<std::uint8_t>(bytes[pos]);
}

}  // namespace

SlotBytes ReadSlotAt(std::span<const std::byte> bytes, std::size_t at) {
  return {ByteAt(bytes, at + kSlotCodeByte), ByteAt(bytes, at + kSlotCountByte),
          static_cast<std::uint16_t>(ByteAt(bytes, at + kSlotMarkerByte) |
                                     (ByteAt(bytes, at + kSlotMarkerByte + 1) << 8U))};
}

void WriteSlotAt(std::span<std::byte> bytes, std::size_t at, const SlotBytes& slot) {
  bytes[at + kSlotCodeByte] = std::byte{slot.code};
  bytes[at + kSlotCountByte] = std::byte{slot.count};
  bytes[at + kSlotMarkerByte] = std::byte(slot.marker & 0xFFU);
  bytes[at + kSlotMarkerByte + 1] = std::byte(slot.marker >> 8U);
}

RegionBytes RegionIn(std::span<const std::byte> file) {
  RegionBytes region{};
  const std::span<const std::byte> part = file.subspan(kRegionOffset, kRegionSize);
  std::copy(part.begin(), part.end(), region.begin());
  return region;
}

void PutRegion(std::span<std::byte> file, std::span<const std::byte, kRegionSize> region) {
  std::copy(region.begin(), region.end(), file.subspan(kRegionOffset, kRegionSize).begin());
}

ItemSlot& SlotIn(Inventory& inventory, std::size_t slot) {
  return IsCarriedSlot(slot) ? inventory.carried.at(slot) : inventory.box.at(IndexInList(slot));
}

const ItemSlot& SlotIn(const Inventory& inventory, std::size_t slot) {
  return IsCarriedSlot(slot) ? inventory.carried.at(slot) : inventory.box.at(IndexInList(slot));
}

ItemSlot SlotIn(std::span<const std::byte, kRegionSize> region, std::size_t slot) {
  const SlotBytes bytes = ReadSlotAt(region, SlotOffsetInRegion(slot));
  return {bytes.code, bytes.count};
}

std::uint16_t MarkerIn(std::span<const std::byte, kRegionSize> region, std::size_t slot) {
  return ReadSlotAt(region, SlotOffsetInRegion(slot)).marker;
}

Inventory ParseRegion(std::span<const std::byte, kRegionSize> region) {
  Inventory inventory;
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    SlotIn(inventory, slot) = SlotIn(region, slot);
  }
  return inventory;
}

RegionBytes ComposeRegion(std::span<const std::byte, kRegionSize> current, const Inventory& inventory) {
  RegionBytes region;
  std::copy(current.begin(), current.end(), region.begin());

  // Only the first slot of each pair decides, and the second slot is marked
  // whatever it holds: the apply action has already made sure that a weapon
  // fills both slots of its pair.
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    const ItemSlot& item = inventory.carried[i];
    std::uint16_t marker = kMarkerOrdinary;
    if (IsTwoSlotWeapon(inventory.carried[i / 2 * 2].code)) {
      marker = i % 2 == 0 ? kMarkerPairFirst : kMarkerPairSecond;
    }
    WriteSlotAt(region, SlotOffsetInRegion(SlotNumber(SlotList::Carried, i)), {item.code, item.count, marker});
  }
  // A box marker is only ever set, never cleared: the game's meaning of the
  // marker for other items is unknown, so what the file holds is kept.
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    const ItemSlot& item = inventory.box[i];
    const std::size_t at = SlotOffsetInRegion(SlotNumber(SlotList::Box, i));
    const std::uint16_t kept = ReadSlotAt(region, at).marker;
    WriteSlotAt(region, at, {item.code, item.count, IsTwoSlotWeapon(item.code) ? kMarkerBoxTwoSlot : kept});
  }
  return region;
}

}  // namespace varnok
