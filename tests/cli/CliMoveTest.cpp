// SPDX-License-Identifier: GPL-3.0-or-later
// varnok-cli move on synthetic saves, the file's bytes checked after every
// run: what a move, swap, merge, copy and send write, that a refusal or a
// mistake leaves the file as it was, and what each stream says.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "TestFiles.h"
#include "cli/Cli.h"

namespace varnok::cli {
namespace {

using test::Bytes;
using test::Ran;

// A slot's four bytes, as a fixture holds them or a command should leave
// them.
struct SlotBytes {
  std::size_t slot;  // 0..7 carried, 8..72 box
  std::uint8_t code;
  std::uint8_t count;
  std::uint16_t marker;
};

Bytes With(Bytes bytes, const std::vector<SlotBytes>& slots) {
  for (const SlotBytes& s : slots) {
    test::SetSlot(bytes, SlotOffset(s.slot), s.code, s.count, s.marker);
  }
  return bytes;
}

constexpr std::size_t C(std::size_t n) { return n - 1; }
constexpr std::size_t B(std::size_t n) { return SlotNumber(SlotList::Box, n - 1); }

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The sample save: c1/c2 rocket launcher ×15 (markers 1, 2), c3 handgun
// ×15, c4 handgun bullets ×60, c5 first-aid spray; b1 ink ribbon ×3, b2
// submachine gun (marker 3), b3 film 69, b4 code 200 ×7, the rest empty.
class CliMove : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteBytes(save, sample); }

  Ran Run(std::vector<std::string> args, Language language = Language::Japanese) const {
    for (std::string& arg : args) {
      if (arg == "SAVE") {
        arg = save;
      }
    }
    const std::unique_ptr<FileAccess> files = MakePlatformFileAccess();
    return test::RunWith(*files, args, {}, language);
  }

  test::TempDir dir;
  const Bytes sample = test::SampleSave();
  const std::string save = dir.file("SAVE01.BIOHAZARD2");
};

