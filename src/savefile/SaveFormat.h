// SPDX-License-Identifier: GPL-3.0-or-later
// Where the item inventory lies in a save file, and how its bytes are
// composed. Everything outside this region belongs to the game and is never
// interpreted or written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "items/ItemTable.h"

namespace varnok {

inline constexpr std::size_t kCarriedSlotCount = 8;
inline constexpr std::size_t kBoxSlotCount = 65;
// Where the slots are numbered as one list, the eight carried slots come
// first, then the 65 box slots, as the windows lay them out.
inline constexpr std::size_t kSlotCount = kCarriedSlotCount + kBoxSlotCount;

using CarriedList = std::array<ItemSlot, kCarriedSlotCount>;
using ItemBox = std::array<ItemSlot, kBoxSlotCount>;

// Every slot is 4 bytes: code, count, then a 16-bit little-endian pair marker.
inline constexpr std::size_t kSlotSize = 4;
inline constexpr std::size_t kSlotCodeByte = 0;
inline constexpr std::size_t kSlotCountByte = 1;
inline constexpr std::size_t kSlotMarkerByte = 2;

// 0x598: carried slot 0; the eight carried slots follow one another.
inline constexpr std::size_t kCarriedOffset = 1432;
// 0x5B8..0x5C3: twelve bytes between the lists that we neither read nor write.
inline constexpr std::size_t kGapOffset = kCarriedOffset + kCarriedSlotCount * kSlotSize;
inline constexpr std::size_t kGapSize = 12;
// 0x5C4: box slot 0; the 65 box slots follow one another.
inline constexpr std::size_t kBoxOffset = 1476;
// 0x6C8: one past the last box byte. A shorter file holds no inventory.
inline constexpr std::size_t kInventoryEnd = kBoxOffset + kBoxSlotCount * kSlotSize;
inline constexpr std::size_t kMinimumFileSize = kInventoryEnd;

// The region read on load and rewritten on save, 1432..1735.
inline constexpr std::size_t kRegionOffset = kCarriedOffset;
inline constexpr std::size_t kRegionSize = kInventoryEnd - kRegionOffset;

// The two stretches of the region a save writes, as offsets into the
// region: the carried list and the box. The gap between them is never
// written, not even with the bytes it holds, so that a change another
// program makes there while we save survives.
struct RegionPart {
  std::size_t offset = 0;
  std::size_t size = 0;
};
inline constexpr std::array<RegionPart, 2> kWrittenParts = {{
    {kCarriedOffset - kRegionOffset, kGapOffset - kCarriedOffset},
    {kBoxOffset - kRegionOffset, kInventoryEnd - kBoxOffset},
}};

static_assert(kGapOffset == 1464);
static_assert(kGapOffset + kGapSize == kBoxOffset);
static_assert(kInventoryEnd == 1736);
static_assert(kRegionSize == 304);

// Carried marker values; box slots holding a two-slot weapon get 3.
inline constexpr std::uint16_t kMarkerOrdinary = 0;
inline constexpr std::uint16_t kMarkerPairFirst = 1;
inline constexpr std::uint16_t kMarkerPairSecond = 2;
inline constexpr std::uint16_t kMarkerBoxTwoSlot = 3;

// Slot numbers, 0..72, name a slot of either list: the carried slots are
// 0..7 and box slot i is kFirstBoxSlot + i. Everything that turns a slot
// number into a list, an index or a place in the file is here.
enum class SlotList : std::uint8_t { Carried, Box };
inline constexpr std::size_t kFirstBoxSlot = kCarriedSlotCount;

constexpr bool IsCarriedSlot(std::size_t slot) { return slot < kFirstBoxSlot; }
constexpr SlotList ListOf(std::size_t slot) { return IsCarriedSlot(slot) ? SlotList::Carried : SlotList::Box; }
// The slot's place in its own list: 0..7 carried, 0..64 box.
constexpr std::size_t IndexInList(std::size_t slot) { return IsCarriedSlot(slot) ? slot : slot - kFirstBoxSlot; }
constexpr std::size_t SlotNumber(SlotList list, std::size_t index) {
  return list == SlotList::Carried ? index : kFirstBoxSlot + index;
}
// The file offset of the slot's first byte (its code).
constexpr std::size_t SlotOffset(std::size_t slot) {
  return (IsCarriedSlot(slot) ? kCarriedOffset : kBoxOffset) + IndexInList(slot) * kSlotSize;
}
// The same place counted from the start of the region.
constexpr std::size_t SlotOffsetInRegion(std::size_t slot) { return SlotOffset(slot) - kRegionOffset; }
// The file offset of the slot's pair marker, a 16-bit little-endian value.
constexpr std::size_t MarkerOffset(std::size_t slot) { return SlotOffset(slot) + kSlotMarkerByte; }
// Whether the byte at a file offset belongs to a slot: the bytes a save may
// write. The gap and everything outside the region never change.
constexpr bool IsSlotByte(std::size_t offset) {
  return (offset >= kCarriedOffset && offset < kGapOffset) || (offset >= kBoxOffset && offset < kInventoryEnd);
}

static_assert(SlotOffset(kSlotCount - 1) + kSlotSize == kInventoryEnd);
static_assert(SlotOffset(kFirstBoxSlot - 1) + kSlotSize == kGapOffset);
// The parts a save writes are exactly the slot bytes.
static_assert([] {
  for (std::size_t offset = kRegionOffset; offset < kInventoryEnd; ++offset) {
    bool written = false;
    for (const RegionPart& part : kWrittenParts) {
      const std::size_t at = offset - kRegionOffset;
      written = written || (at >= part.offset && at < part.offset + part.size);
    }
    if (written != IsSlotByte(offset)) {
      return false;
    }
  }
  return true;
}());

// One slot's four bytes as they lie in the file.
struct SlotBytes {
  ItemCode code = 0;
  std::uint8_t count = 0;
  std::uint16_t marker = 0;

