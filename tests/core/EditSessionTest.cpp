// SPDX-License-Identifier: GPL-3.0-or-later
// The editing session: which editors are pending and which slots unsaved
// after each kind of transition, the film slot that a pick away and back
// leaves alone, counts, and undo and redo giving exactly the bytes a save
// would have written.
#include "editing/EditSession.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "items/ItemTable.h"
#include "savefile/SaveMessages.h"

namespace varnok {
namespace {

using test::OpenedSave;

constexpr std::size_t Box(std::size_t i) { return SlotNumber(SlotList::Box, i); }

RegionBytes RegionOf(const test::Bytes& bytes) { return RegionIn(bytes); }

enum class Op {
  Pick,
  ApplyCarried,
  ApplyBox,
  SetCount,
  ResetCount,
  Nudge,        // value: the delta
  AllDefaults,  // slot: 0 for the carried list, Box(0) for the box
  EmptyBox,
  MatchPair,
  Save,
  FailedSave,
  Undo,
  Redo
};

struct Action {
  Op op;
  std::size_t slot = 0;
  int value = 0;
};

// The program state as LoadSave leaves it for `bytes`.
OpenedSave Loaded(const test::Bytes& bytes) {
  OpenedSave state;
  const RegionBytes region = RegionOf(bytes);
  const Inventory inventory = ParseRegion(region);
  state.inventory.carried = inventory.carried;
  state.inventory.box = inventory.box;
  state.loaded = LoadedFile{{}, region, {}};
  return state;
}

// A session with what the windows put around it: one linear history, as an
// undo stack keeps it, picks in one slot merged into one step as the stack
// merges them, and the file's region, which a save replaces with what it
// composed and a failed save leaves as it was.
struct Harness {
  OpenedSave state;
  RegionBytes& region;
  EditSession session;
  std::vector<SessionStep> history;
  std::size_t done = 0;
  ApplyOutcome lastOutcome = ApplyOutcome::Unchanged;

  explicit Harness(const test::Bytes& bytes)
      : state(Loaded(bytes)), region(state.loaded->region), session(state.inventory, state.loaded) {}
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;
  Harness(Harness&&) = delete;
  Harness& operator=(Harness&&) = delete;
  ~Harness() = default;

  void Push(const std::optional<SessionStep>& step) {
    if (!step) {
      return;
    }
    history.resize(done);
    if (done > 0 && MergeSteps(history[done - 1], *step)) {
      // A pick back to where the slot's first pick started is no step.
      if (history[done - 1].before == history[done - 1].after) {
        history.pop_back();
        --done;
      }
      return;
    }
    history.push_back(*step);
    ++done;
  }
  [[nodiscard]] RegionBytes WouldWrite() const { return ComposeRegion(region, session.applied()); }
  // What a save would write over the file as it was loaded: the same
  // inventory composes the same bytes over the same file.
  [[nodiscard]] RegionBytes WouldWriteOver(const RegionBytes& file) const {
    return ComposeRegion(file, session.applied());
  }

  void Do(const Action& a) {
    switch (a.op) {
      case Op::Pick:
        Push(session.Pick(a.slot, a.value));
        break;
      case Op::ApplyCarried: {
        const ApplyResult r = session.ApplyCarried();
        lastOutcome = r.outcome;
        Push(r.step);
        break;
      }
      case Op::ApplyBox: {
        const ApplyResult r = session.ApplyBox();
        lastOutcome = r.outcome;
        Push(r.step);
        break;
      }
      case Op::SetCount:
        Push(session.SetCount(a.slot, static_cast<std::uint8_t>(a.value)));
        break;
      case Op::ResetCount:
        Push(session.ResetCount(a.slot));
        break;
      case Op::Nudge:
        Push(session.NudgeCount(a.slot, a.value));
        break;
      case Op::AllDefaults:
        Push(session.ResetAllCounts(IsCarriedSlot(a.slot)));
        break;
      case Op::EmptyBox:
        Push(session.EmptyBox());
        break;
      case Op::MatchPair:
        Push(session.MatchPair(a.slot));
        break;
      case Op::Save:
        region = WouldWrite();
        break;
      case Op::FailedSave:
        break;
      case Op::Undo:
        ASSERT_GT(done, 0U);
        session.Undo(history[--done]);
        break;
      case Op::Redo:
        ASSERT_LT(done, history.size());
        session.Redo(history[done++]);
        break;
    }
  }

