// SPDX-License-Identifier: GPL-3.0-or-later
// Moving, swapping, merging, copying and sending items between slots: a
// table of cases with the inventory each leaves, the bytes a save would
// write after two of them, and the promise that no move loses or makes an
// item, over every pair of slots of random inventories.
#include "editing/ItemMoves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editing/EditingRules.h"
#include "items/ItemTable.h"

namespace varnok {
namespace {

// Item codes used below, by what they are.
constexpr ItemCode kKnife = 1;
constexpr ItemCode kHandgun = 2;
constexpr ItemCode kSmg = 15;     // two-slot weapon
constexpr ItemCode kRocket = 17;  // two-slot weapon
constexpr ItemCode kBullets = 20;
constexpr ItemCode kShells = 21;
constexpr ItemCode kMagnumRounds = 22;
constexpr ItemCode kGreenHerb = 38;
constexpr ItemCode kRedHerb = 39;
constexpr ItemCode kBlueHerb = 40;
constexpr ItemCode kLighter = 47;

// Slot numbers as the session counts them.
constexpr std::size_t C(std::size_t i) { return i; }
// Box slots follow the carried ones in a single numbering. With the eight carried slots that the
// full list below fills, B(0) is 8 and B(11) is 19. Tests go through C() and B() so that no bare
// number has to say which list it means.
constexpr std::size_t B(std::size_t i) { return kCarriedSlotCount + i; }

// One slot to fill, numbered as C() or B() give it. Nothing here completes a pair: a two-slot
// weapon in the carried list needs an entry for both halves, and a test that wants a broken pair
// names just one.
struct Filled {
  std::size_t slot;
  ItemCode code;
  std::uint8_t count;
};

// Turns a session slot number into the slot itself, taking off the carried count for the box. The
// range check of at() throws for a number past both lists, so a mistyped slot stops the test
// instead of touching other memory.
ItemSlot& SlotOf(Inventory& inventory, std::size_t slot) {
  return slot < kCarriedSlotCount ? inventory.carried.at(slot) : inventory.box.at(slot - kCarriedSlotCount);
}

// The same mapping for inventories that may not be changed, such as a case's starting state. Both
// overloads must split the numbering at the same place, or checks would read other slots than Make
// filled.
const ItemSlot& SlotOf(const Inventory& inventory, std::size_t slot) {
  return slot < kCarriedSlotCount ? inventory.carried.at(slot) : inventory.box.at(slot - kCarriedSlotCount);
}

// Every slot not named is empty with count 0.
Inventory Make(std::initializer_list<Filled> filled) {
  Inventory inventory;
  // Entries are written in order, so a slot named twice keeps the later item.
  for (const Filled& f : filled) {
    SlotOf(inventory, f.slot) = {f.code, f.count};
  }
  return inventory;
}

// A box with every slot taken by a knife, but for the slots named.
Inventory WithFullBox(std::initializer_list<Filled> filled) {
  Inventory inventory;
  // The knives go in first and the named slots afterwards, so that an entry such as B(3) replaces
  // its knife. The other order would wipe the named box items. The carried list gets no knives: it
  // holds just what is named.
  inventory.box.fill({kKnife, 1});
  for (const Filled& f : filled) {
    SlotOf(inventory, f.slot) = {f.code, f.count};
  }
  return inventory;
}

// Lists the slots in use for failure messages, counted from 0 within their list: shells 37 in
// B(11) read "b11=21x37". The two numbers are the item code and the count.
std::string Show(const Inventory& inventory) {
  std::string text;
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    const ItemSlot& item = SlotOf(inventory, slot);
    // A slot with code 0 but a count left over is shown as well, so that a move which clears the
    // code and forgets the count can be seen in the text.
    if (item.code != 0 || item.count != 0) {
      text += (slot < kCarriedSlotCount ? "c" + std::to_string(slot) : "b" + std::to_string(slot - kCarriedSlotCount)) +
              "=" + std::to_string(item.code) + "x" + std::to_string(item.count) + " ";
    }
  }
  return text;
}

// One row of the table below: the request, the inventory it starts from and what must come of it.
// A row that expects a change has to fill in the inventory afterwards, because an absent one is
// read as "same as before".
struct MoveCase {
  const char* what;
  Inventory before;
  MoveRequest request;
  MoveOutcome outcome;
  MoveRefusal refusal;
  std::optional<Inventory> after;  // none for a refusal or no change: as before
};

constexpr MoveRequest Move(std::size_t from, std::size_t to) { return {MoveKind::Move, from, to}; }
constexpr MoveRequest Copy(std::size_t from, std::size_t to) { return {MoveKind::Copy, from, to}; }
// A send names no target, since the move looks for room in the other list itself. The 0 merely
// fills the field: sending B(5) below lands in C(2), behind the two items already carried.
constexpr MoveRequest Send(std::size_t from) { return {MoveKind::Send, from, 0}; }

constexpr MoveOutcome kChanged = MoveOutcome::Changed;
constexpr MoveOutcome kUnchanged = MoveOutcome::Unchanged;
constexpr MoveOutcome kRefused = MoveOutcome::Refused;
constexpr MoveRefusal kNone = MoveRefusal::None;

// Builds the table that the first test walks through. Where a changed row touches the carried
// list, the expected inventory is the one after gaps are closed and weapon pairs are brought to
// the front, so an item can end up in another slot than the one the request names.
std::vector<MoveCase> Cases() {
  // A full carried list behind a submachine gun, for the case where a
  // pushed-out weapon pair has to make room for itself.
  const Inventory fullCarried = Make({{C(0), kSmg, 100},
                                      {C(1), kSmg, 100},
                                      {C(2), kGreenHerb, 1},
                                      {C(3), kRedHerb, 1},
                                      {C(4), kBlueHerb, 1},
                                      {C(5), kKnife, 1},
                                      {C(6), kLighter, 1},
                                      {C(7), kShells, 10}});
  // Two rows show the limits best. Merging 200 shells into 100 fits 155, giving 255 in the target
  // and 45 left behind, still 300 in all. A box weapon moved onto two carried herbs pushes out two
  // items but frees one box slot, so the second herb needs another empty slot; with a full box the
  // whole move is refused and nothing is half done.
  return {
      {"onto an empty box slot the count goes along and the carried gap closes",
       Make({{C(0), kKnife, 1}, {C(1), kGreenHerb, 1}, {C(2), kShells, 37}, {C(3), kHandgun, 15}}), Move(C(2), B(11)),
       kChanged, kNone, Make({{C(0), kKnife, 1}, {C(1), kGreenHerb, 1}, {C(2), kHandgun, 15}, {B(11), kShells, 37}})},
      {"two box items swap, each with its count", Make({{B(0), kShells, 37}, {B(5), kMagnumRounds, 8}}),
       Move(B(0), B(5)), kChanged, kNone, Make({{B(0), kMagnumRounds, 8}, {B(5), kShells, 37}})},
      {"the same ammunition adds up and the source empties", Make({{B(0), kShells, 37}, {B(1), kShells, 100}}),
       Move(B(0), B(1)), kChanged, kNone, Make({{B(1), kShells, 137}})},
      {"a merge stops at 255 and the rest stays", Make({{B(0), kShells, 200}, {B(1), kShells, 100}}), Move(B(0), B(1)),
       kChanged, kNone, Make({{B(0), kShells, 45}, {B(1), kShells, 255}})},
      {"carried ink ribbons onto box ink ribbons", Make({{C(0), 30, 3}, {C(1), kKnife, 1}, {B(2), 30, 4}}),
       Move(C(0), B(2)), kChanged, kNone, Make({{C(0), kKnife, 1}, {B(2), 30, 7}})},
      {"onto a full pile nothing fits", Make({{B(0), kShells, 10}, {B(1), kShells, 255}}), Move(B(0), B(1)), kUnchanged,
       kNone, std::nullopt},
      {"different ammunition swaps", Make({{B(0), kShells, 10}, {B(1), kBullets, 30}}), Move(B(0), B(1)), kChanged,
       kNone, Make({{B(0), kBullets, 30}, {B(1), kShells, 10}})},
      {"the same herb, same count: no change", Make({{B(0), kGreenHerb, 1}, {B(1), kGreenHerb, 1}}), Move(B(0), B(1)),
       kUnchanged, kNone, std::nullopt},
      {"the same handgun with other counts swaps the counts", Make({{B(0), kHandgun, 15}, {B(1), kHandgun, 3}}),
       Move(B(0), B(1)), kChanged, kNone, Make({{B(0), kHandgun, 3}, {B(1), kHandgun, 15}})},
      {"a carried weapon pair leaves both slots for one box slot",
       Make({{C(0), kSmg, 100}, {C(1), kSmg, 100}, {C(2), kGreenHerb, 1}, {C(3), kShells, 10}}), Move(C(1), B(4)),
       kChanged, kNone, Make({{C(0), kGreenHerb, 1}, {C(1), kShells, 10}, {B(4), kSmg, 100}})},
      {"a box weapon takes the pair; the first item pushed out goes to its slot, the second to the first "
       "empty box slot",
       Make({{C(0), kGreenHerb, 1}, {C(1), kRedHerb, 1}, {C(2), kKnife, 1}, {B(3), kRocket, 15}}), Move(B(3), C(1)),
       kChanged, kNone,
       Make({{C(0), kRocket, 15}, {C(1), kRocket, 15}, {C(2), kKnife, 1}, {B(0), kRedHerb, 1}, {B(3), kGreenHerb, 1}})},
      {"the same with a full box is refused",
       WithFullBox({{C(0), kGreenHerb, 1}, {C(1), kRedHerb, 1}, {B(3), kRocket, 15}}), Move(B(3), C(1)), kRefused,
       MoveRefusal::NoRoom, std::nullopt},
      {"an ordinary item onto half of a weapon pair pushes the whole weapon out",
       Make({{C(0), kSmg, 100}, {C(1), kSmg, 100}, {C(2), kGreenHerb, 1}, {B(0), kShells, 37}}), Move(B(0), C(1)),
       kChanged, kNone, Make({{C(0), kShells, 37}, {C(1), kGreenHerb, 1}, {B(0), kSmg, 100}})},
      {"two weapon pairs swap", Make({{C(0), kSmg, 100}, {C(1), kSmg, 100}, {C(2), kRocket, 15}, {C(3), kRocket, 15}}),
       Move(C(0), C(2)), kChanged, kNone,
       Make({{C(0), kRocket, 15}, {C(1), kRocket, 15}, {C(2), kSmg, 100}, {C(3), kSmg, 100}})},
      {"a carried pair swaps with a box weapon, which takes the freed pair",
       Make({{C(0), kSmg, 100}, {C(1), kSmg, 100}, {C(2), kGreenHerb, 1}, {B(0), kRocket, 15}}), Move(C(0), B(0)),
       kChanged, kNone, Make({{C(0), kRocket, 15}, {C(1), kRocket, 15}, {C(2), kGreenHerb, 1}, {B(0), kSmg, 100}})},
      {"a weapon pair moved behind ordinary items is grouped back: no change",
       Make({{C(0), kSmg, 100}, {C(1), kSmg, 100}, {C(2), kGreenHerb, 1}, {C(3), kShells, 10}}), Move(C(0), C(3)),
       kUnchanged, kNone, std::nullopt},
      // The herb lands in slot 1, the weapon takes the herb's pair and pushes
      // the red herb to slot 0; grouping then brings the weapon to the front
      // and, as the carried apply does, reorders the ordinary pairs.
      {"in a full carried list the pushed-out pair makes room for itself", fullCarried, Move(C(2), C(1)), kChanged,
       kNone,
       Make({{C(0), kSmg, 100},
             {C(1), kSmg, 100},
             {C(2), kBlueHerb, 1},
             {C(3), kKnife, 1},
             {C(4), kLighter, 1},
             {C(5), kShells, 10},
             {C(6), kRedHerb, 1},
             {C(7), kGreenHerb, 1}})},
      {"onto its own pair: no change", Make({{C(0), kSmg, 100}, {C(1), kSmg, 100}}), Move(C(0), C(1)), kUnchanged,
       kNone, std::nullopt},
      {"onto itself: no change", Make({{B(0), kShells, 10}}), Move(B(0), B(0)), kUnchanged, kNone, std::nullopt},
      {"send to the carried list: its first empty slot",
       Make({{C(0), kKnife, 1}, {C(1), kGreenHerb, 1}, {B(5), kShells, 37}}), Send(B(5)), kChanged, kNone,
       Make({{C(0), kKnife, 1}, {C(1), kGreenHerb, 1}, {C(2), kShells, 37}})},
      {"send a weapon to the carried list: the first empty pair, then grouped to the front",
       Make({{C(0), kKnife, 1}, {B(0), kSmg, 100}}), Send(B(0)), kChanged, kNone,
       Make({{C(0), kSmg, 100}, {C(1), kSmg, 100}, {C(2), kKnife, 1}})},
      {"send to the box: its first empty slot", Make({{C(0), kKnife, 1}, {B(0), kShells, 5}}), Send(C(0)), kChanged,
       kNone, Make({{B(0), kShells, 5}, {B(1), kKnife, 1}})},
      {"send to a full box is refused", WithFullBox({{C(0), kGreenHerb, 1}}), Send(C(0)), kRefused,
       MoveRefusal::OtherListFull, std::nullopt},
      {"send a weapon to a carried list without an empty pair is refused",
       Make({{C(0), kKnife, 1}, {C(2), kGreenHerb, 1}, {C(4), kShells, 3}, {C(6), kRedHerb, 1}, {B(0), kSmg, 100}}),
       Send(B(0)), kRefused, MoveRefusal::OtherListFull, std::nullopt},
      {"copy overwrites the target, count included", Make({{B(0), kShells, 37}, {B(1), kShells, 100}}),
       Copy(B(0), B(1)), kChanged, kNone, Make({{B(0), kShells, 37}, {B(1), kShells, 37}})},
      {"copy of a box weapon into the carried list takes a pair",
       Make({{C(0), kGreenHerb, 1}, {C(1), kRedHerb, 1}, {C(2), kKnife, 1}, {B(0), kRocket, 15}}), Copy(B(0), C(1)),
       kChanged, kNone, Make({{C(0), kRocket, 15}, {C(1), kRocket, 15}, {C(2), kKnife, 1}, {B(0), kRocket, 15}})},
      {"copy onto half of a weapon pair overwrites the whole weapon",
       Make({{C(0), kSmg, 100}, {C(1), kSmg, 100}, {C(2), kGreenHerb, 1}, {B(0), kShells, 37}}), Copy(B(0), C(0)),
       kChanged, kNone, Make({{C(0), kShells, 37}, {C(1), kGreenHerb, 1}, {B(0), kShells, 37}})},
      {"an empty source is refused", Make({{B(1), kShells, 3}}), Move(B(0), B(1)), kRefused, MoveRefusal::NothingToMove,
       std::nullopt},
      {"a slot past the box is refused", Make({{B(0), kShells, 3}}), Move(B(0), kSlotCount), kRefused,
       MoveRefusal::NoSuchSlot, std::nullopt},
      {"a move that leaves a weapon alone in its pair is refused",
       Make({{C(0), kSmg, 100}, {C(1), kGreenHerb, 1}, {C(2), kKnife, 1}}), Move(C(1), B(0)), kRefused,
       MoveRefusal::PairRuleBroken, std::nullopt},
      {"a lone weapon of a broken pair moves as one slot and mends the list",
       Make({{C(0), kSmg, 100}, {C(1), kGreenHerb, 1}, {C(2), kKnife, 1}}), Move(C(0), B(0)), kChanged, kNone,
       Make({{C(0), kGreenHerb, 1}, {C(1), kKnife, 1}, {B(0), kSmg, 100}})},
      {"box moves go on beside a broken carried pair",
       Make({{C(0), kSmg, 100}, {C(1), kGreenHerb, 1}, {B(0), kShells, 3}}), Move(B(0), B(9)), kChanged, kNone,
       Make({{C(0), kSmg, 100}, {C(1), kGreenHerb, 1}, {B(9), kShells, 3}})},
  };
}

// Runs each row through both the plan and the real move from the same starting state, and holds
// the two to the same result and words. A preview and the change it announces therefore cannot
// drift apart unnoticed.
TEST(ItemMoves, EachCaseLeavesItsInventory) {
  for (const MoveCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    const MoveResult plan = PlanMove(c.before, c.request);
    // The move changes the inventory it is given, so it gets a copy; the untouched original is
    // needed below to work out which slots differ.
    Inventory inventory = c.before;
    const MoveResult done = ApplyMove(inventory, c.request);
    // A row without an inventory afterwards expects the starting one back, which makes refusals
    // and moves without effect prove that nothing was altered.
    const Inventory expected = c.after.value_or(c.before);
    EXPECT_EQ(done.outcome, c.outcome);
    EXPECT_EQ(done.refusal, c.refusal);
    // The text is compared as well as the inventories because a failure then prints the filled
    // slots by name.
    EXPECT_EQ(Show(inventory), Show(expected));
    EXPECT_EQ(inventory, expected);
    EXPECT_EQ(plan.after, expected) << "a plan says what the move does";
    EXPECT_EQ(plan.description, done.description);
    // Words exist exactly when something changed: a refused move or one without effect must leave
    // both descriptions empty.
    EXPECT_EQ(done.description.empty(), c.outcome != kChanged);
    EXPECT_EQ(done.englishDescription.empty(), c.outcome != kChanged);
    // The reported slots must be exactly those that differ, in rising order, including slots
    // shifted by closing a gap. In the first row the shells leave C(2) and the handgun moves up
    // from C(3), so the list is 2, 3 and 19.
    std::vector<std::size_t> changed;
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
      if (SlotOf(inventory, slot) != SlotOf(c.before, slot)) {
        changed.push_back(slot);
      }
    }
    EXPECT_EQ(done.changed, changed);
  }
}

