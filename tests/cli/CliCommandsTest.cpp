// SPDX-License-Identifier: GPL-3.0-or-later
// varnok-cli's commands run through the library on synthetic saves, with
// the file's bytes checked after every one: what each command writes, that
// set writes what the same actions in the editing session would, that a
// refusal writes nothing, loadouts round trip, diff's exit status, and
// that every write is the window's checked write.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CliTestSupport.h"
#include "FaultyFileAccess.h"
#include "TestFiles.h"
#include "cli/Cli.h"
#include "cli/SlotText.h"
#include "editing/EditSession.h"
#ifndef _WIN32
#include "savefile/PosixCalls.h"
#endif

namespace varnok::cli {
namespace {

using test::Bytes;
using test::OpenedSave;

using test::Ran;
using test::RunWith;

// Each call makes its own file access, so two runs in one test share nothing but the files on
// disk. `in` is what the command reads as standard input, as import does when its loadout argument
// is "-".
Ran RunCommand(const std::vector<std::string>& args, const std::string& in = {}) {
  const std::unique_ptr<FileAccess> files = MakePlatformFileAccess();
  return RunWith(*files, args, in);
}

// A slot's four bytes as a command should leave them.
struct SlotBytes {
  std::size_t slot;  // 0..7 carried, 8..72 box
  std::uint8_t code;
  std::uint8_t count;
  // All four bytes are written from an entry, so a marker that should survive has to be restated:
  // b2 emptied is listed as {B(2), 0, 1, 3} because its marker 3 stays.
  std::uint16_t marker;
};

std::size_t OffsetOf(std::size_t slot) { return SlotOffset(slot); }

// Patches a copy, because `bytes` is taken by value: the fixture's `before` stays usable as the
// starting point of the next case. Slots not listed and the bytes around the slots keep their
// values, so comparing a file with the result also catches a stray write elsewhere.
Bytes With(Bytes bytes, const std::vector<SlotBytes>& slots) {
  for (const SlotBytes& s : slots) {
    test::SetSlot(bytes, OffsetOf(s.slot), s.code, s.count, s.marker);
  }
  return bytes;
}

// The bytes go out as they are, with no line ending added, so UTF-8 names and deliberately broken
// JSON reach the command unaltered.
void WriteText(const std::string& path, std::string_view text) {
  Bytes bytes(text.size());
  std::transform(text.begin(), text.end(), bytes.begin(), [](char c) { return std::byte(c); });
  test::WriteBytes(path, bytes);
}

// C and B turn the one-based numbers of the command line into the slot index used by SlotBytes and
// EditSession: C(1) is 0 and C(8) is 7, while B(1) is 8 and B(65) is 72. Zero is not a valid
// argument, as n - 1 would wrap round.
constexpr std::size_t C(std::size_t n) { return n - 1; }
constexpr std::size_t B(std::size_t n) { return SlotNumber(SlotList::Box, n - 1); }

// The sample save: c1/c2 rocket launcher (markers 1, 2), c3 handgun,
// c4 handgun bullets, c5 first-aid spray; b1 ink ribbon ×3, b2 submachine
// gun (marker 3), b3 film 69, b4 code 200 ×7.
class CliCommands : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteBytes(save, before); }

  // Declared before `save` and `loadout`, whose initialisers call dir.file: members are
  // initialised in the order they are declared, so moving `dir` below them would use it before it
  // exists.
  test::TempDir dir;
  const Bytes before = test::SampleSave();
  const std::string save = dir.file("SAVE01.BIOHAZARD2");
  const std::string loadout = dir.file("loadout.json");

  // Replaces an argument only when the whole of it is SAVE or LOADOUT, so assignments such as
  // "b5=5" pass through. The tables can then be written without the temporary paths, and the
  // traces built from them stay short.
  std::vector<std::string> Args(std::vector<std::string> args) const {
    for (std::string& arg : args) {
      if (arg == "SAVE") {
        arg = save;
      } else if (arg == "LOADOUT") {
        arg = loadout;
      }
    }
    return args;
  }
};