  [[nodiscard]] std::set<std::size_t> Pending() const {
    std::set<std::size_t> slots;
    for (std::size_t i = 0; i < kSlotCount; ++i) {
      if (session.IsPending(i)) {
        slots.insert(i);
      }
    }
    return slots;
  }
  [[nodiscard]] std::set<std::size_t> Unsaved() const {
    std::set<std::size_t> slots;
    for (std::size_t i = 0; i < kSlotCount; ++i) {
      if (session.IsUnsaved(i)) {
        slots.insert(i);
      }
    }
    return slots;
  }
};

struct Row {
  Action action;
  std::set<std::size_t> pending;
  std::set<std::size_t> unsaved;
  std::size_t steps;  // undo steps available afterwards
};

struct Script {
  const char* what;
  std::vector<Row> rows;
};

// The sample save without its weapon pair, so that a carried apply only
// closes gaps: carried 19, 20, 35, 7, then empty; box 30, 15, 69, 200, then
// empty.
test::Bytes PlainSave() {
  test::Bytes bytes = test::SampleSave();
  const std::uint8_t carried[4][2] = {{19, 15}, {20, 60}, {35, 1}, {7, 15}};
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    test::SetSlot(bytes, test::CarriedAt(i), i < 4 ? carried[i][0] : 0, i < 4 ? carried[i][1] : 0, 0);
  }
  return bytes;
}

TEST(EditSession, PendingUnsavedAndStepsAfterEachTransition) {
  const Script scripts[] = {
      {"load, pick, apply carried, save",
       {{{Op::Pick, 5, 7}, {5}, {}, 1},
        {{Op::ApplyCarried}, {}, {4}, 2},  // the gap closes
        {{Op::Save}, {}, {}, 2},
        {{Op::Undo}, {5}, {4}, 1},
        {{Op::Undo}, {}, {4}, 0},
        {{Op::Redo}, {5}, {4}, 1},
        {{Op::Redo}, {}, {}, 2}}},
      {"pick away and back is not pending, and no step",
       {{{Op::Pick, Box(0), 23}, {Box(0)}, {}, 1},
        {{Op::Pick, Box(0), 24}, {Box(0)}, {}, 1},  // one step for one slot
        {{Op::Pick, Box(0), 30}, {}, {}, 0},
        {{Op::ApplyBox}, {}, {}, 0}}},
      {"refused apply keeps the picks pending and is no step",
       {{{Op::Pick, 2, 17}, {2}, {}, 1}, {{Op::ApplyCarried}, {2}, {}, 1}, {{Op::Pick, 3, 17}, {2, 3}, {}, 2}}},
      {"apply carried leaves box picks pending",
       {{{Op::Pick, Box(5), 24}, {Box(5)}, {}, 1},
        {{Op::Pick, 6, 7}, {6, Box(5)}, {}, 2},
        {{Op::ApplyCarried}, {Box(5)}, {4}, 3},
        {{Op::ApplyBox}, {}, {4, Box(5)}, 4},
        {{Op::Undo}, {Box(5)}, {4}, 3},
        {{Op::Undo}, {6, Box(5)}, {}, 2},
        {{Op::Undo}, {Box(5)}, {}, 1},
        {{Op::Redo}, {6, Box(5)}, {}, 2},
        {{Op::Redo}, {Box(5)}, {4}, 3}}},
      {"count change, failed save, save",
       {{{Op::SetCount, 2, 99}, {}, {2}, 1},
        {{Op::FailedSave}, {}, {2}, 1},
        {{Op::Save}, {}, {}, 1},
        {{Op::ResetCount, 2}, {}, {2}, 2},
        {{Op::Undo}, {}, {}, 1},
        {{Op::Undo}, {}, {2}, 0}}},
      {"counts: same value, empty slot and pending editor are no step",
       {{{Op::SetCount, 2, 1}, {}, {}, 0},
        {{Op::SetCount, 6, 5}, {}, {}, 0},
        {{Op::Pick, Box(0), 23}, {Box(0)}, {}, 1},
        {{Op::SetCount, Box(0), 5}, {Box(0)}, {}, 1},
        {{Op::ResetCount, 1}, {Box(0)}, {1}, 2}}},
      {"an apply back to the file's code brings the default count",
       {{{Op::Pick, Box(0), 23}, {Box(0)}, {}, 1},
        {{Op::ApplyBox}, {}, {Box(0)}, 2},
        {{Op::Pick, Box(0), 30}, {Box(0)}, {Box(0)}, 3},
        {{Op::ApplyBox}, {}, {Box(0)}, 4}}},  // 100, not the file's 3
      {"a new step after undo drops the redo",
       {{{Op::SetCount, 0, 1}, {}, {0}, 1}, {{Op::Undo}, {}, {}, 0}, {{Op::SetCount, 3, 9}, {}, {3}, 1}}},
  };
  for (const Script& script : scripts) {
    Harness h(PlainSave());
    std::size_t n = 0;
    for (const Row& row : script.rows) {
      h.Do(row.action);
      EXPECT_EQ(h.Pending(), row.pending) << script.what << ", row " << n;
      EXPECT_EQ(h.Unsaved(), row.unsaved) << script.what << ", row " << n;
      EXPECT_EQ(h.done, row.steps) << script.what << ", row " << n;
      EXPECT_EQ(h.session.PendingCount(), row.pending.size()) << script.what << ", row " << n;
      EXPECT_EQ(h.session.UnsavedCount(), row.unsaved.size()) << script.what << ", row " << n;
      ++n;
    }
  }
}

TEST(EditSession, NudgesAndListWideActions) {
  Harness h(PlainSave());  // carried 19 ×15, 20 ×60, 35 ×1, 7 ×15; box 30 ×3, 15 ×100, 69, 200
  auto count = [&](std::size_t slot) { return static_cast<int>(h.session.Slot(slot).count); };

  // Nudges in one slot are one step, held within 0..255, and back at the
  // file's count they are no step at all.
  h.Do({Op::Nudge, 1, 1});
  h.Do({Op::Nudge, 1, 10});
  EXPECT_EQ(count(1), 71);
  EXPECT_EQ(h.done, 1U);
  h.Do({Op::Nudge, 1, -11});
  EXPECT_EQ(count(1), 60);
  EXPECT_EQ(h.done, 0U);
  EXPECT_TRUE(h.Unsaved().empty());
  h.Do({Op::SetCount, 0, 250});
  h.Do({Op::Nudge, 0, 10});
  h.Do({Op::Nudge, 2, -10});
  EXPECT_EQ(count(0), 255);
  EXPECT_EQ(count(2), 0);
  EXPECT_EQ(h.done, 3U);
  // No count to nudge in an empty slot, nor under a name waiting to be
  // applied; nor past the ends.
  h.Do({Op::Nudge, 6, 1});
  h.Do({Op::Nudge, 0, 1});
  h.Do({Op::Nudge, 2, -1});
  h.Do({Op::Pick, Box(0), 23});
  h.Do({Op::Nudge, Box(0), 1});
  EXPECT_EQ(count(Box(0)), 3);
  EXPECT_EQ(h.done, 4U);
  EXPECT_EQ(h.Unsaved(), (std::set<std::size_t>{0, 2}));

  // Every filled carried slot to its standard count: one step, then none.
  h.Do({Op::AllDefaults, 0});
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(count(i), DefaultCount(h.session.Slot(i).code)) << i;
  }
  EXPECT_EQ(h.done, 5U);
  h.Do({Op::AllDefaults, 0});
  EXPECT_EQ(h.done, 5U);
  // The box: the slot under a pending name keeps its count.
  h.Do({Op::Nudge, Box(1), -50});
  h.Do({Op::AllDefaults, Box(0)});
  EXPECT_EQ(count(Box(1)), DefaultCount(15));
  EXPECT_EQ(count(Box(0)), 3);
  EXPECT_EQ(h.done, 7U);