// Offsets into the region: carried slot i at 4i, box slot i at 44 + 4i
// (file offsets 1432 and 1476); every slot is code, count, 16-bit marker.
void PutSlot(RegionBytes& region, std::size_t at, std::uint8_t code, std::uint8_t count, std::uint8_t marker) {
  region.at(at) = std::byte{code};
  region.at(at + 1) = std::byte{count};
  // The marker is stored low byte first. The helper takes it as a single byte, which is enough for
  // the markers used here, and so writes 0 as the high byte.
  region.at(at + 2) = std::byte{marker};
  region.at(at + 3) = std::byte{0};
}

// Checks a pair swap down to the bytes: the carried weapon takes up two slots of four bytes, but
// becomes a single slot in the box, while the box weapon is written twice, with a different marker
// for each half.
TEST(ItemMoves, SavedBytesAfterAPairSwapsWithABoxWeapon) {
  Inventory inventory = Make({{C(0), kSmg, 100}, {C(1), kSmg, 100}, {C(2), kGreenHerb, 1}, {B(0), kRocket, 15}});
  // An assertion rather than an expectation, since comparing bytes after a move that did not
  // happen would only add noise.
  ASSERT_EQ(ApplyMove(inventory, Move(C(0), B(0))).outcome, kChanged);
  // From a region of zeros: the rocket launcher's markers 1 and 2 in the
  // carried pair, the submachine gun's 3 in the box.
  const RegionBytes file{};
  // Starts as zeros and gets the filled slots put in, so the final comparison also demands that
  // empty slots and the bytes from 32 to 43, between the two lists, stay zero.
  RegionBytes expected{};
  PutSlot(expected, 0, kRocket, 15, 1);
  PutSlot(expected, 4, kRocket, 15, 2);
  PutSlot(expected, 8, kGreenHerb, 1, 0);
  PutSlot(expected, 44, kSmg, 100, 3);
  EXPECT_EQ(ComposeRegion(file, inventory), expected);
}