TEST_F(CliCommands, EachCommandWritesExactlyItsSlots) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* loadoutJson;
    std::vector<SlotBytes> changed;
  };
  const Case cases[] = {
      {"show writes nothing", {"show", "SAVE"}, nullptr, {}},
      {"export writes nothing", {"export", "SAVE"}, nullptr, {}},
      {"a box slot by code, standard count", {"set", "SAVE", "b5=5"}, nullptr, {{B(5), 5, 15, 0}}},
      {"a box slot by Japanese name and count", {"set", "SAVE", "b6=ﾀﾞｲﾔのｶｷﾞ:2"}, nullptr, {{B(6), 90, 2, 0}}},
      {"a box slot by English name", {"set", "SAVE", "b7=magnum rounds"}, nullptr, {{B(7), 22, 100, 0}}},
      {"a two-slot weapon in the box is marked 3", {"set", "SAVE", "b8=gatling"}, nullptr, {{B(8), 18, 1, 3}}},
      {"the same item again keeps its count", {"set", "SAVE", "b1=30"}, nullptr, {}},
      {"emptying a box slot keeps its marker", {"set", "SAVE", "b2=0"}, nullptr, {{B(2), 0, 1, 3}}},
      {"a shared name by number stores that code", {"set", "SAVE", "b5=68"}, nullptr, {{B(5), 68, 1, 0}}},
      {"a count on either slot of a carried weapon pair is the pair's",
       {"set", "SAVE", "c2=17:20"},
       nullptr,
       // The carried apply goes round the ordinary pairs as ever.
       {{C(1), 17, 20, 1}, {C(2), 17, 20, 2}, {C(3), 35, 1, 0}, {C(4), 19, 15, 0}, {C(5), 20, 60, 0}}},
      {"a box weapon's count is its slot's alone", {"set", "SAVE", "b2=15:7"}, nullptr, {{B(2), 15, 7, 3}}},
      {"a code in full-width digits, as the windows take it", {"set", "SAVE", "b5=６９"}, nullptr, {{B(5), 69, 1, 0}}},
      {"a shared name with its code, as the windows list it",
       {"set", "SAVE", "b5=ﾌｨﾙﾑ 70"},
       nullptr,
       {{B(5), 70, 1, 0}}},
      {"a code that a name also holds is that code", {"set", "SAVE", "b5=24"}, nullptr, {{B(5), 24, 100, 0}}},
      {"a carried pick moves the ordinary pairs behind the weapon pair",
       {"set", "SAVE", "c6=ﾗｲﾀｰ:3"},
       nullptr,
       {{C(3), 35, 1, 0}, {C(4), 47, 3, 0}, {C(5), 19, 15, 0}, {C(6), 20, 60, 0}}},
      {"a loadout slot gets exactly its code and count, no moves",
       {"import", "SAVE", "LOADOUT"},
       R"({"version":1,"slots":[{"slot":"c3","code":0,"count":5},{"slot":"c6","code":200,"count":9},
           {"slot":"b65","code":17,"count":3},{"slot":"b3","code":68,"count":2}]})",
       {{C(3), 0, 5, 0}, {C(6), 200, 9, 0}, {B(65), 17, 3, 3}, {B(3), 68, 2, 0}}},
      {"a loadout's carried pair gets its markers",
       {"import", "SAVE", "LOADOUT"},
       R"({"version":1,"slots":[{"slot":"c7","code":14,"count":100},{"slot":"c8","code":14,"count":100}]})",
       {{C(7), 14, 100, 1}, {C(8), 14, 100, 2}}},
      {"a loadout's numbers count by their value, after a byte order mark",
       {"import", "SAVE", "LOADOUT"},
       "\xEF\xBB\xBF{\"version\":1.0,\"slots\":[{\"slot\":\"b5\",\"code\":5.0,\"count\":1.5e1}]}",
       {{B(5), 5, 15, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteBytes(save, before);
    if (c.loadoutJson != nullptr) {
      WriteText(loadout, c.loadoutJson);
    }
    const Ran ran = RunCommand(Args(c.args));
    EXPECT_EQ(ran.status, kExitOk) << ran.err;
    EXPECT_EQ(test::ReadBytes(save), With(before, c.changed));
  }
}

TEST_F(CliCommands, ShowPrintsEverySlotAsTheFileHoldsIt) {
  const Ran ran = RunCommand(Args({"show", "SAVE"}));
  ASSERT_EQ(ran.status, kExitOk) << ran.err;
  std::vector<std::string> lines;
  std::istringstream text(ran.out);
  for (std::string line; std::getline(text, line);) {
    lines.push_back(line);
  }
  // Eight carried slots and 65 box slots make 73 lines. The carried ones take indexes 0 to 7, so
  // box slot n stands at index n + 7: b2 is lines[9], b4 is lines[11] and b65 is lines[72].
  ASSERT_EQ(lines.size(), 73U);
  EXPECT_EQ(lines[0], "c1\t17\tﾛｹｯﾄﾗﾝﾁｬｰ\trocket launcher\t15\t1");
  EXPECT_EQ(lines[1], "c2\t17\tﾛｹｯﾄﾗﾝﾁｬｰ\trocket launcher\t15\t2");
  EXPECT_EQ(lines[7], "c8\t0\t未所持\tnothing held, empty slot\t0\t0");
  EXPECT_EQ(lines[9], "b2\t15\tｻﾌﾞﾏｼﾝｶﾞﾝ\tsubmachine gun\t100\t3");
  // Code 200 has no name in either language. The line still gives its code, count and marker, with
  // a placeholder in both name columns so that the number of tab-separated fields stays the same.
  EXPECT_EQ(lines[11], "b4\t200\t（名前なし）\t(no name)\t7\t0");
  EXPECT_EQ(lines[72], "b65\t0\t未所持\tnothing held, empty slot\t0\t0");
  EXPECT_EQ(ran.err, "");
}

TEST_F(CliCommands, ExportIsShowJsonWithAVersion) {
  const Ran exported = RunCommand(Args({"export", "SAVE"}));
  const Ran shown = RunCommand(Args({"show", "--json", "SAVE"}));
  ASSERT_EQ(exported.status, kExitOk) << exported.err;
  EXPECT_EQ(exported.out, shown.out);
  EXPECT_NE(exported.out.find("\"version\": 1"), std::string::npos);
  // The search text includes line breaks and indentation, so a change in the JSON layout fails
  // here as well as a change in the values. A code without a name is exported as null, not as the
  // placeholder that plain show prints.
  EXPECT_NE(exported.out.find(R"("slot": "b4",
      "code": 200,
      "name": null,
      "english": null,
      "count": 7,
      "marker": 0)"),
            std::string::npos)
      << exported.out;
}

// The same edits through the editing session, as a player makes them in
// the window: picks, the applies, then counts where the items now stand.
struct WindowStep {
  enum Kind { Pick, ApplyCarried, ApplyBox, SetCount, ResetCount } kind;
  // Left at its default by the two apply steps, which act on a whole list.
  std::size_t slot = 0;
  // An item code for Pick and a count for SetCount; the other kinds do not read it.
  int value = 0;
};

RegionBytes RegionOf(const Bytes& bytes) { return RegionIn(bytes); }

// Builds the expected file independently of the command: parses the inventory out of `file`, plays
// the steps on an EditSession, then composes a new region over the loaded one and puts it into a
// copy of the file. Bytes outside the region therefore come from `file` unchanged.
Bytes ThroughTheWindow(const Bytes& file, const std::vector<WindowStep>& steps) {
  const RegionBytes region = RegionOf(file);
  OpenedSave state;
  const Inventory loaded = ParseRegion(region);
  state.inventory.carried = loaded.carried;
  state.inventory.box = loaded.box;
  state.loaded = LoadedFile{{}, region, {}};
  EditSession session(state.inventory, state.loaded);
  for (const WindowStep& step : steps) {
    switch (step.kind) {
      case WindowStep::Pick:
        session.Pick(step.slot, step.value);
        break;
      case WindowStep::ApplyCarried:
        // A refused apply means the script itself is wrong. The expectation marks the test as
        // failed but does not stop it, so the remaining steps still run.
        EXPECT_NE(session.ApplyCarried().outcome, ApplyOutcome::Refused);
        break;
      case WindowStep::ApplyBox:
        session.ApplyBox();
        break;
      case WindowStep::SetCount:
        session.SetCount(step.slot, static_cast<std::uint8_t>(step.value));
        break;
      case WindowStep::ResetCount:
        session.ResetCount(step.slot);
        break;
    }
  }
  // The image is made from session.applied(), which is why the scripts apply their picks before
  // they set counts.
  const RegionBytes image = ComposeRegion(region, session.applied());
  Bytes bytes = file;
  PutRegion(bytes, image);
  return bytes;
}

TEST_F(CliCommands, SetWritesWhatTheSameActionsInTheWindowWould) {
  using S = WindowStep;
  struct Case {
    std::vector<std::string> assignments;
    std::vector<WindowStep> window;
  };
  const Case cases[] = {
      // A second weapon pair joins the first at the front; the ordinary
      // pairs go round behind them.
      {{"c7=16", "c8=16"},
       {{S::Pick, C(7), 16}, {S::Pick, C(8), 16}, {S::ApplyCarried}, {S::ResetCount, C(3)}, {S::ResetCount, C(4)}}},
      {{"c6=ﾗｲﾀｰ:3", "b10=magnum"},
       {{S::Pick, C(6), 47},
        {S::Pick, B(10), 5},
        {S::ApplyCarried},
        {S::ApplyBox},
        {S::SetCount, C(4), 3},
        {S::ResetCount, B(10)}}},
      // Taking the weapon pair away closes the gap.
      {{"c1=0", "c2=未所持"}, {{S::Pick, C(1), 0}, {S::Pick, C(2), 0}, {S::ApplyCarried}}},
      {{"c3=20:7", "c4=handgun"},
       {{S::Pick, C(3), 20}, {S::Pick, C(4), 19}, {S::ApplyCarried}, {S::SetCount, C(4), 7}, {S::ResetCount, C(5)}}},
      {{"b2=15:50", "b11=spark shot"},
       {{S::Pick, B(2), 15}, {S::Pick, B(11), 14}, {S::ApplyBox}, {S::SetCount, B(2), 50}, {S::ResetCount, B(11)}}},
      {{"b1=ｲﾝｸﾘﾎﾞﾝ:9"}, {{S::Pick, B(1), 30}, {S::ApplyBox}, {S::SetCount, B(1), 9}}},
      // A weapon pair's count is one: the last count given for it wins.
      {{"c1=17:20"}, {{S::Pick, C(1), 17}, {S::ApplyCarried}, {S::SetCount, C(1), 20}}},
      {{"c7=16:30", "c8=16:40"},
       {{S::Pick, C(7), 16}, {S::Pick, C(8), 16}, {S::ApplyCarried}, {S::SetCount, C(3), 40}, {S::ResetCount, C(5)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::Joined(c.assignments));
    test::WriteBytes(save, before);
    std::vector<std::string> args = {"set", save};
    args.insert(args.end(), c.assignments.begin(), c.assignments.end());
    const Ran ran = RunCommand(args);
    EXPECT_EQ(ran.status, kExitOk) << ran.err;
    const Bytes expected = ThroughTheWindow(before, c.window);
    EXPECT_NE(expected, before);
    EXPECT_EQ(test::ReadBytes(save), expected);
  }
}

// What the carried apply moved is said on standard error, once, in the
// tool's language, and only when something moved; standard output, which
// scripts read, holds the changes alone either way.
TEST_F(CliCommands, SetSaysOnStandardErrorWhatTheApplyMoved) {
  // Emptying c3 leaves a gap that the spray in c5 fills; the bullets stay
  // in c4, the other half of their pair of slots.
  const std::string movedJa = "救急ｽﾌﾟﾚｰ を 5 番から 3 番へ移しました。空きを詰めました。\n";
  const std::string movedEn = "Moved first-aid spray from slot 5 to 3. Closed the gaps.\n";
  // Each line gives code, name, count and marker in brackets, before and after. One item moves but
  // two slots change: c3 loses the handgun and receives the spray, and c5 becomes empty. The
  // bullets in c4 are not listed because their slot is the same as before.
  const std::string changes =
      "c3: 19 ﾊﾝﾄﾞｶﾞﾝ ×15 [0] -> 35 救急ｽﾌﾟﾚｰ ×1 [0]\n"
      "c5: 35 救急ｽﾌﾟﾚｰ ×1 [0] -> 0 未所持 ×0 [0]\n";
  struct Case {
    std::vector<std::string> args;
    Language language;
    std::string out;
    std::string err;
    bool applied = false;  // the save starts as the first row left it
  };
  // The --english row is run with Japanese as the language and must still answer in English, so
  // the option outranks the language passed in. The changes on standard output are the same text
  // in both languages.
  const Case cases[] = {
      {{"set", "SAVE", "c3=0"}, Language::Japanese, changes, movedJa + "データの保存が終了しました。\n"},
      {{"set", "SAVE", "c3=0"}, Language::English, changes, movedEn + "The data was saved.\n"},
      {{"set", "--english", "SAVE", "c3=0"}, Language::Japanese, changes, movedEn + "The data was saved.\n"},
      {{"set", "--dry-run", "SAVE", "c3=0"},
       Language::Japanese,
       changes,
       movedJa + "--dry-run: 何も書き込んでいません。\n"},
      // Nothing moves: the carried list applied again, or the box alone.
      {{"set", "SAVE", "c4=20:30"},
       Language::Japanese,
       "c4: 20 ﾊﾝﾄﾞｶﾞﾝの弾 ×60 [0] -> 20 ﾊﾝﾄﾞｶﾞﾝの弾 ×30 [0]\n",
       "データの保存が終了しました。\n",
       true},
      {{"set", "SAVE", "b1=ｲﾝｸﾘﾎﾞﾝ:9"},
       Language::English,
       "b1: 30 ｲﾝｸﾘﾎﾞﾝ ×3 [0] -> 30 ｲﾝｸﾘﾎﾞﾝ ×9 [0]\n",
       "The data was saved.\n"},
      // import writes slot by slot and moves nothing.
      {{"import", "SAVE", "-"}, Language::Japanese, changes, "データの保存が終了しました。\n"},
  };
  // The already arranged save is produced by a real run, not written by hand. Its export then
  // serves as the input of the import row, which must reach the same slots as set did but without
  // the message about moves.
  ASSERT_EQ(RunCommand(Args({"set", "SAVE", "c3=0"})).status, kExitOk);
  const Bytes applied = test::ReadBytes(save);
  const std::string loadoutAfter = RunCommand(Args({"export", "SAVE"})).out;
  for (const Case& c : cases) {
    SCOPED_TRACE(test::Joined(c.args));
    test::WriteBytes(save, c.applied ? applied : before);
    const std::unique_ptr<FileAccess> files = MakePlatformFileAccess();
    // Every row is given the loadout as standard input; it matters to the row whose loadout
    // argument is "-".
    const Ran ran = RunWith(*files, Args(c.args), loadoutAfter, c.language);
    EXPECT_EQ(ran.status, kExitOk);
    EXPECT_EQ(ran.out, c.out);
    // Exact equality, not a search, so a message printed twice or an extra line fails the case.
    EXPECT_EQ(ran.err, c.err);
  }
}

TEST_F(CliCommands, SetStoresASharedNameAsTheCodeGiven) {
  // ﾌｨﾙﾑ and 写真 are each the name of several codes; set by number stores
  // the number, in the box and in the carried list alike, over a slot that
  // holds another code of the same name too. Everything else is what the
  // window's apply leaves.
  using S = WindowStep;
  struct Case {
    const char* assignment;
    std::vector<WindowStep> window;
    // Where the item stands after the apply, which can differ from the slot in the assignment:
    // c6=49 ends in c4, by the same exchange of pairs that moves a lighter picked in c6.
    std::size_t landsIn;
    std::uint8_t code;
  };
  const Case cases[] = {
      {"b3=68", {{S::Pick, B(3), 68}, {S::ApplyBox}, {S::ResetCount, B(3)}}, B(3), 68},
      {"b5=70", {{S::Pick, B(5), 70}, {S::ApplyBox}, {S::ResetCount, B(5)}}, B(5), 70},
      {"c6=49", {{S::Pick, C(6), 49}, {S::ApplyCarried}, {S::ResetCount, C(4)}}, C(4), 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assignment);
    test::WriteBytes(save, before);
    const Ran ran = RunCommand({"set", save, c.assignment});
    EXPECT_EQ(ran.status, kExitOk) << ran.err;
    const Bytes after = test::ReadBytes(save);
    EXPECT_EQ(after[OffsetOf(c.landsIn) + kSlotCodeByte], std::byte{c.code});
    Bytes expected = ThroughTheWindow(before, c.window);
    // Puts the requested code over the one in the window's image. Count, marker and moves are
    // still taken from that image, so the comparison below ties set to the window in everything
    // but this byte.
    expected[OffsetOf(c.landsIn) + kSlotCodeByte] = std::byte{c.code};
    EXPECT_EQ(after, expected);
  }
}

TEST_F(CliCommands, RefusalsAndDryRunsWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    const char* loadoutJson;
    int status;
    const char* says;
  };
  const char* const kMoveAll = R"({"version":1,"slots":[{"slot":"b5","code":5,"count":15}]})";
  const Case cases[] = {
      {{"set", "SAVE", "c5=17"}, nullptr, kExitRefused, "c5・c6: ２マス必要なアイテム"},
      {{"set", "SAVE", "c1=19"}, nullptr, kExitRefused, "c1・c2: ２マス必要なアイテム"},
      {{"set", "SAVE", "b1=5", "c1=ﾌｨﾙﾑ"}, nullptr, kExitUsage, "c1: \"ﾌｨﾙﾑ\" の名前のアイテムは複数あります"},
      {{"set", "SAVE", "b1=ｶｽﾀﾑ"}, nullptr, kExitUsage, "  8\tｶｽﾀﾑｼｮｯﾄｶﾞﾝ\tcustom shotgun"},
      {{"set", "SAVE", "b1=no such item"}, nullptr, kExitUsage, "b1: \"no such item\" の名前のアイテムはありません"},
      {{"import", "SAVE", "LOADOUT"},
       R"({"version":1,"slots":[{"slot":"c5","code":17,"count":15}]})",
       kExitRefused,
       "c5・c6: ２マス必要なアイテム"},
      {{"import", "SAVE", "LOADOUT"},
       R"({"version":1,"slots":[{"slot":"c2","code":0,"count":0}]})",
       kExitRefused,
       "c1・c2"},
      {{"import", "SAVE", "LOADOUT"}, "{", kExitUsage, "JSON が途中で終わっています"},
      {{"import", "SAVE", "LOADOUT"}, R"({"version":2,"slots":[]})", kExitUsage, "バージョン 2 は読めません"},
      {{"import", "SAVE", "LOADOUT"},
       R"({"slots":[{"slot":"b5","code":5,"count":15}]})",
       kExitUsage,
       ": ロードアウトにバージョン（\"version\"）がありません（読めるのはバージョン 1）。\n何も書き込んでいません。"},
      {{"import", "SAVE", "LOADOUT"},
       R"({"version":1,"slots":[{"slot":"b5","code":5,"count":15},{"slot":"c9","code":5,"count":1}]})",
       kExitUsage,
       "「c9」"},
      {{"import", "SAVE", "LOADOUT"},
       R"({"version":1,"slots":[{"slot":"b5","code":256,"count":15}]})",
       kExitUsage,
       "b5: \"code\" は 0〜255"},
      {{"import", "SAVE", "LOADOUT"},
       R"({"version":1,"slots":[{"slot":"b5","code":5,"count":-1}]})",
       kExitUsage,
       "b5: \"count\" は 0〜255"},
      {{"set", "--dry-run", "SAVE", "b5=5"}, nullptr, kExitOk, "--dry-run"},
      {{"import", "SAVE", "LOADOUT", "--dry-run"}, kMoveAll, kExitOk, "--dry-run"},
      {{"set", "SAVE", "c9=5"}, nullptr, kExitUsage, "c1〜c8"},
      {{"set", "SAVE", "b1=5:256"}, nullptr, kExitUsage, "0〜255"},
      {{"set", "SAVE", "b1=100"}, nullptr, kExitUsage, "set のコードは 0〜99 です"},
      {{"set", "SAVE", "b1=5", "b1=6"}, nullptr, kExitUsage, "二度"},
      {{"set", "SAVE", "b1=256"}, nullptr, kExitUsage, "「b1=256」: set のコードは 0〜99 です"},
      {{"set", "SAVE", "b1=99999999999999999999"}, nullptr, kExitUsage, "set のコードは 0〜99 です"},
      // The window offers no count for an emptied slot, so set takes none,
      // not even 0 or one given with the empty entry's name.
      {{"set", "SAVE", "b1=0:5"}, nullptr, kExitUsage, "「b1」: 空にするスロットに個数は指定できません"},
      {{"set", "SAVE", "b1=0:0"}, nullptr, kExitUsage, "「b1」: 空にするスロットに個数は指定できません"},
      {{"set", "SAVE", "c3=未所持:1"}, nullptr, kExitUsage, "「c3」: 空にするスロットに個数は指定できません"},
      // One list of a loadout: the pair rule looks at the carried list
      // only when it is written.
      {{"import", "--carried", "SAVE", "LOADOUT"},
       R"({"version":1,"slots":[{"slot":"c5","code":17,"count":15},{"slot":"b5","code":5,"count":15}]})",
       kExitRefused,
       "c5・c6: ２マス必要なアイテム"},
      {{"import", "--box", "SAVE", "LOADOUT"},
       R"({"version":1,"slots":[{"slot":"c5","code":17,"count":15},{"slot":"b1","code":30,"count":3}]})",
       kExitOk,
       "--box: ロードアウトの所持アイテムの 1 項目は書き込みません。\n変更はありません。"},
      {{"set", "SAVE", "b1"}, nullptr, kExitUsage, "SLOT=ITEM[:COUNT]"},
      {{"set", "SAVE"}, nullptr, kExitUsage, "コマンドラインが正しくありません"},
      {{"import", "SAVE", "LOADOUT"}, nullptr, kExitUsage, "ロードアウトのファイルを開けませんでした"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::Joined(c.args));
    test::WriteBytes(save, before);
    std::filesystem::remove(loadout);
    if (c.loadoutJson != nullptr) {
      WriteText(loadout, c.loadoutJson);
    }
    const Ran ran = RunCommand(Args(c.args));
    EXPECT_EQ(ran.status, c.status);
    EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
    EXPECT_EQ(test::ReadBytes(save), before);
  }
}

// import --carried and --box write one list of the loadout and leave the
// save's other list as it was; the loadout's entries for that other list
// are not written, and standard error says how many there were.
TEST_F(CliCommands, ImportWritesOneListWhenAsked) {
  struct Case {
    std::vector<std::string> args;
    const char* loadoutJson;
    std::vector<SlotBytes> saveHas;  // on top of the sample save
    std::vector<SlotBytes> changed;
    std::string says;  // on standard error, before the last line
  };
  const char* const kBoth = R"({"version":1,"slots":[{"slot":"c3","code":47,"count":2},{"slot":"c4","code":0,"count":0},
      {"slot":"b5","code":5,"count":15},{"slot":"b6","code":68,"count":1}]})";
  const std::vector<SlotBytes> kCarriedPart = {{C(3), 47, 2, 0}, {C(4), 0, 0, 0}};
  const std::vector<SlotBytes> kBoxPart = {{B(5), 5, 15, 0}, {B(6), 68, 1, 0}};
  std::vector<SlotBytes> all = kCarriedPart;
  all.insert(all.end(), kBoxPart.begin(), kBoxPart.end());
  const Case cases[] = {
      {{"import", "SAVE", "LOADOUT"}, kBoth, {}, all, ""},
      {{"import", "--carried", "SAVE", "LOADOUT"},
       kBoth,
       {},
       kCarriedPart,
       "--carried: ロードアウトのアイテムボックスの 2 項目は書き込みません。\n"},
      {{"import", "--box", "SAVE", "LOADOUT"},
       kBoth,
       {},
       kBoxPart,
       "--box: ロードアウトの所持アイテムの 2 項目は書き込みません。\n"},
      {{"import", "--carried", "--box", "SAVE", "LOADOUT"}, kBoth, {}, all, ""},
      {{"import", "--carried", "SAVE", "LOADOUT"},
       R"({"version":1,"slots":[{"slot":"c3","code":47,"count":2},{"slot":"c4","code":0,"count":0}]})",
       {},
       kCarriedPart,
       ""},
      // A save whose carried pair is already broken still takes a box. Its
      // carried codes and counts stay; their markers are composed as every
      // save composes them, here c2's as the second slot after c1's weapon.
      {{"import", "--box", "SAVE", "LOADOUT"},
       kBoth,
       {{C(2), 19, 15, 0}},
       {{C(2), 19, 15, 2}, {B(5), 5, 15, 0}, {B(6), 68, 1, 0}},
       "--box: ロードアウトの所持アイテムの 2 項目は書き込みません。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::Joined(c.args));
    const Bytes start = With(before, c.saveHas);
    test::WriteBytes(save, start);
    WriteText(loadout, c.loadoutJson);
    const Ran ran = RunCommand(Args(c.args));
    EXPECT_EQ(ran.status, kExitOk) << ran.err;
    EXPECT_EQ(test::ReadBytes(save), With(start, c.changed));
    EXPECT_EQ(ran.err, c.says + "データの保存が終了しました。\n");
  }
}

