// SPDX-License-Identifier: GPL-3.0-or-later
// The apply actions: the pair rule, default counts, grouping of two-slot
// weapons, closing of gaps, and slots the user did not touch.
#include "editing/EditingRules.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editing/MovesLine.h"
#include "items/ItemTable.h"

namespace varnok {
namespace {

// Editors as the window shows them right after loading `carried`, nothing
// changed yet.
CarriedEdits EditorsFor(const CarriedList& carried) {
  // The text is built from the code, and codes that share a name or have none cannot be recovered
  // from it. The false flag is therefore what lets such a slot survive an apply: with it set, the
  // text would be resolved back to a code.
  CarriedEdits edits;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    edits[i] = {std::string(NameOf(carried[i].code)), false};
  }
  return edits;
}

// Goes through the item's name, as a choice in the window does, so it suits only codes whose name
// maps back to them. The flag is set even when the slot already shows that name. Code 0 gives the
// text for an empty slot.
void Pick(CarriedEdits& edits, std::size_t slot, ItemCode code) { edits[slot] = {std::string(NameOf(code)), true}; }

// Drops the counts, for tests that care only about the order of items. Comparing whole lists also
// compares counts, even those of empty slots.
std::vector<ItemCode> Codes(const CarriedList& carried) {
  std::vector<ItemCode> codes;
  for (const ItemSlot& slot : carried) {
    codes.push_back(slot.code);
  }
  return codes;
}

// Pairs are fixed at slots (0, 1), (2, 3), (4, 5) and (6, 7). A pair passes when neither text is a
// two-slot weapon's name, or when both are the same one. Two gatling guns in slots 1 and 2 are
// neighbours yet break two pairs, since each shares its pair with an empty text.
TEST(CheckPairs, WeaponNamesMustFillBothSlotsOfAPair) {
  // Weapon names are matched exactly, in half-width katakana. The full-width spelling thus counts
  // as ordinary text and passes even alone, while a trailing space on one of two equal names
  // leaves the other without its match and fails the pair.
  const std::string smg = "ｻﾌﾞﾏｼﾝｶﾞﾝ";
  const std::string gatling = "ｶﾞﾄﾘﾝｸﾞｶﾞﾝ";
  const std::string rocket = "ﾛｹｯﾄﾗﾝﾁｬｰ";
  // An ordinary item despite being a gun: it takes one slot, so it may stand beside anything but a
  // two-slot weapon.
  const std::string shotgun = "ｼｮｯﾄｶﾞﾝ";
  struct Case {
    const char* what;
    CarriedTexts texts;
    bool pass;
  };
  const Case cases[] = {
      {"ordinary items", {shotgun, shotgun, "燃料", "", "", "", "", ""}, true},
      {"weapon with an ordinary item", {"", "", smg, shotgun, "", "", "", ""}, false},
      {"weapon across a pair boundary", {"", gatling, gatling, "", "", "", "", ""}, false},
      {"weapon filling pair (4, 5)", {shotgun, "", "", "", rocket, rocket, "", ""}, true},
      {"two different weapons", {"ｽﾊﾟｰｸｼｮｯﾄ", smg, "", "", "", "", "", ""}, false},
      {"broken last pair", {rocket, rocket, "", "", "", "", "", gatling}, false},
      {"full-width name is no weapon name", {"ロケットランチャー", "", "", "", "", "", "", ""}, true},
      {"weapon with trailing space", {rocket + " ", rocket, "", "", "", "", "", ""}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckPairs(c.texts), c.pass) << c.what;
  }
}

TEST(BrokenPairs, NamesEachPairThatBreaksTheRule) {
  const std::string rocket = "ﾛｹｯﾄﾗﾝﾁｬｰ";
  const CarriedTexts texts = {rocket, rocket, rocket, "", "燃料", "", "", "ｶﾞﾄﾘﾝｸﾞｶﾞﾝ"};
  // One flag per pair, true where the rule is broken. Pair 0 holds two rocket launchers and pair 2
  // only ordinary texts, so both are false; pair 1 has its weapon in the first slot alone and pair
  // 3 in the second alone, so both are true.
  const std::array<bool, 4> expected = {false, true, false, true};
  EXPECT_EQ(BrokenPairs(texts), expected);
  EXPECT_FALSE(CheckPairs(texts));
}

// A refusal must come before any write. The list holds a gap at slot 2 and an empty slot with
// count 9, so a version that closed gaps or tidied counts before refusing would fail the
// comparison as well.
TEST(ApplyCarried, ABrokenPairChangesNothing) {
  const CarriedList before = {{{7, 3}, {20, 40}, {0, 0}, {0, 9}, {35, 1}, {0, 0}, {0, 0}, {0, 0}}};
  CarriedList carried = before;
  CarriedEdits edits = EditorsFor(carried);
  Pick(edits, 0, 17);  // rocket launcher in slot 0 only
  // Slot 1 still shows the bullets of code 20, so the first pair reads as rocket launcher plus
  // ordinary item and the whole apply is refused.
  const CarriedApplyResult result = ApplyCarried(carried, edits);
  EXPECT_TRUE(result.refused);
  EXPECT_EQ(carried, before);
}

TEST(ApplyCarried, NewItemsGetDefaultCountsAndWeaponPairsMoveToTheFront) {
  CarriedList carried = {{{7, 3}, {21, 40}, {19, 9}, {20, 50}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}};
  CarriedEdits edits = EditorsFor(carried);
  // Both slots of pair (4, 5) are picked, because one alone would be refused. Each slot gets its
  // own default count of 15.
  Pick(edits, 4, 17);
  Pick(edits, 5, 17);
  Pick(edits, 1, 20);  // shotgun shells replaced by handgun bullets: 100, not 40
  Pick(edits, 2, 19);  // the same item picked again keeps its count
  const CarriedApplyResult result = ApplyCarried(carried, edits);
  ASSERT_FALSE(result.refused);
  // Pairs (A, B, T, empty) pass four times: (T, B, empty, A) and then the
  // empty pair closes up.
  const CarriedList expected = {{{17, 15}, {17, 15}, {19, 9}, {20, 50}, {7, 3}, {20, 100}, {0, 0}, {0, 0}}};
  // Just before the moves the list is 7 x3, 20 x100, 19 x9, 20 x50, 17 x15, 17 x15 and two empty
  // slots. The two stacks of code 20 differ in count, so the comparison also shows that the newly
  // picked one travelled with its pair to slots 4 and 5.
  EXPECT_EQ(carried, expected);
  const CarriedTexts texts = {"ﾛｹｯﾄﾗﾝﾁｬｰ", "ﾛｹｯﾄﾗﾝﾁｬｰ",   "ﾊﾝﾄﾞｶﾞﾝ", "ﾊﾝﾄﾞｶﾞﾝの弾",
                              "ｼｮｯﾄｶﾞﾝ",   "ﾊﾝﾄﾞｶﾞﾝの弾", "未所持",  "未所持"};
  // The returned texts describe the list after the moves, not the editors that were passed in.
  // Code 0 shows as 未所持.
  EXPECT_EQ(result.texts, texts);
}

// Guards the rule that an apply writes only to slots flagged as changed. Resolving each text
// instead would turn film 69 into code 80 and lose code 200, whose text is empty.
TEST(ApplyCarried, UntouchedSlotsSurviveEvenWithSharedOrMissingNames) {
  // Film 69, photo 49 and code 200 show texts that do not map back to them.
  CarriedList carried = {{{69, 1}, {49, 1}, {200, 77}, {5, 6}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}};
  CarriedEdits edits = EditorsFor(carried);
  EXPECT_EQ(edits[2].text, "");
  const CarriedApplyResult result = ApplyCarried(carried, edits);
  ASSERT_FALSE(result.refused);
  const CarriedList expected = {{{69, 1}, {49, 1}, {200, 77}, {5, 6}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}};
  EXPECT_EQ(carried, expected);
  EXPECT_EQ(result.texts[2], "");

  // Touched, the shared name resolves to its last code and an unknown text
  // empties the slot, which then closes up.
  edits = EditorsFor(carried);
  // Only the flag changes here; the text is still the one code 69 gave. That is enough to turn the
  // slot into code 80, the last code with that name.
  edits[0].changed = true;
  edits[2] = {"nonsense", true};
  // The call inside the macro does the real work on carried, which the checks below read. Slot 2
  // is emptied by the unknown text and code 5 moves up from slot 3 to fill it.
  ASSERT_FALSE(ApplyCarried(carried, edits).refused);
  EXPECT_EQ(Codes(carried), (std::vector<ItemCode>{80, 49, 5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(carried[0].count, 1);
}

// Calls the grouping step directly, without the pair check that an apply makes, so it can be given
// a weapon standing alone in a second slot. Weapon pairs keep their order among themselves, but
// ordinary pairs need not: (A, B, C, T) ends as (T, B, C, A), with A last.
TEST(GroupPairs, OnlyTheFirstSlotOfAPairDecides) {
  constexpr ItemCode T = 17, U = 18, A = 1, B = 2, C = 3;
  struct Case {
    const char* what;
    std::vector<ItemCode> before;
    std::vector<ItemCode> after;
  };
  const Case cases[] = {
      {"(A, T, B, C)", {A, A, T, T, B, B, C, C}, {T, T, B, B, C, C, A, A}},
      {"(A, T1, B, T2)", {A, A, T, T, B, B, U, U}, {T, T, U, U, A, A, B, B}},
      {"(A, B, C, T)", {A, A, B, B, C, C, T, T}, {T, T, B, B, C, C, A, A}},
      {"no weapon pair leaves the order", {A, A, B, B, C, C, 0, 0}, {A, A, B, B, C, C, 0, 0}},
      {"a weapon in a second slot does not count", {A, T, B, B, C, C, 0, 0}, {A, T, B, B, C, C, 0, 0}},
  };
  for (const Case& c : cases) {
    CarriedList carried{};
    for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
      // The count serves as a tag for the slot of origin, 10 to 17 for slots 0 to 7. Empty slots
      // are tagged too.
      carried[i] = {c.before[i], static_cast<std::uint8_t>(10 + i)};
    }
    GroupPairs(carried);
    EXPECT_EQ(Codes(carried), c.after) << c.what;
    // Counts travel with their codes.
    for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
      // Undoes the tag: a count of 12 means the item came from slot 2. Grouping must leave counts
      // as they are, or this would not give a valid index into the old list.
      const std::size_t from = static_cast<std::size_t>(carried[i].count) - 10;
      EXPECT_EQ(c.before[from], carried[i].code) << c.what << " slot " << i;
    }
  }
}

// Pins what happens to the counts of empty slots. In the first case the leftover counts of 1
// become 0 as the gaps close, yet the second case keeps {0, 9} because no move reaches slot 7.
// Clearing all empty slots, or leaving all of them alone, would each fail one of the two.
TEST(CompactCarried, GapsCloseAndVacatedSlotsKeepWhatTheMovesLeave) {
  struct Case {
    const char* what;
    CarriedList before;
    CarriedList after;
  };
  const Case cases[] = {
      {"moved-up slots keep counts, vacated slots get 0",
       {{{5, 6}, {0, 1}, {0, 1}, {20, 30}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}},
       {{{5, 6}, {20, 30}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
      {"an empty slot 7 behind a filled slot 6 is never touched",
       {{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {0, 9}}},
       {{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {0, 9}}}},
      {"an empty code with a count is still empty",
       {{{0, 50}, {8, 15}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
       {{{8, 15}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
      {"a full list of gaps moves the last item to the front",
       {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {99, 3}}},
       {{{99, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
  };
  for (const Case& c : cases) {
    CarriedList carried = c.before;
    CompactCarried(carried);
    EXPECT_EQ(carried, c.after) << c.what;
  }
}

TEST(ApplyCarried, NothingChangedStillGroupsAndCloses) {
  // Shows why grouping has to come before closing gaps. Closing first would give 5, 15, 15 and
  // split the weapon over two pairs. Grouping first puts the weapon pair in slots 0 and 1, and
  // code 5 then closes up behind it.
  CarriedList carried = {{{0, 0}, {0, 0}, {5, 6}, {0, 0}, {15, 100}, {15, 100}, {0, 0}, {0, 0}}};
  const CarriedApplyResult result = ApplyCarried(carried, EditorsFor(carried));
  ASSERT_FALSE(result.refused);
  EXPECT_EQ(Codes(carried), (std::vector<ItemCode>{15, 15, 5, 0, 0, 0, 0, 0}));
}

// The moves as the rules make them, worked out apart from them: the same
// grouping and gap closing on the slots' numbers, carried in the counts.
CarriedMoves TaggedMoves(const CarriedList& beforeMoves) {
  CarriedList tagged{};
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    // The slot number replaces the count, so an item found in slot 0 with count 4 came from slot
    // 4. The real counts play no part in the moves.
    tagged[i] = {beforeMoves[i].code, static_cast<std::uint8_t>(i)};
  }
  // Uses the real steps, in the order an apply needs them. The expected moves therefore follow any
  // change to these two functions; their actual orders are pinned by the tests with fixed lists.
  GroupPairs(tagged);
  CompactCarried(tagged);
  CarriedMoves moves;
  std::array<bool, kCarriedSlotCount> stillHeld{};
  for (std::size_t to = 0; to < kCarriedSlotCount; ++to) {
    // Must come before the count is read as a tag. A vacated slot has count 0, which would
    // otherwise look like an item from slot 0.
    if (tagged[to].code == 0) {
      continue;
    }
    stillHeld[to] = true;
    // An item whose tag equals its position stayed put and is not reported. The moves come out in
    // order of destination, and comparisons with the reported list depend on that order.
    if (tagged[to].count != to) {
      moves.moves.push_back({tagged[to].count, to});
    }
  }
  // A slot counts as emptied only if it held an item before the moves and holds none after them. A
  // slot that lost its item but received another is left out.
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    if (beforeMoves[i].code != 0 && !stillHeld[i]) {
      moves.emptied.push_back(i);
    }
  }
  return moves;
}

TEST(ApplyCarried, ReportsWhereEachItemMoved) {
  struct Case {
    const char* what;
    CarriedList carried;
    std::vector<CarriedMove> moves;
    std::vector<std::size_t> emptied;
  };
  // Slots count from 0 here and each move is {from, to}. In the last case the launcher goes to 0
  // and 1, while items 1 and 2 go to 4 and 5 and take the slots it left, so nothing is emptied.
  // Items 3 and 4 end where they began and are not listed.
  const Case cases[] = {
      {"nothing moves", {{{1, 1}, {2, 1}, {3, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, {}, {}},
      {"a gap closes", {{{5, 1}, {0, 0}, {0, 0}, {20, 60}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, {{3, 1}}, {3}},
      {"pairs (A, T, B, C) end as (T, B, C, A)",
       {{{5, 1}, {6, 1}, {16, 100}, {16, 100}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}},
       {{2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}, {0, 6}, {1, 7}},
       {}},
      {"a rocket launcher in 5 and 6, then the gaps close",
       {{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {17, 15}, {17, 15}, {0, 0}, {0, 0}}},
       {{4, 0}, {5, 1}, {0, 4}, {1, 5}},
       {}},
  };
  for (const Case& c : cases) {
    CarriedList carried = c.carried;
    const CarriedApplyResult result = ApplyCarried(carried, EditorsFor(carried));
    // A failed ASSERT leaves the whole test, not just this case, so the moves of a refused list
    // are never compared.
    ASSERT_FALSE(result.refused) << c.what;
    EXPECT_EQ(result.moves.moves, c.moves) << c.what;
    EXPECT_EQ(result.moves.emptied, c.emptied) << c.what;
  }

  // A pick that empties a slot is not a move; the items behind it are.
  CarriedList carried = {{{1, 1}, {2, 1}, {3, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}};
  CarriedEdits edits = EditorsFor(carried);
  // The pick empties slot 0 before the moves are worked out. Items 2 and 3 then shift up by one,
  // and the slot reported as emptied is 2, where item 3 stood, not 0, which is filled again.
  Pick(edits, 0, 0);
  const CarriedApplyResult result = ApplyCarried(carried, edits);
  EXPECT_EQ(result.moves.moves, (std::vector<CarriedMove>{{1, 0}, {2, 1}}));
  EXPECT_EQ(result.moves.emptied, (std::vector<std::size_t>{2}));
  // A refusal moves nothing.
  CarriedList broken = {{{16, 100}, {5, 1}, {0, 0}, {7, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}};
  // No editor is flagged as changed, yet the apply is refused: the pair rule looks at all the
  // texts, and code 16 shares its pair with code 5.
  EXPECT_TRUE(ApplyCarried(broken, EditorsFor(broken)).moves.empty());
}

TEST(ApplyCarried, MovesAgreeWithTheStepsOnEveryKindOfList) {
  // Every mix of empty, ordinary and two-slot weapon slots the pair rule
  // lets through: 3^8 lists, weapons always filling their pair.
  const ItemCode kinds[] = {0, 20, 18};
  // Counts the accepted lists so that the loop cannot pass by refusing everything. A pair has 2 x
  // 2 fillings without a weapon plus one weapon pair, 5 in all, and four pairs give 5^4 = 625.
  std::size_t checked = 0;
  for (int n = 0; n < 6561; ++n) {
    CarriedList carried{};
    int rest = n;
    for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
      // Reads n as eight base-3 digits, lowest first, one for each slot. For n = 8 the digits are
      // 2, 2, 0 and so on, a weapon pair in slots 0 and 1; for n = 5 they are 2, 1, a weapon
      // beside an ordinary item, which is refused.
      carried[i] = {kinds[rest % 3], static_cast<std::uint8_t>(i + 1)};
      rest /= 3;
    }
    // ApplyCarried rearranges the list in place, so the state before the moves has to be copied
    // first. With no pick made, it is also the state from which the moves start.
    const CarriedList original = carried;
    const CarriedApplyResult result = ApplyCarried(carried, EditorsFor(carried));
    if (result.refused) {
      continue;
    }
    EXPECT_EQ(result.moves, TaggedMoves(original)) << "list " << n;
    ++checked;
  }
  // Each pair empty, ordinary in either slot or both, or a weapon pair.
  EXPECT_EQ(checked, 625U);
}

// The line a player reads after an apply: what moved, by name and slot
// number from 1, a weapon pair as one, and whether gaps were closed.
TEST(MovesLine, SaysWhatTheApplyMoved) {
  struct Case {
    const char* what;
    CarriedList carried;
    std::string line;
  };
  const Case cases[] = {
      {"nothing moves", {{{20, 15}, {38, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, ""},
      {"a gap closed",
       {{{20, 15}, {0, 0}, {38, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
       "ｸﾞﾘｰﾝﾊｰﾌﾞ を 3 番から 2 番へ移しました。空きを詰めました。"},
      {"a weapon pair to the front over empty slots",
       {{{0, 0}, {0, 0}, {17, 5}, {17, 5}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
       "ﾛｹｯﾄﾗﾝﾁｬｰ を 3・4 番から 1・2 番へ移しました。空きを詰めました。"},
      {"a weapon pair in front of an item, nothing emptied",
       {{{20, 15}, {0, 0}, {17, 5}, {17, 5}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
       "ﾛｹｯﾄﾗﾝﾁｬｰ を 3・4 番から 1・2 番へ、ﾊﾝﾄﾞｶﾞﾝの弾 を 1 番から 3 番へ移しました。空きを詰めました。"},
      {"shared names by their code, every move named",
       {{{0, 0}, {68, 1}, {0, 0}, {80, 1}, {0, 0}, {87, 1}, {0, 0}, {0, 0}}},
       "ﾌｨﾙﾑ 68 を 2 番から 1 番へ、ﾌｨﾙﾑ 80 を 4 番から 2 番へ、写真 87 を 6 番から 3 "
       "番へ移しました。空きを詰めました。"},
  };
  for (const Case& c : cases) {
    CarriedList carried = c.carried;
    const CarriedApplyResult result = ApplyCarried(carried, EditorsFor(carried));
    ASSERT_FALSE(result.refused) << c.what;
    // Takes the list after the apply, so an item's name is found at its destination. For the
    // single gap the move is 2 to 1: the herb is now in slot 1 and slot 2 is empty. The sentence
    // counts from 1 and says 3 to 2.
    EXPECT_EQ(MovesLine(result.moves, carried), c.line) << c.what;
  }
}

// The same line in both languages: the Japanese one is the window's, word
// for word, and the English one says the same moves by English name.
TEST(MovesLine, SaysTheSameMovesInEitherLanguage) {
  struct Case {
    const char* what;
    CarriedList carried;
    std::string japanese;
    std::string english;
  };
  const Case cases[] = {
      {"nothing moves", {{{20, 15}, {38, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, "", ""},
      {"a gap closed",
       {{{20, 15}, {0, 0}, {38, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
       "ｸﾞﾘｰﾝﾊｰﾌﾞ を 3 番から 2 番へ移しました。空きを詰めました。",
       "Moved green herb from slot 3 to 2. Closed the gaps."},
      {"a weapon pair in front of an item, nothing emptied",
       {{{20, 15}, {0, 0}, {17, 5}, {17, 5}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
       "ﾛｹｯﾄﾗﾝﾁｬｰ を 3・4 番から 1・2 番へ、ﾊﾝﾄﾞｶﾞﾝの弾 を 1 番から 3 番へ移しました。空きを詰めました。",
       "Moved rocket launcher from slots 3 and 4 to 1 and 2, and handgun bullets from slot 1 to 3. Closed the gaps."},
      {"shared names by their code, every move named",
       {{{0, 0}, {68, 1}, {0, 0}, {80, 1}, {0, 0}, {87, 1}, {0, 0}, {0, 0}}},
       "ﾌｨﾙﾑ 68 を 2 番から 1 番へ、ﾌｨﾙﾑ 80 を 4 番から 2 番へ、写真 87 を 6 番から 3 "
       "番へ移しました。空きを詰めました。",
       "Moved film 68 from slot 2 to 1, film 80 from slot 4 to 2, and photo 87 from slot 6 to 3. Closed the gaps."},
      {"a code without a name",
       {{{0, 0}, {150, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
       "コード 150 を 2 番から 1 番へ移しました。空きを詰めました。",
       "Moved code 150 from slot 2 to 1. Closed the gaps."},
  };
  for (const Case& c : cases) {
    CarriedList carried = c.carried;
    const CarriedApplyResult result = ApplyCarried(carried, EditorsFor(carried));
    ASSERT_FALSE(result.refused) << c.what;
    // Both sentences come from one apply, so a difference between them can only lie in the wording
    // and not in the moves.
    EXPECT_EQ(MovesLine(result.moves, carried, Language::Japanese), c.japanese) << c.what;
    EXPECT_EQ(MovesLine(result.moves, carried, Language::English), c.english) << c.what;
  }
}

// The line that names the pair to mend: the first broken pair, by the
// weapon its first slot shows, or else its second, in either language.
TEST(PairRuleLine, NamesTheFirstBrokenPairAndItsWeapon) {
  const std::string rocket = "ﾛｹｯﾄﾗﾝﾁｬｰ";
  const std::string gatling = "ｶﾞﾄﾘﾝｸﾞｶﾞﾝ";
  struct Case {
    const char* what;
    CarriedTexts texts;
    std::string japanese;
    std::string english;
  };
  // The printed slot numbers count from 1, so pair 2, slots 4 and 5, reads as 5 and 6. In the last
  // case the two rocket launchers in front keep the rule and are passed over, and the broken last
  // pair goes unmentioned because an earlier one is reported.
  const Case cases[] = {
      {"every pair keeps the rule", {rocket, rocket, "燃料", "", "", "", "", ""}, "", ""},
      {"a weapon in the first slot of the last pair",
       {"", "", "", "", "", "", rocket, "燃料"},
       "ﾛｹｯﾄﾗﾝﾁｬｰ は 2 枠を使います：7・8 番にそろえてください",
       "The rocket launcher takes two slots: put it in both slots 7 and 8."},
      {"a weapon in the second slot",
       {"燃料", gatling, "", "", "", "", "", ""},
       "ｶﾞﾄﾘﾝｸﾞｶﾞﾝ は 2 枠を使います：1・2 番にそろえてください",
       "The Gatling gun takes two slots: put it in both slots 1 and 2."},
      {"two weapons in one pair: the first slot's",
       {"", "", gatling, rocket, "", "", "", ""},
       "ｶﾞﾄﾘﾝｸﾞｶﾞﾝ は 2 枠を使います：3・4 番にそろえてください",
       "The Gatling gun takes two slots: put it in both slots 3 and 4."},
      {"two broken pairs: the first",
       {rocket, rocket, "", "", "ｽﾊﾟｰｸｼｮｯﾄ", "", "", rocket},
       "ｽﾊﾟｰｸｼｮｯﾄ は 2 枠を使います：5・6 番にそろえてください",
       "The spark shot takes two slots: put it in both slots 5 and 6."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PairRuleLine(Text(Language::Japanese), c.texts), c.japanese) << c.what;
    // The slot texts stay Japanese in both calls. The English sentence has to find the weapon from
    // its Japanese name and give its English one.
    EXPECT_EQ(PairRuleLine(Text(Language::English), c.texts), c.english) << c.what;
  }
}

// The shorter forms a window falls back on where the whole line does not
// fit: one name fewer each time, the rest counted, the first name always
// kept; the first form is the whole line.
TEST(MovesLine, GivesEveryLengthLongestFirst) {
  struct Case {
    const char* what;
    CarriedList carried;
    Language language;
    std::vector<std::string> forms;
  };
  // Three moves give three forms, naming 3, 2 and 1 of them with 0, 1 and 2 counted as the rest.
  // The launcher's two slot moves are one entry, so that case has two forms and not three.
  const Case cases[] = {
      {"nothing moves", {{{20, 15}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, Language::Japanese, {""}},
      {"only gaps would close: one form",
       {{{20, 15}, {0, 0}, {38, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
       Language::Japanese,
       {"ｸﾞﾘｰﾝﾊｰﾌﾞ を 3 番から 2 番へ移しました。空きを詰めました。"}},
      {"three moves in Japanese",
       {{{0, 0}, {68, 1}, {0, 0}, {80, 1}, {0, 0}, {87, 1}, {0, 0}, {0, 0}}},
       Language::Japanese,
       {"ﾌｨﾙﾑ 68 を 2 番から 1 番へ、ﾌｨﾙﾑ 80 を 4 番から 2 番へ、写真 87 を 6 番から 3 "
        "番へ移しました。空きを詰めました。",
        "ﾌｨﾙﾑ 68 を 2 番から 1 番へ、ﾌｨﾙﾑ 80 を 4 番から 2 番へ、ほか 1 個を移しました。空きを詰めました。",
        "ﾌｨﾙﾑ 68 を 2 番から 1 番へ、ほか 2 個を移しました。空きを詰めました。"}},
      {"three moves in English, one other item said as one",
       {{{0, 0}, {68, 1}, {0, 0}, {80, 1}, {0, 0}, {87, 1}, {0, 0}, {0, 0}}},
       Language::English,
       {"Moved film 68 from slot 2 to 1, film 80 from slot 4 to 2, and photo 87 from slot 6 to 3. Closed the gaps.",
        "Moved film 68 from slot 2 to 1, film 80 from slot 4 to 2, and 1 other item. Closed the gaps.",
        "Moved film 68 from slot 2 to 1, and 2 other items. Closed the gaps."}},
      {"a weapon pair counts as one move",
       {{{20, 15}, {0, 0}, {17, 5}, {17, 5}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
       Language::Japanese,
       {"ﾛｹｯﾄﾗﾝﾁｬｰ を 3・4 番から 1・2 番へ、ﾊﾝﾄﾞｶﾞﾝの弾 を 1 番から 3 番へ移しました。空きを詰めました。",
        "ﾛｹｯﾄﾗﾝﾁｬｰ を 3・4 番から 1・2 番へ、ほか 1 個を移しました。空きを詰めました。"}},
  };
  for (const Case& c : cases) {
    CarriedList carried = c.carried;
    const CarriedApplyResult result = ApplyCarried(carried, EditorsFor(carried));
    ASSERT_FALSE(result.refused) << c.what;
    const std::vector<std::string> forms = MovesLineForms(result.moves, carried, c.language);
    EXPECT_EQ(forms, c.forms) << c.what;
    // Needs at least one form. That is why a list where nothing moves gives a single empty string
    // and not an empty vector.
    EXPECT_EQ(forms.front(), MovesLine(result.moves, carried, c.language)) << c.what;
  }
}

// The box takes the same edits as the carried slots but has no pair rule, no grouping and no
// closing of gaps: a lone rocket launcher is accepted in slot 5 and stays there although slot 4
// has just been emptied.
TEST(ApplyBox, ChangedEditorsOnlyAndNoRules) {
  ItemBox box{};
  box[0] = {20, 33};
  box[1] = {69, 1};
  box[2] = {250, 4};
  box[3] = {17, 15};
  box[4] = {30, 2};
  BoxEdits edits;
  // Fills every editor from the box first, so the slots not overwritten below count as untouched.
  // Codes 69 and 250 must come through with their counts.
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    edits[i] = {std::string(NameOf(box[i].code)), false};
  }
  edits[0] = {"ｼｮｯﾄｶﾞﾝの弾", true};  // ammunition for ammunition: default count
  edits[3] = {"燃料", true};
  edits[4] = {"", true};
  edits[5] = {"ﾛｹｯﾄﾗﾝﾁｬｰ", true};  // no pair rule in the box
  edits[6] = {"未所持", true};
  ApplyBox(box, edits);
  // The old count of 33 is not carried over: a different item starts at its own default, even when
  // both are ammunition.
  EXPECT_EQ(box[0], (ItemSlot{21, 100}));
  EXPECT_EQ(box[1], (ItemSlot{69, 1}));
  EXPECT_EQ(box[2], (ItemSlot{250, 4}));
  EXPECT_EQ(box[3], (ItemSlot{23, 100}));
  // Emptying a filled slot is a real change and leaves count 1 with code 0. Slot 6 was already
  // empty, so picking the empty entry there leaves its count at 0.
  EXPECT_EQ(box[4], (ItemSlot{0, 1}));
  EXPECT_EQ(box[5], (ItemSlot{17, 15}));
  EXPECT_EQ(box[6], (ItemSlot{0, 0}));  // "未所持" picked over code 0 is no change
}

}  // namespace
}  // namespace varnok