// The knife closes the gap left by the shells, so it must be written at offset 0 and its old place
// at offset 4 must be back to zero. A stale copy there would put a second knife in the save.
TEST(ItemMoves, SavedBytesAfterAMergeThatEmptiesACarriedSlot) {
  Inventory inventory = Make({{C(0), kShells, 37}, {C(1), kKnife, 1}, {B(2), kShells, 100}});
  ASSERT_EQ(ApplyMove(inventory, Move(C(0), B(2))).outcome, kChanged);
  const RegionBytes file{};
  RegionBytes expected{};
  PutSlot(expected, 0, kKnife, 1, 0);
  // Box slot 2 lies at 44 + 4 * 2 = 52, and the merged pile is 37 + 100 = 137.
  PutSlot(expected, 44 + 8, kShells, 137, 0);
  EXPECT_EQ(ComposeRegion(file, inventory), expected);
}

// Pair k covers carried slots 2k and 2k + 1. Taking the herb out of slot 1 leaves the submachine
// gun alone in pair 0, so that flag is set; the rocket launcher fills pair 1 with both halves, so
// its flag stays clear.
TEST(ItemMoves, RefusalsNameThePairsThatWouldBreak) {
  const Inventory before = Make({{C(0), kSmg, 100}, {C(1), kGreenHerb, 1}, {C(2), kRocket, 15}, {C(3), kRocket, 15}});
  const MoveResult result = PlanMove(before, Move(C(1), B(0)));
  EXPECT_EQ(result.refusal, MoveRefusal::PairRuleBroken);
  // The extra parentheses are needed: the macro would otherwise split its arguments at the commas
  // inside the braces and the template brackets.
  EXPECT_EQ(result.brokenPairs, (std::array<bool, kCarriedPairCount>{true, false, false, false}));
}