TEST_F(CliCommands, ADryRunPrintsTheChangesTheRealRunMakes) {
  const std::vector<std::string> args = {"set", save, "c6=ﾗｲﾀｰ", "b5=magnum:8"};
  std::vector<std::string> dry = args;
  dry.emplace_back("--dry-run");
  // The dry run has to come first and on the same file. Had it written anything, the real run
  // would start from b5 already holding 5 ×8, would list fewer changes, and the two outputs would
  // differ.
  const Ran planned = RunCommand(dry);
  const Ran made = RunCommand(args);
  ASSERT_EQ(made.status, kExitOk) << made.err;
  EXPECT_EQ(planned.out, made.out);
  EXPECT_NE(made.out.find("b5: 0 未所持 ×0 [0] -> 5 ﾏｸﾞﾅﾑ ×8 [0]\n"), std::string::npos) << made.out;
  EXPECT_NE(made.err.find("データの保存が終了しました。"), std::string::npos);
}

TEST_F(CliCommands, ALoadoutCarriesTheInventoryToAnotherSave) {
  // The other save holds something else in every slot, and other bytes
  // around them, which must stay.
  const std::string other = dir.file("SAVE02.BIOHAZARD2");
  Bytes otherBytes = test::PatternBytes(4096);
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    // Gives codes 40 to 89: slot 0 gets 40, slot 49 gets 89 and slot 50 starts again at 40. None
    // is 0, so a slot that import skipped, including one that should have become empty, would
    // still show its old item.
    test::SetSlot(otherBytes, OffsetOf(slot), static_cast<std::uint8_t>(40 + slot % 50), 9, 0);
  }
  test::WriteBytes(other, otherBytes);

  const Ran exported = RunCommand({"export", save});
  ASSERT_EQ(exported.status, kExitOk) << exported.err;
  const Ran imported = RunCommand({"import", other, "-"}, exported.out);
  ASSERT_EQ(imported.status, kExitOk) << imported.err;

  const Bytes after = test::ReadBytes(other);
  EXPECT_EQ(ParseRegion(RegionOf(after)), ParseRegion(RegionOf(before)));
  // Closes the round trip on the text as well: the second save exports exactly what the first one
  // did.
  EXPECT_EQ(RunCommand({"export", other}).out, exported.out);
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (!IsSlotByte(i)) {
      ASSERT_EQ(after[i], otherBytes[i]) << "byte " << i;
    }
  }
}