  // Emptying the box replaces the waiting name too, and is one step.
  h.Do({Op::EmptyBox});
  EXPECT_TRUE(h.Pending().empty());
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    EXPECT_EQ(h.session.Slot(Box(i)).code, 0) << i;
  }
  EXPECT_EQ(h.done, 8U);
  h.Do({Op::EmptyBox});
  EXPECT_EQ(h.done, 8U);

  // Undo takes each back exactly: the waiting name, the box, the counts.
  h.Do({Op::Undo});
  EXPECT_EQ(h.Pending(), (std::set<std::size_t>{Box(0)}));
  EXPECT_EQ(h.session.Slot(Box(3)).code, 200);
  h.Do({Op::Undo});
  EXPECT_EQ(count(Box(1)), 50);
  for (std::size_t k = h.done; k > 0; --k) {
    h.Do({Op::Undo});
  }
  EXPECT_EQ(h.session.applied(), ParseRegion(h.region));
  EXPECT_TRUE(h.Pending().empty());
}

// The sample save with its first four carried slots as given, then empty,
// and box slots 1 and 2 both holding a submachine gun.
test::Bytes SaveWithCarried(const std::array<ItemSlot, 4>& first) {
  test::Bytes bytes = test::SampleSave();
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    const ItemSlot slot = i < first.size() ? first.at(i) : ItemSlot{0, 0};
    test::SetSlot(bytes, test::CarriedAt(i), slot.code, slot.count, 0);
  }
  test::SetSlot(bytes, test::BoxAt(0), 15, 100, 3);
  test::SetSlot(bytes, test::BoxAt(1), 15, 100, 3);
  return bytes;
}