// Closing a gap moves items that the request never named, and the result has to say so, because
// anything tied to a slot number must follow the item.
TEST(ItemMoves, CarriedMovesSayWhatGapClosingMoved) {
  Inventory inventory = Make({{C(0), kShells, 37}, {C(1), kKnife, 1}, {C(2), kGreenHerb, 1}});
  const MoveResult result = ApplyMove(inventory, Move(C(0), B(0)));
  // The knife goes from slot 1 to 0 and the herb from 2 to 1, which leaves slot 2 empty. Slot 0,
  // where the shells stood, is not listed as empty because the knife fills it again.
  const CarriedMoves expected{{{1, 0}, {2, 1}}, {2}};
  EXPECT_EQ(result.carriedMoves, expected);
  // A box move leaves the carried list's order alone, even where it has gaps.
  Inventory gaps = Make({{C(1), kKnife, 1}, {B(0), kShells, 3}});
  const MoveResult boxOnly = ApplyMove(gaps, Move(B(0), B(1)));
  EXPECT_TRUE(boxOnly.carriedMoves.empty());
  // The knife stays in slot 1 with slot 0 empty before it: a move within the box must not tidy the
  // carried list as a side effect.
  EXPECT_EQ(gaps.carried.at(1), (ItemSlot{kKnife, 1}));
}

// Slots are counted from 1 in the words shown to the user, so C(2) reads as carried 3 and B(11) as
// box 12.
TEST(ItemMoves, DescriptionsNameTheItemCountAndSlots) {
  struct Case {
    Inventory before;
    MoveRequest request;
    const char* japanese;
    const char* english;
  };
  // The rows cover what is easy to get wrong. A merge names the 155 that fit, not the 200 in the
  // source. A weapon pair is named by both slots, even when the request points at its second half.
  // When a weapon pushes out two items, the first is named and the other is counted as "1 more".
  // Code 150 is described by its number.
  const Case cases[] = {
      {Make({{C(2), kShells, 37}}), Move(C(2), B(11)), "移動：ｼｮｯﾄｶﾞﾝの弾 ×37 を 所持 3 から ボックス 12 へ",
       "Move: shotgun shells ×37 from carried 3 to box 12"},
      {Make({{B(0), kShells, 200}, {B(1), kShells, 100}}), Move(B(0), B(1)),
       "まとめ：ｼｮｯﾄｶﾞﾝの弾 ×155 を ボックス 1 から ボックス 2 へ", "Merge: shotgun shells ×155 from box 1 into box 2"},
      {Make({{B(0), 68, 1}, {B(4), 80, 1}}), Copy(B(0), B(4)), "コピー：ﾌｨﾙﾑ 68 ×1 を ボックス 1 から ボックス 5 へ",
       "Copy: film 68 ×1 from box 1 to box 5"},
      {Make({{C(0), kSmg, 100}, {C(1), kSmg, 100}, {B(0), kRocket, 15}}), Move(C(0), B(0)),
       "入れ替え：所持 1・2 の ｻﾌﾞﾏｼﾝｶﾞﾝ ×100 と ボックス 1 の ﾛｹｯﾄﾗﾝﾁｬｰ ×15",
       "Swap: carried 1-2 submachine gun ×100 with box 1 rocket launcher ×15"},
      {Make({{C(0), kGreenHerb, 1}, {C(1), kRedHerb, 1}, {B(3), kRocket, 15}}), Move(B(3), C(1)),
       "入れ替え：ボックス 4 の ﾛｹｯﾄﾗﾝﾁｬｰ ×15 と 所持 1・2 の ｸﾞﾘｰﾝﾊｰﾌﾞ ×1 ほか 1 個",
       "Swap: box 4 rocket launcher ×15 with carried 1-2 green herb ×1 and 1 more"},
      {Make({{C(0), kSmg, 100}, {C(1), kSmg, 100}}), Copy(C(1), B(0)),
       "コピー：ｻﾌﾞﾏｼﾝｶﾞﾝ ×100 を 所持 1・2 から ボックス 1 へ", "Copy: submachine gun ×100 from carried 1-2 to box 1"},
      {Make({{B(0), 150, 9}}), Send(B(0)), "移動：コード 150 ×9 を ボックス 1 から 所持 1 へ",
       "Move: code 150 ×9 from box 1 to carried 1"},
  };
  for (const Case& c : cases) {
    const MoveResult result = PlanMove(c.before, c.request);
    EXPECT_EQ(result.description, c.japanese);
    EXPECT_EQ(result.englishDescription, c.english);
    // The text can be built again from the result alone, and it must match the description that
    // the plan already carries.
    EXPECT_EQ(MoveDescription(Text(Language::Japanese), result), c.japanese);
  }
}