  friend bool operator==(const SlotBytes&, const SlotBytes&) = default;
};

// Reads or writes the four bytes of the slot that starts at `at` in
// `bytes`: SlotOffset(slot) in a whole file, SlotOffsetInRegion(slot) in
// the region.
SlotBytes ReadSlotAt(std::span<const std::byte> bytes, std::size_t at);
void WriteSlotAt(std::span<std::byte> bytes, std::size_t at, const SlotBytes& slot);

using RegionBytes = std::array<std::byte, kRegionSize>;

// The region out of a whole file's bytes, which must reach kInventoryEnd,
// and the region put back into them.
RegionBytes RegionIn(std::span<const std::byte> file);
void PutRegion(std::span<std::byte> file, std::span<const std::byte, kRegionSize> region);

struct Inventory {
  CarriedList carried{};
  ItemBox box{};

  friend bool operator==(const Inventory&, const Inventory&) = default;
};

// The code and count of a slot by its number.
ItemSlot& SlotIn(Inventory& inventory, std::size_t slot);
const ItemSlot& SlotIn(const Inventory& inventory, std::size_t slot);

// Reads the codes and counts of all 73 slots out of the region. The markers
// and the gap are not part of the inventory.
Inventory ParseRegion(std::span<const std::byte, kRegionSize> region);

// The code and count of a slot of the region, by its number.
ItemSlot SlotIn(std::span<const std::byte, kRegionSize> region, std::size_t slot);

// The pair marker of a slot of the region, by its number, as the region
// holds it: for showing what a file holds, never for deciding what to
// write, since a save computes the markers anew.
std::uint16_t MarkerIn(std::span<const std::byte, kRegionSize> region, std::size_t slot);

// Builds the region as a save leaves it, starting from what the file holds
// now: carried markers are recomputed from scratch, box markers are set to 3
// for two-slot weapons and otherwise keep the file's bytes, and the gap is
// kept as it is.
RegionBytes ComposeRegion(std::span<const std::byte, kRegionSize> current, const Inventory& inventory);

}  // namespace varnok