TEST_F(CliMove, EachMoveWritesExactlyItsSlotsWithTheirCounts) {
  struct Case {
    const char* name;
    std::vector<SlotBytes> fixture;  // on top of the sample
    std::vector<std::string> args;
    std::vector<SlotBytes> changed;
    std::string says;   // the step's name, on standard error
    std::string moved;  // the moves line after it, or "" for none
  };
  const Case cases[] = {
      {"onto an empty slot, count and all",
       {},
       {"move", "SAVE", "b4", "b10"},
       {{B(4), 0, 0, 0}, {B(10), 200, 7, 0}},
       "移動：コード 200 ×7 を ボックス 4 から ボックス 10 へ",
       ""},
      {"onto another item: the two swap",
       {},
       {"move", "SAVE", "b1", "b3"},
       {{B(1), 69, 1, 0}, {B(3), 30, 3, 0}},
       "入れ替え：ボックス 1 の ｲﾝｸﾘﾎﾞﾝ ×3 と ボックス 3 の ﾌｨﾙﾑ 69 ×1",
       ""},
      {"the same ammunition adds up to 255 and the rest stays",
       {{B(5), 20, 250, 0}, {B(6), 20, 60, 0}},
       {"move", "SAVE", "b6", "B5"},
       {{B(5), 20, 255, 0}, {B(6), 20, 55, 0}},
       "まとめ：ﾊﾝﾄﾞｶﾞﾝの弾 ×5 を ボックス 6 から ボックス 5 へ",
       ""},
      // The sample's carried list is not grouped as an apply leaves it: a
      // move that touches it groups it, as the window's does, and says so.
      {"carried ammunition into a box pile; the carried list is grouped",
       {{B(5), 20, 250, 0}},
       {"move", "SAVE", "c4", "b5"},
       {{C(3), 35, 1, 0}, {C(4), 19, 15, 0}, {C(5), 20, 55, 0}, {B(5), 20, 255, 0}},
       "まとめ：ﾊﾝﾄﾞｶﾞﾝの弾 ×5 を 所持 4 から ボックス 5 へ",
       "救急ｽﾌﾟﾚｰ を 5 番から 3 番へ、ﾊﾝﾄﾞｶﾞﾝ を 3 番から 4 番へ、ﾊﾝﾄﾞｶﾞﾝの弾 を 4 番から 5 番へ移しました。"},
      {"a carried weapon pair goes to one box slot and the gap closes",
       {},
       {"move", "SAVE", "c2", "b10"},
       {{C(1), 19, 15, 0}, {C(2), 20, 60, 0}, {C(3), 35, 1, 0}, {C(4), 0, 0, 0}, {C(5), 0, 0, 0}, {B(10), 17, 15, 3}},
       "移動：ﾛｹｯﾄﾗﾝﾁｬｰ ×15 を 所持 1・2 から ボックス 10 へ",
       "ﾊﾝﾄﾞｶﾞﾝ を 3 番から 1 番へ、ﾊﾝﾄﾞｶﾞﾝの弾 を 4 番から 2 番へ、救急ｽﾌﾟﾚｰ を 5 番から 3 番へ移しました。"
       "空きを詰めました。"},
      {"sent to the box: its first empty slot",
       {},
       {"move", "SAVE", "c5", "box"},
       {{C(5), 0, 0, 0}, {B(5), 35, 1, 0}},
       "移動：救急ｽﾌﾟﾚｰ ×1 を 所持 5 から ボックス 5 へ",
       ""},
      {"sent to the carried list",
       {},
       {"move", "SAVE", "b4", "CARRIED"},
       {{C(3), 35, 1, 0}, {C(4), 200, 7, 0}, {C(5), 19, 15, 0}, {C(6), 20, 60, 0}, {B(4), 0, 0, 0}},
       "移動：コード 200 ×7 を ボックス 4 から 所持 6 へ",
       "救急ｽﾌﾟﾚｰ を 5 番から 3 番へ、コード 200 を 6 番から 4 番へ、ﾊﾝﾄﾞｶﾞﾝ を 3 番から 5 番へ、"
       "ﾊﾝﾄﾞｶﾞﾝの弾 を 4 番から 6 番へ移しました。"},
      {"a copy leaves the source as it was",
       {},
       {"move", "--copy", "SAVE", "b1", "b3"},
       {{B(3), 30, 3, 0}},
       "コピー：ｲﾝｸﾘﾎﾞﾝ ×3 を ボックス 1 から ボックス 3 へ",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes before = With(sample, c.fixture);
    test::WriteBytes(save, before);
    const Ran ran = Run(c.args);
    EXPECT_EQ(ran.status, kExitOk) << ran.err;
    EXPECT_EQ(test::ReadBytes(save), With(before, c.changed));
    // One line a changed slot, as set prints them.
    EXPECT_EQ(static_cast<std::size_t>(std::count(ran.out.begin(), ran.out.end(), '\n')), c.changed.size()) << ran.out;
    EXPECT_TRUE(Holds(ran.err, c.says + "\n")) << ran.err;
    EXPECT_EQ(Holds(ran.err, "移しました。"), !c.moved.empty()) << ran.err;
    if (!c.moved.empty()) {
      EXPECT_TRUE(Holds(ran.err, c.moved)) << ran.err;
    }
    EXPECT_TRUE(ran.err.ends_with("データの保存が終了しました。\n")) << ran.err;
  }
}

// The box filled with green herbs from b5 on.
std::vector<SlotBytes> FullBox() {
  std::vector<SlotBytes> slots;
  for (std::size_t n = 5; n <= kBoxSlotCount; ++n) {
    slots.push_back({B(n), 38, 1, 0});
  }
  return slots;
}

TEST_F(CliMove, ARefusalExitsOneWithTheRulesWordsAndWritesNothing) {
  struct Case {
    const char* name;
    std::vector<SlotBytes> fixture;
    std::vector<std::string> args;
    std::vector<std::string> says;
  };
  std::vector<SlotBytes> noRoom = FullBox();
  noRoom.push_back({B(5), 18, 1, 3});  // a Gatling gun, which takes the pair c3/c4
  const Case cases[] = {
      {"an empty source",
       {},
       {"move", "SAVE", "b10", "b11"},
       {"移すアイテムがありません。", "何も書き込んでいません。"}},
      {"an empty source, in English",
       {},
       {"move", "--english", "SAVE", "c6", "b11"},
       {"The slot holds no item to move.", "Nothing was written."}},
      {"the second item the weapon pushes out finds no room in a full box",
       noRoom,
       {"move", "SAVE", "b5", "c3"},
       {"押し出されるアイテムを置く空きスロットがありません。", "何も書き込んでいません。"}},
      {"a send to a full carried list",
       {{C(6), 38, 1, 0}, {C(7), 38, 1, 0}, {C(8), 38, 1, 0}},
       {"move", "SAVE", "b1", "carried"},
       {"移す先に空きスロットがありません", "何も書き込んでいません。"}},
      {"a carried list that breaks the pair rule",
       {{C(6), 17, 15, 0}},
       {"move", "SAVE", "b1", "c7"},
       {"2 スロットの武器が組の片方にしかないので", "c5・c6: ２マス必要なアイテム", "何も書き込んでいません。"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes before = With(sample, c.fixture);
    test::WriteBytes(save, before);
    const Ran ran = Run(c.args);
    EXPECT_EQ(ran.status, kExitRefused) << ran.err;
    EXPECT_EQ(test::ReadBytes(save), before);
    EXPECT_EQ(ran.out, "");
    for (const std::string& part : c.says) {
      EXPECT_TRUE(Holds(ran.err, part)) << ran.err;
    }
  }
}

TEST_F(CliMove, AMoveThatChangesNothingSaysSoAsSetDoes) {
  struct Case {
    const char* name;
    std::vector<SlotBytes> fixture;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"onto a full pile", {{B(5), 20, 255, 0}, {B(6), 20, 10, 0}}, {"move", "SAVE", "b6", "b5"}},
      {"onto itself", {}, {"move", "SAVE", "b1", "b1"}},
      {"a weapon pair onto its own other half", {}, {"move", "SAVE", "c1", "c2"}},
      {"the same herb onto the same herb", {{B(5), 38, 1, 0}, {B(6), 38, 1, 0}}, {"move", "SAVE", "b5", "b6"}},
  };
  // What set says when its items are already there.
  const Ran set = Run({"set", "SAVE", "b1=30"});
  ASSERT_EQ(set.status, kExitOk);
  ASSERT_EQ(set.out, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes before = With(sample, c.fixture);
    test::WriteBytes(save, before);
    const Ran ran = Run(c.args);
    EXPECT_EQ(ran.status, kExitOk) << ran.err;
    EXPECT_EQ(test::ReadBytes(save), before);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, set.err);
  }
}

TEST_F(CliMove, MistakesOnTheCommandLineAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"move", "SAVE", "c9", "b1"}, "「c9」: スロットは c1〜c8（所持アイテム）か b1〜b65（アイテムボックス）です。"},
      {{"move", "SAVE", "b1", "b66"},
       "「b66」: スロットは c1〜c8（所持アイテム）か b1〜b65（アイテムボックス）です。box か carried なら"},
      {{"move", "SAVE", "b1", "boxes"}, "「boxes」: スロットは"},
      {{"move", "SAVE", "c1", "carried"}, "「carried」: c1 はもう所持アイテムにあります。"},
      {{"move", "SAVE", "b1", "Box"}, "「Box」: b1 はもうアイテムボックスにあります。"},
      {{"move", "--copy", "SAVE", "b1", "carried"}, "--copy は box・carried への送りには使えません。"},
      {{"move", "SAVE", "b1"}, "TO が指定されていません。"},
      {{"move", "--english", "SAVE", "c0", "b1"}, "\"c0\": slots are c1 to c8 (carried) and b1 to b65 (item box)."},
      {{"move", "--english", "SAVE", "c3", "carried"},
       "\"carried\": c3 is a carried slot already; it can only be sent to the other list, box."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::Joined(c.args));
    const Ran ran = Run(c.args);
    EXPECT_EQ(ran.status, kExitUsage) << ran.err;
    EXPECT_EQ(test::ReadBytes(save), sample);
    EXPECT_EQ(ran.out, "");
    EXPECT_TRUE(Holds(ran.err, c.says)) << ran.err;
  }
}