TEST(ItemMoves, EveryRefusalHasItsOwnWords) {
  // The list is kept by hand: a new kind of refusal is not checked here until it is added. None
  // stays out because it must have no words, which is tested separately below.
  const MoveRefusal refusals[] = {MoveRefusal::NoSuchSlot, MoveRefusal::NothingToMove, MoveRefusal::NoRoom,
                                  MoveRefusal::OtherListFull, MoveRefusal::PairRuleBroken};
  for (const Language language : {Language::Japanese, Language::English}) {
    // A fresh set for each language, so wording is compared within a language and not across the
    // two.
    std::set<std::string> seen;
    for (const MoveRefusal refusal : refusals) {
      const std::string words = MoveRefusalText(Text(language), refusal);
      EXPECT_FALSE(words.empty());
      // Inserting a text that is already in the set reports false, so two refusals that share
      // their words fail here, with the words printed.
      EXPECT_TRUE(seen.insert(words).second) << words;
    }
    EXPECT_TRUE(MoveRefusalText(Text(language), MoveRefusal::None).empty());
  }
}

// Picking a name leaves it waiting in the slot until it is applied. A move must notice such a slot
// not just as its source or target, but also when the slot is shifted along the way.
TEST(ItemMoves, TouchesPendingSeesTheSlotsAMoveNamesOrChanges) {
  Inventory inventory = Make({{C(0), kKnife, 1},
                              {C(1), kShells, 3},
                              {C(2), kGreenHerb, 1},
                              {B(0), kBullets, 5},
                              {B(1), kRedHerb, 1},
                              {B(4), kLighter, 1}});
  const std::optional<LoadedFile> noFile;
  // The session edits the very inventory it is given, which is why the tests can look at their own
  // variable afterwards. The variable has to outlive the session.
  EditSession session(inventory, noFile);
  ASSERT_TRUE(session.Pick(C(2), kBlueHerb).has_value());
  ASSERT_TRUE(session.Pick(B(1), kBlueHerb).has_value());
  // Slot c2 is neither source nor target, but closing the gap that c1 leaves
  // moves its item: the name waiting there would land on another item.
  EXPECT_TRUE(TouchesPending(session, PlanMove(inventory, Move(C(1), B(2)))));
  // Here the waiting slot is the target, and in the next check it is the source. Plans leave the
  // inventory as it is, so all four checks start from the same state.
  EXPECT_TRUE(TouchesPending(session, PlanMove(inventory, Move(B(0), B(1)))));
  EXPECT_TRUE(TouchesPending(session, PlanMove(inventory, Move(B(1), B(3)))));
  // Swapping B(0) and B(4) stays within the box and meets neither waiting slot, so waiting names
  // elsewhere do not hold it up.
  EXPECT_FALSE(TouchesPending(session, PlanMove(inventory, Move(B(0), B(4)))));
}

// Follows a move through a session: it must come back as a single step that undo and redo can
// take, and it must be refused as a whole when a name waits in a slot it touches.
TEST(ItemMoves, ASessionMakesAMoveOneStepAndRefusesOneThatTouchesAWaitingName) {
  Inventory inventory = Make({{C(0), kKnife, 1}, {C(1), kShells, 37}, {B(0), kBullets, 5}, {B(1), kRedHerb, 1}});
  const Inventory loaded = inventory;
  const std::optional<LoadedFile> noFile;
  EditSession session(inventory, noFile);

  // The shells with their 37 into an empty box slot: the slots' editors
  // follow, and undo and redo put both lists back.
  const SessionMove moved = session.Move(Move(C(1), B(11)));
  ASSERT_TRUE(moved.step.has_value());
  EXPECT_FALSE(moved.pendingSlot.has_value());
  EXPECT_EQ(moved.step->kind, StepKind::Move);
  // The move crosses from one list to the other, so the editors of both have to be refreshed.
  EXPECT_TRUE(moved.step->carriedEditors);
  EXPECT_TRUE(moved.step->boxEditors);
  EXPECT_EQ(session.Slot(B(11)), (ItemSlot{kShells, 37}));
  // The shells were the last carried item, so there is no gap to close: their slot is simply
  // empty, with the count cleared too.
  EXPECT_EQ(session.Slot(C(1)), (ItemSlot{0, 0}));
  EXPECT_EQ(session.editors().shown.at(B(11)), EditSession::IndexFor(kShells));
  EXPECT_EQ(session.editors().shown.at(C(1)), EditSession::IndexFor(0));
  EXPECT_EQ(session.PendingCount(), 0U);
  EXPECT_EQ(session.UnsavedCount(), 0U);  // no file: nothing to compare with
  // The step is handed back by the caller. Undo has to restore the items and also what the editors
  // show, or an editor would go on naming an item that has left.
  session.Undo(*moved.step);
  EXPECT_EQ(inventory, loaded);
  EXPECT_EQ(session.editors().shown.at(B(11)), EditSession::IndexFor(0));
  session.Redo(*moved.step);
  EXPECT_EQ(session.Slot(B(11)), (ItemSlot{kShells, 37}));

  // A name waiting in the target: nothing moves, and the slot is named.
  ASSERT_TRUE(session.Pick(B(1), kBlueHerb).has_value());
  // Taken after the pick, so that the comparison below measures the refused move alone.
  const Inventory before = inventory;
  const SessionMove blocked = session.Move(Move(B(0), B(1)));
  EXPECT_FALSE(blocked.step.has_value());
  ASSERT_TRUE(blocked.pendingSlot.has_value());
  EXPECT_EQ(*blocked.pendingSlot, B(1));
  EXPECT_EQ(inventory, before);
  // The refusal must not throw the waiting name away: the user is told to apply or revert it
  // first, and so it still has to be there.
  EXPECT_TRUE(session.IsPending(B(1)));
  EXPECT_EQ(MovePendingText(Text(Language::Japanese), B(1)),
            "ボックス 2 の名前がまだ反映されていないので、移せません。先に反映するか、元に戻してください。");

  // A refusal or a move that changes nothing is no step either.
  EXPECT_FALSE(session.Move(Move(B(5), B(6))).step.has_value());
  EXPECT_FALSE(session.Move(Move(B(0), B(0))).step.has_value());
}