// The exit status carries the answer for scripts: kExitOk when the inventories agree, kExitRefused
// when at least one slot differs, and kExitUsage when a file cannot be opened, so a missing file
// is not mistaken for a difference.
TEST_F(CliCommands, DiffListsTheSlotsThatDifferAndSaysSoInItsStatus) {
  const std::string other = dir.file("SAVE02.BIOHAZARD2");
  struct Case {
    const char* name;
    std::vector<SlotBytes> changed;
    int status;
    const char* out;
  };
  const Case cases[] = {
      {"the same inventory", {}, kExitOk, ""},
      {"a count and a box marker",
       {{C(4), 20, 59, 0}, {B(65), 0, 0, 3}},
       kExitRefused,
       "c4: 20 ﾊﾝﾄﾞｶﾞﾝの弾 ×60 [0] -> 20 ﾊﾝﾄﾞｶﾞﾝの弾 ×59 [0]\nb65: 0 未所持 ×0 [0] -> 0 未所持 ×0 [3]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes otherBytes = With(before, c.changed);
    // Bytes outside the slots are no part of the inventory.
    otherBytes[kGapOffset] ^= std::byte{0xFF};
    // Flipping all the bits guarantees a different byte whatever the sample holds here, so the
    // files differ even in the row that must report the same inventory.
    otherBytes[100] ^= std::byte{0xFF};
    test::WriteBytes(other, otherBytes);
    const Ran ran = RunCommand({"diff", save, other});
    EXPECT_EQ(ran.status, c.status) << ran.err;
    EXPECT_EQ(ran.out, c.out);
  }
  const Ran missing = RunCommand({"diff", save, dir.file("missing.BIOHAZARD2")});
  EXPECT_EQ(missing.status, kExitUsage);
  EXPECT_NE(missing.err.find("ファイルを開けませんでした。ファイルが見つかりません。"), std::string::npos)
      << missing.err;
}

TEST_F(CliCommands, UsageErrorsExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"frobnicate"}, {"show"},        {"show", "a", "b"}, {"show", "--bogus", "a"},
      {"diff", "a"},  {"import", "a"}, {"set", "a"},       {"show", dir.file("missing.BIOHAZARD2")},
  };
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(test::Joined(args));
    const Ran ran = RunCommand(args);
    EXPECT_EQ(ran.status, kExitUsage);
    // Complaints go to standard error alone, so a script reading standard output gets nothing it
    // could take for a result.
    EXPECT_EQ(ran.out, "");
    EXPECT_FALSE(ran.err.empty());
  }
  const Ran help = RunCommand({"--help"});
  EXPECT_EQ(help.status, kExitOk);
  for (const char* command : {"show", "export", "import", "set", "diff"}) {
    // The space after the name makes the search match the complete command word and not the
    // beginning of a longer one.
    EXPECT_NE(help.out.find(std::string("  varnok-cli ") + command + " "), std::string::npos) << command;
  }
}