// A carried weapon pair is one weapon with one count: every count change on
// either of its slots changes both, as one step that undo takes back whole,
// from the first slot's count where a file gave the halves two. Two
// different weapons, a weapon across a pair boundary and box slots are no
// pair.
TEST(EditSession, AWeaponPairHasOneCount) {
  const std::array<ItemSlot, 4> pair = {{{17, 15}, {17, 15}, {19, 15}, {20, 60}}};
  const std::array<ItemSlot, 4> uneven = {{{17, 16}, {17, 15}, {19, 15}, {20, 60}}};
  const std::array<ItemSlot, 4> twoWeapons = {{{17, 15}, {18, 1}, {19, 15}, {20, 60}}};
  const std::array<ItemSlot, 4> across = {{{19, 15}, {17, 15}, {17, 15}, {20, 60}}};
  struct Case {
    const char* what;
    std::array<ItemSlot, 4> carried;
    std::vector<Action> actions;
    // Carried slots 1 to 4, then box slots 1 and 2.
    std::array<int, 6> counts;
    std::size_t steps;
  };
  const Case cases[] = {
      {"Ctrl+↑ on the first slot", pair, {{Op::Nudge, 0, 1}}, {16, 16, 15, 60, 100, 100}, 1},
      {"Ctrl+↑ on the second slot", pair, {{Op::Nudge, 1, 1}}, {16, 16, 15, 60, 100, 100}, 1},
      {"nudges in one slot stay one step",
       pair,
       {{Op::Nudge, 1, 1}, {Op::Nudge, 1, 10}},
       {26, 26, 15, 60, 100, 100},
       1},
      {"a count set on the second slot", pair, {{Op::SetCount, 1, 20}}, {20, 20, 15, 60, 100, 100}, 1},
      {"an uneven pair counts from its first slot", uneven, {{Op::Nudge, 1, 1}}, {17, 17, 15, 60, 100, 100}, 1},
      {"an uneven pair set to its second slot's count", uneven, {{Op::SetCount, 1, 15}}, {15, 15, 15, 60, 100, 100}, 1},
      {"an uneven pair already at the count asked: no step",
       uneven,
       {{Op::SetCount, 0, 16}, {Op::SetCount, 1, 16}},
       {16, 16, 15, 60, 100, 100},
       1},
      {"the standard count from the second slot", uneven, {{Op::ResetCount, 1}}, {15, 15, 15, 60, 100, 100}, 1},
      {"every carried count to standard", uneven, {{Op::AllDefaults, 0}}, {15, 15, 15, 100, 100, 100}, 1},
      {"the other slot waits for a name", pair, {{Op::Pick, 1, 19}, {Op::Nudge, 0, 1}}, {16, 16, 15, 60, 100, 100}, 2},
      {"every carried count to standard beside a waiting name",
       uneven,
       {{Op::Pick, 0, 19}, {Op::AllDefaults, 0}},
       {15, 15, 15, 100, 100, 100},
       2},
      {"the slot that waits has no count to change",
       pair,
       {{Op::Pick, 1, 19}, {Op::Nudge, 1, 1}},
       {15, 15, 15, 60, 100, 100},
       1},
      {"two different weapons are two items", twoWeapons, {{Op::Nudge, 0, 1}}, {16, 1, 15, 60, 100, 100}, 1},
      {"a weapon across a pair boundary is no pair", across, {{Op::Nudge, 1, 1}}, {15, 16, 15, 60, 100, 100}, 1},
      {"box slots are never pairs", pair, {{Op::Nudge, Box(0), -1}}, {15, 15, 15, 60, 99, 100}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h(SaveWithCarried(c.carried));
    const SessionSnapshot loaded{h.session.applied(), h.session.editors(), {}};
    for (const Action& a : c.actions) {
      h.Do(a);
    }
    const std::array<std::size_t, 6> slots = {0, 1, 2, 3, Box(0), Box(1)};
    for (std::size_t i = 0; i < slots.size(); ++i) {
      EXPECT_EQ(h.session.Slot(slots.at(i)).count, c.counts.at(i)) << "slot " << slots.at(i);
    }
    EXPECT_EQ(h.done, c.steps);
    // A half that waits for a name still shows what its apply will give.
    if (h.session.IsPending(1)) {
      EXPECT_EQ(h.session.WaitingSlot(1), (ItemSlot{19, 15}));
    }
    while (h.done > 0) {
      h.Do({Op::Undo});
    }
    EXPECT_EQ(h.session.applied(), loaded.applied);
    EXPECT_EQ(h.session.editors(), loaded.editors);
  }
}

// Mending a broken pair from either of its slots: the slot that lacks the
// weapon is given it, as a pick in that slot would; where the pair shows
// two weapons, the one in the slot asked from. One step, which undo takes
// back whole, name waiting before included.
TEST(EditSession, MatchingAPairGivesTheOtherSlotItsWeapon) {
  struct Case {
    const char* what;
    std::vector<Action> picks;
    std::size_t slot;
    // The entries the eight carried editors show afterwards.
    std::array<int, kCarriedSlotCount> shown;
    std::set<std::size_t> pending;
    bool step;
  };
  // The sample save: rocket launcher at 1 and 2, handgun, handgun bullets,
  // first-aid spray, then empty.
  const Case cases[] = {
      {"a weapon in slot 7, asked from there", {{Op::Pick, 6, 17}}, 6, {17, 17, 19, 20, 35, 0, 17, 17}, {6, 7}, true},
      {"a weapon in slot 7, asked from slot 8", {{Op::Pick, 6, 17}}, 7, {17, 17, 19, 20, 35, 0, 17, 17}, {6, 7}, true},
      {"a weapon in slot 8", {{Op::Pick, 7, 16}}, 6, {17, 17, 19, 20, 35, 0, 16, 16}, {6, 7}, true},
      {"two weapons, asked from the first",
       {{Op::Pick, 6, 16}, {Op::Pick, 7, 18}},
       6,
       {17, 17, 19, 20, 35, 0, 16, 16},
       {6, 7},
       true},
      {"two weapons, asked from the second",
       {{Op::Pick, 6, 16}, {Op::Pick, 7, 18}},
       7,
       {17, 17, 19, 20, 35, 0, 18, 18},
       {6, 7},
       true},
      {"a weapon beside a name waiting: the name is replaced",
       {{Op::Pick, 3, 35}, {Op::Pick, 2, 17}},
       2,
       {17, 17, 17, 17, 35, 0, 0, 0},
       {2, 3},
       true},
      {"a stored weapon's half waiting for another name gets the weapon back",
       {{Op::Pick, 1, 19}},
       1,
       {17, 17, 19, 20, 35, 0, 0, 0},
       {},
       true},
      {"a weapon pair that keeps the rule", {}, 0, {17, 17, 19, 20, 35, 0, 0, 0}, {}, false},
      {"an ordinary pair", {{Op::Pick, 4, 7}}, 4, {17, 17, 19, 20, 7, 0, 0, 0}, {4}, false},
      {"a box slot", {{Op::Pick, Box(1), 17}}, Box(1), {17, 17, 19, 20, 35, 0, 0, 0}, {Box(1)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h(test::SampleSave());
    for (const Action& a : c.picks) {
      h.Do(a);
    }
    EXPECT_EQ(h.session.BreaksPair(c.slot), c.step);
    if (c.step) {
      EXPECT_EQ(h.session.FirstSlotBreakingPair(), c.slot / 2 * 2);
    }
    const EditorState before = h.session.editors();
    const std::size_t steps = h.done;
    h.Do({Op::MatchPair, c.slot});
    EXPECT_EQ(h.done, steps + (c.step ? 1 : 0));
    for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
      EXPECT_EQ(h.session.editors().shown.at(i), c.shown.at(i)) << "slot " << i;
    }
    EXPECT_EQ(h.Pending(), c.pending);
    EXPECT_FALSE(h.session.BreaksPair(c.slot));
    EXPECT_EQ(h.session.FirstSlotBreakingPair(), std::nullopt);
    // Nothing reaches the inventory before an apply, and the apply passes.
    EXPECT_EQ(h.session.applied(), ParseRegion(h.region));
    if (c.step) {
      h.Do({Op::Undo});
      EXPECT_EQ(h.session.editors(), before);
      h.Do({Op::Redo});
    }
    h.Do({Op::ApplyCarried});
    EXPECT_NE(h.lastOutcome, ApplyOutcome::Refused);
  }
}

// A pair marked by a refused apply loses its mark when matched, and undoing
// the match brings the mark back with the broken pair.
TEST(EditSession, MatchingAMarkedPairClearsItsMarkUntilUndone) {
  Harness h(test::SampleSave());
  h.Do({Op::Pick, 6, 17});
  h.Do({Op::ApplyCarried});
  ASSERT_EQ(h.lastOutcome, ApplyOutcome::Refused);
  EXPECT_TRUE(h.session.IsPairBroken(6));
  EXPECT_TRUE(h.session.IsPairBroken(7));
  h.Do({Op::MatchPair, 6});
  EXPECT_FALSE(h.session.IsPairBroken(6));
  EXPECT_FALSE(h.session.IsPairBroken(7));
  h.Do({Op::Undo});
  EXPECT_TRUE(h.session.IsPairBroken(6));
  EXPECT_TRUE(h.session.IsPairBroken(7));
  h.Do({Op::Redo});
  EXPECT_FALSE(h.session.IsPairBroken(6));
  h.Do({Op::ApplyCarried});
  EXPECT_EQ(h.lastOutcome, ApplyOutcome::Changed);
  // The pair went to the front, behind the rocket launcher already there.
  EXPECT_EQ(h.session.Slot(2), (ItemSlot{17, 15}));
  EXPECT_EQ(h.session.Slot(3), (ItemSlot{17, 15}));
}

// What a slot will hold once its list is applied, which the editor shows
// while a name waits: the sample's slots, with a pick or without one. The
// apply must then leave exactly that in the slot (none of these picks makes
// grouping or gap closing move an item or empty a slot).
TEST(EditSession, AWaitingSlotShowsWhatItsApplyWillStore) {
  struct Case {
    const char* what;
    std::size_t slot;
    std::optional<int> pick;
    ItemSlot waiting;
  };
  const Case cases[] = {
      {"nothing waits: the slot itself", 0, std::nullopt, {17, 15}},
      {"nothing waits in a code without a name", Box(3), std::nullopt, {200, 7}},
      {"a new carried item brings its standard count", 3, 19, {19, 15}},
      {"emptying a box slot", Box(2), 0, {0, 1}},
      {"a new box item brings its standard count", Box(0), 21, {21, 100}},
      {"a ﾌｨﾙﾑ replaced", Box(2), 30, {30, 100}},
      {"a code without a name replaced", Box(3), 5, {5, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h(test::SampleSave());
    if (c.pick) {
      h.Do({Op::Pick, c.slot, *c.pick});
    }
    EXPECT_EQ(h.session.IsPending(c.slot), c.pick.has_value());
    EXPECT_EQ(h.session.WaitingSlot(c.slot), c.waiting);
    h.Do({IsCarriedSlot(c.slot) ? Op::ApplyCarried : Op::ApplyBox});
    EXPECT_EQ(h.session.Slot(c.slot), c.waiting);
  }
}

TEST(EditSession, ApplyOutcomesAndPairMarks) {
  Harness h(test::SampleSave());
  h.Do({Op::Pick, 2, 17});  // rocket launcher in slot 3 alone
  h.Do({Op::Pick, 7, 15});  // and a submachine gun in slot 8 alone
  h.Do({Op::ApplyCarried});
  EXPECT_EQ(h.lastOutcome, ApplyOutcome::Refused);
  const std::vector<bool> marks = {false, false, true, true, false, false, true, true};
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    EXPECT_EQ(h.session.IsPairBroken(i), marks[i]) << i;
  }
  EXPECT_FALSE(h.session.IsPairBroken(Box(0)));
  // Mending one pair clears its mark at once; the other stays marked.
  h.Do({Op::Pick, 3, 17});
  EXPECT_FALSE(h.session.IsPairBroken(2));
  EXPECT_TRUE(h.session.IsPairBroken(7));
  // A pair that was never refused is not marked while it is being edited.
  h.Do({Op::Pick, 4, 16});
  EXPECT_FALSE(h.session.IsPairBroken(4));
  h.Do({Op::Pick, 4, 35});
  h.Do({Op::Pick, 7, 0});
  h.Do({Op::ApplyCarried});
  EXPECT_EQ(h.lastOutcome, ApplyOutcome::Changed);
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    EXPECT_FALSE(h.session.IsPairBroken(i)) << i;
  }
  // Nothing picked: the apply regroups what is already grouped, no step.
  h.Do({Op::ApplyCarried});
  EXPECT_EQ(h.lastOutcome, ApplyOutcome::Unchanged);
  h.Do({Op::ApplyBox});
  EXPECT_EQ(h.lastOutcome, ApplyOutcome::Unchanged);
  // Four picks (the two in slot 4 went back to its item: no step) and one apply.
  EXPECT_EQ(h.done, 5U);
}

// The pair marks through undo and redo, on the plain save (carried 19, 20,
// 35, 7): a step puts back the marks its carried editors had, also one that
// a pick mended away, and a mark made since by a refused apply stays while
// its pair still breaks the rule.
TEST(EditSession, UndoAndRedoPutThePairMarksBack) {
  struct MarkRow {
    Action action;
    std::set<std::size_t> marked;
  };
  struct MarkScript {
    const char* what;
    std::vector<MarkRow> rows;
  };
  const MarkScript scripts[] = {
      {"the pick that mended a pair, undone and redone",
       {{{Op::Pick, 2, 17}, {}},  // a rocket launcher alone in slot 3
        {{Op::ApplyCarried}, {2, 3}},
        {{Op::Pick, 3, 17}, {}},
        {{Op::Undo}, {2, 3}},
        {{Op::Redo}, {}},
        {{Op::Undo}, {2, 3}},
        {{Op::Undo}, {}}}},  // slot 3 holds its handgun again: nothing breaks
      {"a mark made after a pick in another pair",
       {{{Op::Pick, 2, 17}, {}},
        {{Op::Pick, 6, 35}, {}},
        {{Op::ApplyCarried}, {2, 3}},
        {{Op::Undo}, {2, 3}},
        {{Op::Redo}, {2, 3}}}},
      {"a mark made after a count change",
       {{{Op::Pick, 2, 17}, {}},
        {{Op::SetCount, 0, 5}, {}},
        {{Op::ApplyCarried}, {2, 3}},
        {{Op::Undo}, {2, 3}},
        {{Op::Redo}, {2, 3}}}},
  };
  for (const MarkScript& script : scripts) {
    Harness h(PlainSave());
    std::size_t n = 0;
    for (const MarkRow& row : script.rows) {
      h.Do(row.action);
      std::set<std::size_t> marked;
      for (std::size_t i = 0; i < kSlotCount; ++i) {
        if (h.session.IsPairBroken(i)) {
          marked.insert(i);
        }
      }
      EXPECT_EQ(marked, row.marked) << script.what << ", row " << n;
      ++n;
    }
  }
}

// Film slot holding 68 and shown as "ﾌｨﾙﾑ": picking away and back returns to
// what was there, so the apply keeps 68 rather than the last code of that
// name. A pick of the other "ﾌｨﾙﾑ" entry is a real change and takes it.
TEST(EditSession, SharedNamesChangeOnlyWhenTheUserLeftThem) {
  test::Bytes bytes = PlainSave();
  test::SetSlot(bytes, test::CarriedAt(4), 68, 1, 0);
  test::SetSlot(bytes, test::BoxAt(10), 68, 1, 0);
  test::SetSlot(bytes, test::BoxAt(11), 150, 9, 0);
  ASSERT_EQ(NameOf(68), NameOf(80));
  ASSERT_EQ(CodeForName(NameOf(68)), 80);
  Harness h(bytes);
  h.Do({Op::Pick, 4, 7});
  h.Do({Op::Pick, 4, 68});
  h.Do({Op::Pick, Box(10), 3});
  h.Do({Op::Pick, Box(10), 68});
  h.Do({Op::ApplyCarried});
  h.Do({Op::ApplyBox});
  EXPECT_EQ(h.session.applied().carried[4], (ItemSlot{68, 1}));
  EXPECT_EQ(h.session.applied().box[10], (ItemSlot{68, 1}));
  EXPECT_EQ(h.session.applied().box[11], (ItemSlot{150, 9}));
  EXPECT_EQ(h.session.editors().shown[Box(11)], -1);

  h.Do({Op::Pick, Box(10), 80});
  EXPECT_TRUE(h.session.IsPending(Box(10)));
  h.Do({Op::ApplyBox});
  EXPECT_EQ(h.session.applied().box[10], (ItemSlot{80, DefaultCount(80)}));
}

// Every entry of a shared name stores its own code, in either list, also
// over a slot that holds another code of the same name.
TEST(EditSession, APickedSharedNameStoresTheCodeOfItsEntry) {
  struct Case {
    ItemCode picked;
    ItemCode held;
  };
  const Case cases[] = {{68, 69}, {69, 80}, {70, 68}, {80, 70}, {49, 87}, {87, 49}};
  for (const Case& c : cases) {
    for (const bool carried : {true, false}) {
      SCOPED_TRACE(testing::Message() << int(c.picked) << " over " << int(c.held) << (carried ? " carried" : " box"));
      test::Bytes bytes = PlainSave();
      test::SetSlot(bytes, carried ? test::CarriedAt(1) : test::BoxAt(7), c.held, 3, 0);
      Harness h(bytes);
      const std::size_t slot = carried ? 1 : Box(7);
      h.Do({Op::Pick, slot, c.picked});
      h.Do({carried ? Op::ApplyCarried : Op::ApplyBox});
      EXPECT_EQ(h.session.Slot(slot), (ItemSlot{c.picked, DefaultCount(c.picked)}));
      // The editor shows the entry that is stored, and nothing waits.
      EXPECT_EQ(h.session.editors().shown[slot], c.picked);
      EXPECT_FALSE(h.session.IsPending(slot));
      const RegionBytes written = h.WouldWrite();
      const std::size_t at = SlotOffsetInRegion(carried ? 1 : Box(7));
      EXPECT_EQ(std::to_integer<int>(written[at]), c.picked);
    }
  }
}

// A mixed history walked all the way back and forward again: at every step
// the editors of both lists and the bytes a save would write are exactly
// what they were when that step was first reached, and no step changes the
// editors of a list it does not belong to.
TEST(EditSession, AMixedHistoryWalksBackAndForthExactly) {
  Harness h(test::SampleSave());
  const RegionBytes loaded = h.region;
  const Action script[] = {
      {Op::Pick, Box(2), 24},  // a box pick left waiting across carried steps
      {Op::Pick, 5, 7},       {Op::Pick, 5, 21},      {Op::ApplyCarried}, {Op::SetCount, 0, 7},
      {Op::Pick, 6, 38},      {Op::Pick, Box(9), 68}, {Op::ApplyBox},     {Op::Save},
      {Op::Pick, Box(9), 69}, {Op::ApplyCarried},     {Op::Pick, 2, 0},   {Op::ResetCount, 0},
  };
  std::vector<SessionSnapshot> seen = {{h.session.applied(), h.session.editors()}};
  std::vector<RegionBytes> bytes = {h.WouldWriteOver(loaded)};
  for (const Action& a : script) {
    h.Do(a);
    if (h.done == seen.size()) {
      seen.push_back({h.session.applied(), h.session.editors()});
      bytes.push_back(h.WouldWriteOver(loaded));
    } else {
      ASSERT_EQ(h.done + 1, seen.size()) << "a merged pick";
      seen.back() = {h.session.applied(), h.session.editors()};
      bytes.back() = h.WouldWriteOver(loaded);
    }
  }
  ASSERT_EQ(h.done, 11U);
  auto editorsOf = [](const EditorState& e, bool carried) {
    const auto from = carried ? e.shown.begin() : e.shown.begin() + kCarriedSlotCount;
    const auto to = carried ? e.shown.begin() + kCarriedSlotCount : e.shown.end();
    return std::vector<int>(from, to);
  };
  auto check = [&](std::size_t at, const SessionStep& step, const EditorState& before, const char* way) {
    EXPECT_EQ(h.session.editors(), seen[at].editors) << way << " to " << at;
    EXPECT_EQ(h.session.applied(), seen[at].applied) << way << " to " << at;
    EXPECT_EQ(h.WouldWriteOver(loaded), bytes[at]) << way << " to " << at;
    if (!step.carriedEditors) {
      EXPECT_EQ(editorsOf(h.session.editors(), true), editorsOf(before, true)) << way << " to " << at;
    }
    if (!step.boxEditors) {
      EXPECT_EQ(editorsOf(h.session.editors(), false), editorsOf(before, false)) << way << " to " << at;
    }
  };
  for (std::size_t k = h.done; k > 0; --k) {
    const EditorState before = h.session.editors();
    h.Do({Op::Undo});
    check(k - 1, h.history[k - 1], before, "undo");
  }
  EXPECT_TRUE(h.Pending().empty());
  for (std::size_t k = 1; k < seen.size(); ++k) {
    const EditorState before = h.session.editors();
    h.Do({Op::Redo});
    check(k, h.history[k - 1], before, "redo");
  }
}

// Whatever the user does, undoing back to any point and redoing forward
// again gives exactly the bytes a save would have written at that point.
TEST(EditSession, UndoAndRedoRoundTripsGiveTheSavedBytes) {
  Harness h(test::SampleSave());
  const RegionBytes loaded = h.region;
  const Action script[] = {
      {Op::Pick, 5, 7},   {Op::Pick, 6, 15},     {Op::Pick, 7, 15},         {Op::ApplyCarried}, {Op::Pick, 4, 16},
      {Op::ApplyCarried},  // refused: no step
      {Op::Pick, 4, 35},  {Op::Pick, Box(1), 0}, {Op::Pick, Box(9), 17},    {Op::ApplyBox},     {Op::SetCount, 0, 250},
      {Op::Save},         {Op::ResetCount, 0},   {Op::SetCount, Box(9), 2},
  };
  std::vector<RegionBytes> atStep = {h.WouldWriteOver(loaded)};
  std::vector<SessionSnapshot> states = {{h.session.applied(), h.session.editors()}};
  for (const Action& a : script) {
    const std::size_t before = h.done;
    h.Do(a);
    if (h.done != before) {
      atStep.push_back(h.WouldWriteOver(loaded));
      states.push_back({h.session.applied(), h.session.editors()});
    }
  }
  ASSERT_GE(h.done, 4U);
  for (std::size_t k = h.done; k > 0; --k) {
    h.Do({Op::Undo});
    EXPECT_EQ(h.WouldWriteOver(loaded), atStep[k - 1]) << "undo to " << k - 1;
  }
  for (std::size_t k = 1; k < atStep.size(); ++k) {
    h.Do({Op::Redo});
    EXPECT_EQ(h.WouldWriteOver(loaded), atStep[k]) << "redo to " << k;
    EXPECT_EQ(h.session.applied(), states[k].applied) << "redo to " << k;
  }
  // The editors come back too: after undoing the box apply, its two picks
  // are pending again.
  while (h.history[h.done - 1].kind != StepKind::ApplyBox) {
    h.Do({Op::Undo});
  }
  h.Do({Op::Undo});
  EXPECT_TRUE(h.session.IsPending(Box(1)));
  EXPECT_TRUE(h.session.IsPending(Box(9)));
  EXPECT_EQ(h.session.PendingBoxCount(), 2U);
}

// The picks the old editor allowed without going back to an entry give the
// same inventory as its rule, where any pick made an editor changed.
TEST(EditSession, AgreesWithTheRulesWhenNoPickReturns) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::size_t, int>> picks;
  };
  const Case cases[] = {
      {"new weapon pair behind ordinary items", {{6, 16}, {7, 16}}},
      {"items emptied and gaps closed", {{2, 0}, {4, 0}}},
      {"two picks in one slot", {{5, 3}, {5, 9}}},
      {"box: a weapon, an empty slot, an unnamed code replaced", {{Box(4), 14}, {Box(0), 0}, {Box(3), 23}}},
  };
  for (const Case& c : cases) {
    Harness h(test::SampleSave());
    const Inventory start = h.session.applied();
    CarriedEdits carried;
    BoxEdits box;
    for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
      carried[i] = {std::string(NameOf(start.carried[i].code)), false};
    }
    for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
      box[i] = {std::string(NameOf(start.box[i].code)), false};
    }
    for (const auto& [slot, index] : c.picks) {
      h.Do({Op::Pick, slot, index});
      SlotEdit& edit = IsCarriedSlot(slot) ? carried[slot] : box[IndexInList(slot)];
      edit = {std::string(NameOf(static_cast<unsigned>(index))), true};
    }
    Inventory expected = start;
    ASSERT_FALSE(varnok::ApplyCarried(expected.carried, carried).refused) << c.what;
    varnok::ApplyBox(expected.box, box);
    h.Do({Op::ApplyCarried});
    h.Do({Op::ApplyBox});
    EXPECT_EQ(h.session.applied(), expected) << c.what;
  }
}