// ---- No move loses or makes an item ----

// The items as a player counts them: a weapon filling a carried pair is one
// item; any other filled slot is one. Sorted, so that only what and how many
// matter, not where.
using Items = std::vector<std::pair<ItemCode, std::uint8_t>>;

Items ItemsOf(const Inventory& inventory) {
  Items items;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    const ItemSlot& slot = inventory.carried.at(i);
    // The code alone decides whether a slot is empty. A filled slot with count 0 is still an item
    // and must not get lost.
    if (slot.code == 0) {
      continue;
    }
    items.emplace_back(slot.code, slot.count);
    // Skips the second half of a whole pair so that the weapon counts once. A pair can start only
    // at an even slot: submachine guns in slots 0 and 1 are one item, in slots 1 and 2 they are
    // two. If the halves hold different counts, the first one stands for the weapon.
    if (i % 2 == 0 && IsTwoSlotWeapon(slot.code) && inventory.carried.at(i + 1).code == slot.code) {
      ++i;
    }
  }
  for (const ItemSlot& slot : inventory.box) {
    if (slot.code != 0) {
      items.emplace_back(slot.code, slot.count);
    }
  }
  // The order makes two lists comparable whatever slots the items came from, and
  // std::set_difference, used for copies further down, needs sorted input.
  std::sort(items.begin(), items.end());
  return items;
}

// Sums the counts by code, for merges, where the list of items may change: piles of 37 and 100
// shells become one of 137. The sums are unsigned because they can pass 255, as with 200 and 100.
std::map<ItemCode, unsigned> TotalsOf(const Inventory& inventory) {
  std::map<ItemCode, unsigned> totals;
  for (const auto& [code, count] : ItemsOf(inventory)) {
    totals[code] += count;
  }
  return totals;
}

// Filled slots form a prefix of the carried list, and every weapon stands
// in a whole pair in front of the ordinary items.
bool Arranged(const CarriedList& carried) {
  // Both flags stay set once raised: after an empty slot no filled one may follow, and after an
  // ordinary item no weapon may follow.
  bool seenEmpty = false;
  bool seenOrdinary = false;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    const ItemCode code = carried.at(i).code;
    if (code == 0) {
      seenEmpty = true;
      continue;
    }
    if (seenEmpty) {
      return false;
    }
    if (IsTwoSlotWeapon(code)) {
      // Slots pair up as 0 and 1, 2 and 3, and so on. An odd slot is at least 1, so subtracting 1
      // cannot wrap below zero.
      const std::size_t partner = i % 2 == 0 ? i + 1 : i - 1;
      // Compares the codes of the two halves but not their counts.
      if (seenOrdinary || carried.at(partner).code != code) {
        return false;
      }
    } else {
      seenOrdinary = true;
    }
  }
  return true;
}

class RandomInventories {
 public:
  // A fixed seed makes a failing round repeat on the next run. All draws share one engine, so
  // adding or reordering a draw changes every inventory that comes after it. The inventories may
  // also differ between standard libraries, which are free to map engine output to a range in
  // their own way.
  explicit RandomInventories(std::uint32_t seed) : m_random(seed) {}

  // Any code at all, a third of the slots empty.
  ItemSlot AnyItem() {
    if (Pick(0, 2) == 0) {
      return {0, 0};
    }
    // Mostly the stackable and two-slot codes, where the rules differ.
    const int kind = Pick(0, 3);
    // A quarter of the filled slots draw from 20 to 30, a quarter from 14 to 18, and half from the
    // whole range of 1 to 255, which can hit the first two ranges again.
    const ItemCode code = kind == 0   ? static_cast<ItemCode>(Pick(20, 30))
                          : kind == 1 ? static_cast<ItemCode>(Pick(14, 18))
                                      : static_cast<ItemCode>(Pick(1, 255));
    // Count 0 is drawn on purpose along with the rest: a filled slot may hold it, and the moves
    // have to cope with that.
    return {code, static_cast<std::uint8_t>(Pick(0, 255))};
  }

  ItemSlot OrdinaryItem() {
    ItemSlot item = AnyItem();
    // Draws again until the item is no two-slot weapon. An empty slot is accepted too, which is
    // where the gaps in valid inventories come from.
    while (IsTwoSlotWeapon(item.code)) {
      item = AnyItem();
    }
    return item;
  }

  // Weapons only in whole pairs, as an apply leaves them; gaps allowed.
  Inventory Valid() {
    Inventory inventory;
    for (std::size_t k = 0; k < kCarriedPairCount; ++k) {
      if (Pick(0, 3) == 0) {
        // One draw serves both halves, so code and count agree, as they must for the pair to be
        // read as a single weapon from either slot.
        const ItemSlot weapon{static_cast<ItemCode>(Pick(14, 18)), static_cast<std::uint8_t>(Pick(0, 255))};
        inventory.carried.at(2 * k) = weapon;
        inventory.carried.at(2 * k + 1) = weapon;
      } else {
        inventory.carried.at(2 * k) = OrdinaryItem();
        inventory.carried.at(2 * k + 1) = OrdinaryItem();
      }
    }
    FillBox(inventory);
    return inventory;
  }