TEST_F(CliMove, OnlyASavesNameIsWrittenUnlessAnyNameIsGiven) {
  const std::string notes = dir.file("notes.txt");
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{"move", notes, "b1", "b3"}, kExitUsage},
      {{"move", "--dry-run", notes, "b1", "b3"}, kExitUsage},
      {{"move", "--any-name", notes, "b1", "b3"}, kExitOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::Joined(c.args));
    test::WriteBytes(notes, sample);
    const Ran ran = Run(c.args);
    EXPECT_EQ(ran.status, c.status) << ran.err;
    EXPECT_EQ(test::ReadBytes(notes) != sample, c.status == kExitOk);
    EXPECT_EQ(Holds(ran.err, "--any-name"), c.status == kExitUsage) << ran.err;
  }
}

TEST_F(CliMove, DryRunAndJsonPrintWhatTheWriteDoes) {
  const std::string lines =
      "b4: 200 （名前なし） ×7 [0] -> 0 未所持 ×0 [0]\n"
      "b10: 0 未所持 ×0 [0] -> 200 （名前なし） ×7 [0]\n";
  const Ran planned = Run({"move", "--dry-run", "SAVE", "b4", "b10"});
  EXPECT_EQ(planned.status, kExitOk) << planned.err;
  EXPECT_EQ(test::ReadBytes(save), sample);
  EXPECT_EQ(planned.out, lines);
  EXPECT_EQ(planned.err,
            "移動：コード 200 ×7 を ボックス 4 から ボックス 10 へ\n--dry-run: 何も書き込んでいません。\n");

  const Ran plannedJson = Run({"move", "--dry-run", "--json", "SAVE", "b4", "b10"});
  EXPECT_EQ(test::ReadBytes(save), sample);
  EXPECT_TRUE(Holds(plannedJson.out, "\"slot\": \"b10\"")) << plannedJson.out;
  const Ran madeJson = Run({"move", "--json", "SAVE", "b4", "b10"});
  EXPECT_EQ(madeJson.status, kExitOk) << madeJson.err;
  EXPECT_EQ(madeJson.out, plannedJson.out);
  EXPECT_NE(test::ReadBytes(save), sample);

  test::WriteBytes(save, sample);
  const Ran made = Run({"move", "SAVE", "b4", "b10"});
  EXPECT_EQ(made.out, lines);
  // set's output for the same change, where set can make it.
  test::WriteBytes(save, sample);
  const Ran copied = Run({"move", "--copy", "--dry-run", "SAVE", "b1", "b10"});
  const Ran set = Run({"set", "--dry-run", "SAVE", "b10=30:3"});
  EXPECT_EQ(copied.out, set.out);
  EXPECT_NE(copied.out, "");
}

TEST_F(CliMove, EnglishMessagesWithEnglish) {
  const Ran moved = Run({"move", "--english", "SAVE", "c2", "b10"});
  EXPECT_EQ(moved.status, kExitOk) << moved.err;
  EXPECT_TRUE(
      moved.err.starts_with("Move: rocket launcher ×15 from carried 1-2 to box 10\nMoved handgun from slot 3 to 1"))
      << moved.err;
  EXPECT_TRUE(moved.err.ends_with("Closed the gaps.\nThe data was saved.\n")) << moved.err;
  // The environment's English, without the option.
  test::WriteBytes(save, sample);
  const Ran swapped = Run({"move", "SAVE", "b1", "b3"}, Language::English);
  EXPECT_EQ(swapped.err, "Swap: box 1 ink ribbon ×3 with box 3 film 69 ×1\nThe data was saved.\n");
}

}  // namespace
}  // namespace varnok::cli