TEST_F(CliCommands, EveryWriteIsTheWindowsCheckedWrite) {
  // In place, the two lists as two positioned writes, flushed, then read
  // back from the device.
  test::FaultyFileAccess recorded{test::Faults{}};
  const Ran ran = RunWith(recorded, {"set", save, "b5=5"});
  ASSERT_EQ(ran.status, kExitOk) << ran.err;
  // One box slot is set, yet both lists are written whole. The first range ends at kGapOffset and
  // the second begins at kBoxOffset, so the bytes between the lists are not part of either write.
  ASSERT_EQ(recorded.log().writeRanges.size(), 2U);
  EXPECT_EQ(recorded.log().writeRanges[0].offset, kCarriedOffset);
  EXPECT_EQ(recorded.log().writeRanges[0].size, kGapOffset - kCarriedOffset);
  EXPECT_EQ(recorded.log().writeRanges[1].offset, kBoxOffset);
  EXPECT_EQ(recorded.log().writeRanges[1].size, kInventoryEnd - kBoxOffset);
  EXPECT_NE(recorded.log().calls.find("wwfs"), std::string::npos) << recorded.log().calls;

  // The game saved between our read and our write: nothing of ours is
  // written, and the game's save stays.
  const Bytes theGames = With(before, {{B(40), 63, 1, 0}});
  // The recorded run above really wrote b5, so the sample has to be put back first. The game's
  // change is in b40, a slot the command does not touch: the refusal comes from any change to the
  // items since they were read, not just from a clash over the same slot.
  test::WriteBytes(save, before);
  test::SavedMeanwhile game([&] { test::WriteBytes(save, theGames); });
  const Ran refused = RunWith(game, {"set", save, "b5=5"});
  EXPECT_EQ(refused.status, kExitRefused);
  EXPECT_NE(refused.err.find("読み込んだ後でファイルのアイテムが書き換えられています"), std::string::npos)
      << refused.err;
  EXPECT_EQ(test::ReadBytes(save), theGames);

  // A read-back that differs is undone, and the file is as it was.
  test::WriteBytes(save, before);
  test::Faults corrupt;
  corrupt.corruptReadBack = true;
  test::FaultyFileAccess corrupting{corrupt};
  const Ran failed = RunWith(corrupting, {"set", save, "b5=5"});
  EXPECT_EQ(failed.status, kExitRefused);
  EXPECT_NE(failed.err.find("データを保存できませんでした。読み返した内容が、書き込んだ内容と違っていました。ファイルは"
                            "変更されていません。"),
            std::string::npos)
      << failed.err;
  // The bytes had already been written when the read-back was compared, so equality here means
  // they were put back.
  EXPECT_EQ(test::ReadBytes(save), before);
}