  // Any code in any carried slot, as a loader can find them: lone weapon
  // halves, weapons across pair boundaries, pair halves with other counts.
  Inventory Loose() {
    Inventory inventory;
    for (ItemSlot& slot : inventory.carried) {
      slot = AnyItem();
    }
    FillBox(inventory);
    return inventory;
  }

 private:
  // Both ends are included. It draws an int and leaves the narrowing to the callers, because the
  // standard distribution is not defined for 8-bit types.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
  void FillBox(Inventory& inventory) {
    // Some boxes nearly full, so that the first-empty-slot rules are met.
    const bool crowded = Pick(0, 3) == 0;
    for (ItemSlot& slot : inventory.box) {
      slot = AnyItem();
      // In a crowded box an empty draw is kept one time in ten and otherwise drawn again, so about
      // one slot in 21 ends up empty instead of one in three. The last test draws a number only
      // when the first two hold.
      while (crowded && slot.code == 0 && Pick(0, 9) != 0) {
        slot = AnyItem();
      }
    }
  }
  std::mt19937 m_random;
};

// Tries all moves from one inventory, including a slot onto itself and moves out of empty slots,
// and checks that the items afterwards are the ones from before.
void CheckEveryPair(const Inventory& before, bool valid) {
  const Items items = ItemsOf(before);
  const std::map<ItemCode, unsigned> totals = TotalsOf(before);
  for (std::size_t from = 0; from < kSlotCount; ++from) {
    // Runs one past the last slot on purpose: that extra value stands for a send, which has no
    // target of its own.
    for (std::size_t to = 0; to <= kSlotCount; ++to) {
      const MoveRequest request = to == kSlotCount ? Send(from) : Move(from, to);
      // A fresh copy for each request, so that one move cannot hide or cause the failure of the
      // next.
      Inventory inventory = before;
      const MoveResult result = ApplyMove(inventory, request);
      const std::string where = "from " + std::to_string(from) + " to " + std::to_string(to) + " in " + Show(before);
      if (result.outcome != MoveOutcome::Changed) {
        // A refusal must leave nothing half moved. A failed assertion returns from this helper but
        // not from the test that called it, which is why the callers ask for a fatal failure after
        // each round.
        ASSERT_EQ(inventory, before) << where;
        continue;
      }
      // A merge may turn two piles into one, so just the sums by code can be compared. Any other
      // action must keep the exact list of items, counts included.
      if (result.action == MoveAction::Merged) {
        ASSERT_EQ(TotalsOf(inventory), totals) << where;
      } else {
        ASSERT_EQ(ItemsOf(inventory), items) << where;
      }
      // The changed slots come in rising order, so the first one tells whether the carried list
      // was touched. A move inside the box leaves carried gaps alone and would fail the
      // arrangement check without being wrong. There is a first entry, because the outcome is a
      // change.
      if (valid && result.changed.front() < kCarriedSlotCount) {
        ASSERT_TRUE(Arranged(inventory.carried)) << where;
      }
    }
  }
}

TEST(ItemMoves, NoMoveLosesOrMakesAnItemInValidInventories) {
  RandomInventories random(20261215);
  for (int round = 0; round < 12; ++round) {
    CheckEveryPair(random.Valid(), true);
    if (HasFatalFailure()) {
      return;
    }
  }
}

TEST(ItemMoves, NoMoveLosesOrMakesAnItemInLoadedInventories) {
  RandomInventories random(1998);
  for (int round = 0; round < 12; ++round) {
    // These carried lists may start with broken pairs, so the arrangement is not checked. Many
    // moves may be refused, but those that go through must still keep the items.
    CheckEveryPair(random.Loose(), false);
    if (HasFatalFailure()) {
      return;
    }
  }
}

TEST(ItemMoves, ACopyAddsTheSourceItemAndOverwritesOnlyTheTarget) {
  RandomInventories random(7);
  for (int round = 0; round < 6; ++round) {
    const Inventory before = random.Valid();
    for (std::size_t from = 0; from < kSlotCount; ++from) {
      for (std::size_t to = 0; to < kSlotCount; ++to) {
        Inventory inventory = before;
        const MoveResult result = ApplyMove(inventory, Copy(from, to));
        if (result.outcome != MoveOutcome::Changed) {
          ASSERT_EQ(inventory, before);
          continue;
        }
        // Against what there was plus one more of the source item, nothing
        // is new, and no more is gone than the target's item, or the two
        // items of the pair a weapon was copied into.
        Items expected = ItemsOf(before);
        // Adding the copied item to the old list gives what would be there if nothing were
        // overwritten. It has to be sorted into place again before the comparison.
        expected.emplace_back(result.moved.code, result.moved.count);
        std::sort(expected.begin(), expected.end());
        const Items now = ItemsOf(inventory);
        // Equal items are matched one for one, so losing one of two identical herbs still shows up
        // as one lost. Copying a box rocket launcher onto a pair of two herbs loses exactly those
        // two, the most that is allowed.
        const Items lost = [&] {
          Items gone;
          std::set_difference(expected.begin(), expected.end(), now.begin(), now.end(), std::back_inserter(gone));
          return gone;
        }();
        // The opposite difference: anything here would be an item, or a count, that the copy made
        // up.
        const Items made = [&] {
          Items added;
          std::set_difference(now.begin(), now.end(), expected.begin(), expected.end(), std::back_inserter(added));
          return added;
        }();
        ASSERT_TRUE(made.empty()) << "from " << from << " to " << to;
        ASSERT_LE(lost.size(), 2U) << "from " << from << " to " << to;
      }
    }
  }
}