// What the hint line says after a list-wide action: the slots of that list
// it changed, a slot whose waiting name it dropped among them, and that
// nothing needed it when nothing changed; in both languages.
TEST(EditSession, ListWideActionsSayHowManySlotsTheyChanged) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::size_t, int>> picks;
    StepKind kind;
    bool carried;
    bool twice;  // the action once before, so that the second finds nothing to do
    std::string japanese;
    std::string english;
  };
  const Case cases[] = {
      {"carried counts: only the ammunition differs",
       {},
       StepKind::AllDefaultCounts,
       true,
       false,
       "所持アイテムの 1 つのスロットの個数を標準に戻しました。",
       "Reset the counts of 1 carried slot to standard."},
      {"carried counts again",
       {},
       StepKind::AllDefaultCounts,
       true,
       true,
       "所持アイテムに、標準に戻す個数はありません。",
       "No carried count differs from its standard one."},
      {"box counts: the ribbons and the unnamed code",
       {},
       StepKind::AllDefaultCounts,
       false,
       false,
       "アイテムボックスの 2 つのスロットの個数を標準に戻しました。",
       "Reset the counts of 2 item box slots to standard."},
      {"box counts: a slot under a waiting name keeps its count",
       {{Box(0), 24}},
       StepKind::AllDefaultCounts,
       false,
       false,
       "アイテムボックスの 1 つのスロットの個数を標準に戻しました。",
       "Reset the counts of 1 item box slot to standard."},
      {"the box emptied",
       {},
       StepKind::EmptyBox,
       false,
       false,
       "アイテムボックスの 4 つのスロットを空にしました。",
       "Emptied 4 slots of the item box."},
      {"a name waiting in an empty slot counts too",
       {{Box(10), 24}},
       StepKind::EmptyBox,
       false,
       false,
       "アイテムボックスの 5 つのスロットを空にしました。",
       "Emptied 5 slots of the item box."},
      {"the box emptied again",
       {},
       StepKind::EmptyBox,
       false,
       true,
       "アイテムボックスはもう空です。",
       "The item box is empty already."},
  };
  for (const Case& c : cases) {
    OpenedSave state = Loaded(test::SampleSave());
    EditSession session(state.inventory, state.loaded);
    for (const auto& [slot, index] : c.picks) {
      session.Pick(slot, index);
    }
    const auto act = [&] {
      return c.kind == StepKind::EmptyBox ? session.EmptyBox() : session.ResetAllCounts(c.carried);
    };
    if (c.twice) {
      ASSERT_TRUE(act().has_value()) << c.what;
    }
    const std::optional<SessionStep> step = act();
    EXPECT_EQ(step.has_value(), !c.twice) << c.what;
    EXPECT_EQ(ListActionLine(Text(Language::Japanese), c.kind, c.carried, step), c.japanese) << c.what;
    EXPECT_EQ(ListActionLine(Text(Language::English), c.kind, c.carried, step), c.english) << c.what;
  }
}

}  // namespace
}  // namespace varnok