// A write whose bytes reach the file although the system fails it and
// counts none: what the command says of the file must be what became of
// it, in either language.
TEST_F(CliCommands, AWriteThatLandsAndFailsIsNotCalledHarmless) {
  struct Case {
    const char* what;
    // Decides whether the attempt to put the old bytes back fails too, and with it the exit
    // status, the message and the file contents expected.
    bool restoreFails;
    Language language;
    const char* says;
    // The opposite claim. Looking for the right sentence alone would let through an output that
    // says both.
    const char* mustNotSay;
  };
  const Case cases[] = {
      {"put back", false, Language::Japanese, "書込中にエラーが発生しました。ファイルは変更されていません。",
       "確認できません"},
      {"put back", false, Language::English, "Writing failed. The file was not changed.", "cannot be confirmed"},
      {"not put back", true, Language::Japanese, "ファイルが正しく書き込まれたか確認できません。",
       "ファイルは変更されていません"},
      {"not put back", true, Language::English, "Whether the file was written correctly cannot be confirmed.",
       "not changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.language == Language::English ? ", English" : ", Japanese"));
    test::WriteBytes(save, before);
    // The carried list's write is the one that lands: a lighter in c6
    // moves the carried items, so those bytes change.
    test::Faults faults;
    // Zero lets no write succeed first, so the very first one, the carried list, is reported as
    // failed while its bytes still land. If the later write succeeds, the old list returns and the
    // status is kExitRefused; if it fails as well, the new list stays and the status is
    // kExitUncertain.
    faults.failWritesAfter = 0;
    faults.failingWriteLands = true;
    faults.failLaterWrites = c.restoreFails;
    test::FaultyFileAccess faulty(faults);
    const Ran ran = RunWith(faulty, {"set", save, "c6=ﾗｲﾀｰ:3"}, {}, c.language);
    EXPECT_EQ(ran.status, c.restoreFails ? kExitUncertain : kExitRefused);
    EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
    EXPECT_EQ(ran.err.find(c.mustNotSay), std::string::npos) << ran.err;
    const Bytes after = test::ReadBytes(save);
    if (c.restoreFails) {
      // The new carried list is in the file in full, as after a successful run: 35, 47, 19, 20 in
      // c3 to c6. The box is the same either way because the command changes nothing in it.
      EXPECT_EQ(after, With(before, {{C(3), 35, 1, 0}, {C(4), 47, 3, 0}, {C(5), 19, 15, 0}, {C(6), 20, 60, 0}}));
    } else {
      EXPECT_EQ(after, before);
    }
  }
}

#ifndef _WIN32
TEST_F(CliCommands, SetRefusesWhenAnotherFileTakesThePathAtTheLock) {
  // Another program saves by renaming its new file over ours, after set
  // has opened the file to write and before it holds the lock.
  const Bytes theirs = With(before, {{B(40), 63, 1, 0}});
  const std::string loaded = dir.file("loaded");
  // A second name for the original file. The rename below takes `save` away from it, and this link
  // is then the way to see whether anything was written through the handle set had already opened.
  std::filesystem::create_hard_link(save, loaded);
  const PosixCalls real;
  PosixCalls calls;
  bool swapped = false;
  calls.setLock = [&](int fd, struct flock& lock) {
    // The swap happens at the first lock call alone; later calls go straight to the real one. That
    // goes through `real`, since calling calls.setLock here would call this function again.
    if (!swapped) {
      swapped = true;
      test::WriteBytes(save + ".new", theirs);
      // The replacement is written in full under another name first, so the path changes from the
      // old file to the new one in a single step.
      std::filesystem::rename(save + ".new", save);
    }
    return real.setLock(fd, lock);
  };
  const std::unique_ptr<FileAccess> files = MakePosixFileAccess(calls);
  const Ran ran = RunWith(*files, {"set", save, "b5=5"});
  // Shows that the lock hook ran. Without it, a refusal for some other reason could pass for the
  // one tested here.
  EXPECT_TRUE(swapped);
  EXPECT_EQ(ran.status, kExitRefused);
  EXPECT_NE(ran.err.find("読み込んだ後でファイルが別のファイルに置き換えられました。"), std::string::npos) << ran.err;
  EXPECT_EQ(test::ReadBytes(save), theirs);
  // Neither file may change: the path still holds the other program's save, and the file that was
  // opened keeps the sample's bytes.
  EXPECT_EQ(test::ReadBytes(loaded), before);
}
#endif

}  // namespace
}  // namespace varnok::cli