// A paste is a copy from no slot: wherever the item came from, it lands as
// a copy of the same item from a slot of this inventory would, and the
// step says it was pasted.
TEST(ItemMoves, APasteLandsAsACopyOfTheSameItemWould) {
  RandomInventories random(35);
  for (int round = 0; round < 6; ++round) {
    const Inventory before = random.Valid();
    for (std::size_t from = 0; from < kSlotCount; ++from) {
      // Reading a single slot is enough even for a carried weapon, as valid inventories hold the
      // same code and count in both halves. An empty slot is passed on too, and must be refused in
      // the same way by both plans.
      const ItemSlot item = SlotOf(before, from);
      for (std::size_t to = 0; to < kSlotCount; ++to) {
        const MoveResult copy = PlanMove(before, Copy(from, to));
        const MoveResult paste = PlanPaste(before, item, to);
        const std::string where = "from " + std::to_string(from) + " to " + std::to_string(to) + " in " + Show(before);
        ASSERT_EQ(paste.outcome, copy.outcome) << where;
        ASSERT_EQ(paste.refusal, copy.refusal) << where;
        ASSERT_EQ(paste.after, copy.after) << where;
        ASSERT_EQ(paste.changed, copy.changed) << where;
        // One past the last slot means "from nowhere", so a paste can never be mistaken for a copy
        // out of a real slot.
        ASSERT_EQ(paste.from, kSlotCount);
        if (paste.outcome == MoveOutcome::Changed) {
          ASSERT_EQ(paste.action, MoveAction::Pasted) << where;
        }
      }
    }
  }
}

TEST(ItemMoves, PastesNameTheItemAndWhereItWentOrWhyNot) {
  const Inventory inventory =
      Make({{C(0), kGreenHerb, 1}, {C(1), kRedHerb, 1}, {C(2), kKnife, 1}, {B(0), kShells, 37}});
  const MoveResult shells = PlanPaste(inventory, {kShells, 37}, B(11));
  EXPECT_EQ(shells.description, "貼り付け：ｼｮｯﾄｶﾞﾝの弾 ×37 を ボックス 12 へ");
  EXPECT_EQ(shells.englishDescription, "Paste: shotgun shells ×37 into box 12");
  // A weapon into the carried list takes the pair and is grouped to the
  // front; what stood in the pair is overwritten, as a copy overwrites.
  const MoveResult rocket = PlanPaste(inventory, {kRocket, 15}, C(3));
  EXPECT_EQ(rocket.outcome, MoveOutcome::Changed);
  EXPECT_EQ(
      rocket.after,
      Make(
          {{C(0), kRocket, 15}, {C(1), kRocket, 15}, {C(2), kGreenHerb, 1}, {C(3), kRedHerb, 1}, {B(0), kShells, 37}}));
  // The words name the pair the item was pasted into, 3 and 4 as the user counts, and not the
  // front slots where grouping puts it afterwards.
  EXPECT_EQ(rocket.description, "貼り付け：ﾛｹｯﾄﾗﾝﾁｬｰ ×15 を 所持 3・4 へ");
  EXPECT_EQ(PlanPaste(inventory, {0, 0}, B(1)).refusal, MoveRefusal::NothingToMove);
  EXPECT_EQ(PlanPaste(inventory, {kShells, 1}, kSlotCount).refusal, MoveRefusal::NoSuchSlot);
  // The same shells with the same count are already there, so nothing changes. A paste replaces
  // and does not add up: a merge would have made 74.
  EXPECT_EQ(PlanPaste(inventory, {kShells, 37}, B(0)).outcome, MoveOutcome::Unchanged);

  // In a session: one step, and refused where a name waits.
  Inventory edited = inventory;
  const std::optional<LoadedFile> noFile;
  EditSession session(edited, noFile);
  const SessionMove pasted = session.Paste({kShells, 37}, B(11));
  ASSERT_TRUE(pasted.step.has_value());
  // The step names the slot that was pasted into, as there is no source slot to name.
  EXPECT_EQ(pasted.step->slot, B(11));
  EXPECT_EQ(session.editors().shown.at(B(11)), EditSession::IndexFor(kShells));
  session.Undo(*pasted.step);
  EXPECT_EQ(edited, inventory);
  // The slot itself is empty; the name waiting in it is enough to block the paste.
  ASSERT_TRUE(session.Pick(B(5), kBlueHerb).has_value());
  const SessionMove blocked = session.Paste({kShells, 37}, B(5));
  EXPECT_FALSE(blocked.step.has_value());
  EXPECT_EQ(blocked.pendingSlot, std::optional<std::size_t>(B(5)));
  EXPECT_EQ(edited, inventory);
}

// A whole list put in as one step: its editors follow it, names waiting in
// it give way, the other list and its waiting names are not touched.
TEST(ItemMoves, ASessionPutsAWholeListAsOneStep) {
  Inventory inventory = Make({{C(0), kKnife, 1}, {C(1), kShells, 37}, {B(0), kBullets, 5}});
  const Inventory loaded = inventory;
  const std::optional<LoadedFile> noFile;
  EditSession session(inventory, noFile);
  // One waiting name in each list, so that the test can tell the list being replaced from the one
  // that must be left alone.
  ASSERT_TRUE(session.Pick(B(3), kBlueHerb).has_value());
  ASSERT_TRUE(session.Pick(C(4), kLighter).has_value());
  // The carried launcher is bait: it stands in the inventory handed over, but must not arrive when
  // only the box is put in.
  const Inventory pasted = Make({{C(0), kRocket, 99}, {B(1), kMagnumRounds, 50}, {B(64), 150, 1}});

  const std::optional<SessionStep> step = session.PutList(pasted, SlotList::Box);
  ASSERT_TRUE(step.has_value());
  EXPECT_EQ(step->kind, StepKind::PasteList);
  EXPECT_FALSE(step->carriedEditors);
  EXPECT_TRUE(step->boxEditors);
  EXPECT_EQ(inventory.box, pasted.box);
  EXPECT_EQ(inventory.carried, loaded.carried);
  // The waiting name is dropped even though the new box has nothing in that slot: it was meant for
  // a list that has been replaced.
  EXPECT_FALSE(session.IsPending(B(3)));
  EXPECT_TRUE(session.IsPending(C(4)));
  EXPECT_EQ(session.editors().shown.at(B(1)), EditSession::IndexFor(kMagnumRounds));
  EXPECT_EQ(session.editors().shown.at(B(64)), EditSession::IndexFor(150));
  EXPECT_FALSE(session.PutList(pasted, SlotList::Box).has_value()) << "the same again changes nothing";

  session.Undo(*step);
  EXPECT_EQ(inventory, loaded);
  // Undo brings back the waiting name along with the items, so the step has to remember what was
  // pending and not just the slots.
  EXPECT_TRUE(session.IsPending(B(3)));
  session.Redo(*step);
  EXPECT_EQ(inventory.box, pasted.box);
}

}  // namespace
}  // namespace varnok