namespace varnok {
namespace {

// A backup's inventory, put into the editor: every slot at once, names that
// waited replaced, one step that undo takes back whole, and a save that
// writes the backup's codes and counts over the file's other bytes.
TEST(EditSession, ARestoreIsOneStepOverEverySlot) {
  test::Bytes backupBytes = test::SampleSave();
  test::SetSlot(backupBytes, test::CarriedAt(6), 35, 2, 0);
  test::SetSlot(backupBytes, test::BoxAt(40), 200, 9, 0);
  const Inventory backup = ParseRegion(test::InventoryRegion(backupBytes));
  Harness h(test::SampleSave());
  const SessionSnapshot start{h.session.applied(), h.session.editors(), {}};
  h.Do({Op::Pick, 3, 30});  // a name waits in carried slot 4
  ASSERT_EQ(h.Pending(), (std::set<std::size_t>{3}));

  const std::optional<SessionStep> step = h.session.RestoreFrom(backup);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->kind, StepKind::Restore);
  EXPECT_TRUE(step->carriedEditors && step->boxEditors);
  EXPECT_EQ(h.session.applied(), backup);
  EXPECT_TRUE(h.Pending().empty());
  EXPECT_EQ(h.Unsaved(), (std::set<std::size_t>{6, SlotNumber(SlotList::Box, 40)}));
  // What a save writes is what the backup holds, markers composed as ever.
  EXPECT_EQ(h.WouldWrite(), ComposeRegion(h.region, backup));

  h.session.Undo(*step);
  EXPECT_EQ(h.Pending(), (std::set<std::size_t>{3}));
  h.session.Undo(h.history.back());
  EXPECT_EQ((SessionSnapshot{h.session.applied(), h.session.editors(), {}}), start);
  h.session.Redo(h.history.back());
  h.session.Redo(*step);
  EXPECT_EQ(h.session.applied(), backup);
  // The same inventory again is no step.
  EXPECT_FALSE(h.session.RestoreFrom(backup));
}

}  // namespace
}  // namespace varnok
