// SPDX-License-Identifier: GPL-3.0-or-later
// The loadout as both front ends use it: what it writes reads back as the
// slots it was written from, for the whole inventory, one list or one
// slot; and its entries go into an inventory exactly as written, with the
// pair rule checked where the carried list is written.
#include "loadout/Loadout.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace varnok {
namespace {

constexpr ItemCode kRocket = 17;  // two-slot weapon
constexpr ItemCode kShells = 21;

FileSlots RandomSlots(std::mt19937& random) {
  std::uniform_int_distribution<int> byte(0, 255);
  FileSlots slots{};
  for (FileSlot& slot : slots) {
    slot = {static_cast<ItemCode>(byte(random)), static_cast<std::uint8_t>(byte(random)),
            static_cast<std::uint16_t>(byte(random) * 257)};
  }
  return slots;
}

TEST(Loadout, WhatIsWrittenReadsBackAsTheSlotsItCameFrom) {
  std::mt19937 random(35);
  struct Range {
    const char* what;
    std::size_t first;
    std::size_t last;
  };
  const Range ranges[] = {
      {"all", 0, kSlotCount},
      {"the carried list", 0, kFirstBoxSlot},
      {"the box", kFirstBoxSlot, kSlotCount},
      {"the first slot", 0, 1},
      {"a box slot", 40, 41},
      {"the last slot", kSlotCount - 1, kSlotCount},
  };
  for (int round = 0; round < 8; ++round) {
    const FileSlots slots = RandomSlots(random);
    for (const Range& range : ranges) {
      SCOPED_TRACE(range.what);
      const std::string json = LoadoutJson(slots, range.first, range.last);
      const LoadoutRead read = ReadLoadout(json);
      ASSERT_EQ(read.problem, LoadoutProblem::None) << json;
      ASSERT_EQ(read.entries.size(), range.last - range.first);
      for (std::size_t i = 0; i < read.entries.size(); ++i) {
        const std::size_t slot = range.first + i;
        EXPECT_EQ(read.entries[i], (LoadoutEntry{slot, {slots.at(slot).code, slots.at(slot).count}}));
      }
    }
    // The whole inventory is what export writes.
    EXPECT_EQ(LoadoutJson(slots), LoadoutJson(slots, 0, kSlotCount));
  }
}

TEST(Loadout, OneSlotIsTheExportsEntryForIt) {
  FileSlots slots{};
  slots.at(3) = {20, 60, 0};
  slots.at(kFirstBoxSlot + 3) = {200, 7, 0};
  EXPECT_EQ(LoadoutJson(slots, 3, 4),
            "{\n  \"version\": 1,\n  \"slots\": [\n    {\n      \"slot\": \"c4\",\n      \"code\": 20,\n"
            "      \"name\": \"ﾊﾝﾄﾞｶﾞﾝの弾\",\n      \"english\": \"handgun bullets\",\n      \"count\": 60,\n"
            "      \"marker\": 0\n    }\n  ]\n}\n");
  // Codes without a name have null names, as in export.
  EXPECT_NE(LoadoutJson(slots, kFirstBoxSlot + 3, kFirstBoxSlot + 4).find("\"name\": null"), std::string::npos);
  EXPECT_EQ(LoadoutJson(slots, 5, 5), "{\n  \"version\": 1,\n  \"slots\": []\n}\n");
}

TEST(Loadout, EntriesGoInExactlyAsWrittenAndThePairRuleIsChecked) {
  Inventory inventory;
  inventory.carried = {{{kRocket, 15}, {kRocket, 15}, {kShells, 37}, {}, {}, {}, {}, {}}};
  inventory.box.at(0) = {30, 3};
  struct Case {
    const char* what;
    std::vector<LoadoutEntry> entries;
    std::optional<SlotList> only;
    bool refused;
    std::size_t written;
    std::size_t leftOut;
    std::vector<LoadoutEntry> changed;  // what differs from the inventory after
  };
  const std::vector<Case> cases = {
      {"every entry",
       {{2, {0, 5}}, {kFirstBoxSlot + 64, {150, 9}}},
       std::nullopt,
       false,
       2,
       0,
       {{2, {0, 5}}, {kFirstBoxSlot + 64, {150, 9}}}},
      {"the box only",
       {{2, {0, 5}}, {kFirstBoxSlot, {22, 50}}},
       SlotList::Box,
       false,
       1,
       1,
       {{kFirstBoxSlot, {22, 50}}}},
      {"the carried list only",
       {{2, {0, 5}}, {kFirstBoxSlot, {22, 50}}},
       SlotList::Carried,
       false,
       1,
       1,
       {{2, {0, 5}}}},
      {"half a weapon pair", {{4, {kRocket, 15}}}, SlotList::Carried, true, 1, 0, {}},
      {"a pair broken by emptying its half", {{1, {0, 0}}}, std::nullopt, true, 1, 0, {}},
      {"a whole pair",
       {{4, {kRocket, 15}}, {5, {kRocket, 15}}},
       SlotList::Carried,
       false,
       2,
       0,
       {{4, {kRocket, 15}}, {5, {kRocket, 15}}}},
      {"nothing of the list", {{0, {1, 1}}}, SlotList::Box, false, 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LoadoutPut put = PutLoadout(inventory, c.entries, c.only);
    EXPECT_EQ(put.refused(), c.refused);
    EXPECT_EQ(put.written, c.written);
    EXPECT_EQ(put.leftOut, c.leftOut);
    std::vector<LoadoutEntry> changed;
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
      if (SlotIn(put.after, slot) != SlotIn(inventory, slot)) {
        changed.push_back({slot, SlotIn(put.after, slot)});
      }
    }
    EXPECT_EQ(changed, c.changed);
  }

  // A carried list that breaks the rule already, as a file may hold it,
  // does not stop a box from being written.
  Inventory broken = inventory;
  broken.carried.at(1) = {};
  EXPECT_FALSE(PutLoadout(broken, {{kFirstBoxSlot, {22, 50}}}, SlotList::Box).refused());
  EXPECT_TRUE(PutLoadout(broken, {{kFirstBoxSlot, {22, 50}}}).refused()) << "import checks the whole list";
}

}  // namespace
}  // namespace varnok
