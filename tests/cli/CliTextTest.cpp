// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces under varnok-cli's commands: slot names, numbers, SLOT=ITEM
// arguments, what a typed item finds, the message language, and loadouts
// read back.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliText.h"
#include "cli/Loadout.h"
#include "cli/SlotText.h"

namespace varnok::cli {
namespace {

// Checks the text functions behind the command line, mostly by walking tables of input and
// expected result. The parsers report a refusal in their return value (an empty optional, a
// problem code or an empty list), so a row for bad input looks like one for good input. Rows are
// checked with EXPECT and carry the input in the failure output, so one failing row does not hide
// the others. The tests share no state and can run in any order. Slots are plain indices
// throughout: c1 to c8 are 0 to 7, and b1 to b65 follow as 8 to 72.
TEST(CliSlotText, SlotNamesRoundTripAndEverythingElseIsNoSlot) {
  // A round trip alone would still pass if both functions were wrong in the same way, so the table
  // below also pins the spelling.
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    EXPECT_EQ(ParseSlot(SlotName(slot)), slot) << SlotName(slot);
  }
  // The letter may be in either case, but the number has one spelling: no leading zero, sign,
  // space or trailing text. For b65 the index is 8 + 65 - 1 = 72.
  const std::pair<const char*, std::optional<std::size_t>> cases[] = {
      {"c1", 0},
      {"c8", 7},
      {"C8", 7},
      {"b1", 8},
      {"B65", 72},
      {"c0", std::nullopt},
      {"c9", std::nullopt},
      {"b0", std::nullopt},
      {"b66", std::nullopt},
      {"c01", std::nullopt},
      {"x1", std::nullopt},
      {"c", std::nullopt},
      {"", std::nullopt},
      {"c1x", std::nullopt},
      {"c-1", std::nullopt},
      {"b+5", std::nullopt},
      {" c1", std::nullopt},
  };
  for (const auto& [name, slot] : cases) {
    EXPECT_EQ(ParseSlot(name), slot) << '"' << name << '"';
  }
}

TEST(CliSlotText, NumbersAreDigitsOnlyAndWithinTheLimit) {
  // The limit itself is allowed: 255 passes and 256 does not. The last row is larger than 64 bits
  // can hold, so a parser that let the value wrap could mistake it for a small number.
  const std::pair<const char*, std::optional<unsigned>> cases[] = {
      {"0", 0U},
      {"255", 255U},
      {"256", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"", std::nullopt},
      {" 1", std::nullopt},
      {"1.0", std::nullopt},
      {"0x10", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(ParseNumber(text, 255), value) << '"' << text << '"';
  }
}

// The slot ends at the first equals sign and the count starts after the last colon, so an item may
// itself hold an equals sign: "c2=G+G=1" gives slot 1 and item "G+G=1".
TEST(CliSlotText, AssignmentsSplitIntoSlotItemAndCount) {
  struct Case {
    const char* text;
    AssignmentProblem problem;
    std::size_t slot = 0;
    const char* item = "";
    // An empty count means none was typed, which differs from a typed 0: "c1=17" leaves it empty,
    // while "b3=handgun, Leon's:0" sets it to 0. A colon with nothing after it is a bad count, not
    // a missing one.
    std::optional<std::uint8_t> count;
  };
  const Case cases[] = {
      {"c1=17", AssignmentProblem::None, 0, "17", std::nullopt},
      {"b65=ﾀﾞｲﾔのｶｷﾞ:2", AssignmentProblem::None, 72, "ﾀﾞｲﾔのｶｷﾞ", 2},
      {"b3=handgun, Leon's:0", AssignmentProblem::None, 10, "handgun, Leon's", 0},
      {"c2=G+G=1", AssignmentProblem::None, 1, "G+G=1", std::nullopt},
      {"c1", AssignmentProblem::NoEquals, 0, "", std::nullopt},
      {"c9=1", AssignmentProblem::BadSlot, 0, "", std::nullopt},
      {"=1", AssignmentProblem::BadSlot, 0, "", std::nullopt},
      {"c1=", AssignmentProblem::EmptyItem, 0, "", std::nullopt},
      {"c1=:5", AssignmentProblem::EmptyItem, 0, "", std::nullopt},
      {"c1=17:256", AssignmentProblem::BadCount, 0, "", std::nullopt},
      {"c1=17:", AssignmentProblem::BadCount, 0, "", std::nullopt},
      {"c1=17:x", AssignmentProblem::BadCount, 0, "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedAssignment parsed = ParseAssignment(c.text);
    EXPECT_EQ(parsed.problem, c.problem);
    // Rows with a problem leave the other fields at their defaults, and what the parser leaves in
    // the assignment then is not checked.
    if (c.problem == AssignmentProblem::None) {
      EXPECT_EQ(parsed.assignment.slot, c.slot);
      EXPECT_EQ(parsed.assignment.item, c.item);
      EXPECT_EQ(parsed.assignment.count, c.count);
    }
  }
  // The count is split off at the last colon: that is only right while no
  // name holds one.
  for (std::size_t code = 0; code < kNamedItemCount; ++code) {
    // Names in both languages are checked, since an item can be typed in either. A name like "A:2"
    // would be cut into item "A" and count 2.
    EXPECT_EQ(ItemTable.at(code).find(':'), std::string_view::npos) << code;
    EXPECT_EQ(ItemEnglishNames.at(code).find(':'), std::string_view::npos) << code;
  }
}

TEST(CliSlotText, ItemsAreFoundByCodeWholeNameOrASingleSearchHit) {
  // The size of the list is the answer: one code is a find, several are an ambiguous name, none is
  // no match. Vectors compare in order, so {4, 6, 8} also pins the ranking. A number is taken as a
  // code, which is why "68" gives one code although the name of item 68 is shared by four.
  const std::pair<const char*, std::vector<ItemCode>> cases[] = {
      {"0", {0}},
      {"68", {68}},
      {"99", {99}},
      {"ﾀﾞｲﾔ", {90}},
      {"だいや", {90}},
      {"diamond key", {90}},
      {"DIAMOND", {90}},
      // A whole name wins over the names that merely contain it.
      {"ﾊﾝﾄﾞｶﾞﾝ", {19}},
      {"handgun", {19}},
      {"magnum", {5}},
      {"ﾏｸﾞﾅﾑ", {5}},
      // A whole name that several codes bear lists them all.
      {"ﾌｨﾙﾑ", {68, 69, 70, 80}},
      {"film", {68, 69, 70, 80}},
      {"写真", {49, 87}},
      // A whole reading is a whole name, as the windows' search ranks it.
      {"しんかん", {64}},
      {"ねんりょう", {23}},
      {"しゃしん", {49, 87}},
      {"ばくだん", {36, 65, 66}},
      // Not whole: the search's list, best first.
      {"ｶｽﾀﾑ", {4, 6, 8}},
      {"no such item", {}},
      {"100", {}},
  };
  for (const auto& [item, codes] : cases) {
    EXPECT_EQ(ItemCandidates(item), codes) << item;
  }
}

TEST(CliSlotText, ShowAndChangeLinesNameCodesWithoutNamesAsSuch) {
  EXPECT_EQ(ShowLine(0, {17, 15, 1}), "c1\t17\tﾛｹｯﾄﾗﾝﾁｬｰ\trocket launcher\t15\t1");
  // The last field is printed as one decimal number: 0x0102 is 1 * 256 + 2 = 258. Printing just
  // its low byte would show 2.
  EXPECT_EQ(ShowLine(72, {200, 7, 0x0102}), "b65\t200\t（名前なし）\t(no name)\t7\t258");
  // Each side reads code, name, count after the × sign, and the third field in brackets. Index 3
  // is shown as c4, because slot names count from 1.
  EXPECT_EQ(ChangeLine(3, {20, 60, 0}, {0, 0, 0}), "c4: 20 ﾊﾝﾄﾞｶﾞﾝの弾 ×60 [0] -> 0 未所持 ×0 [0]");
}

TEST(CliText, TheFirstLocaleSetDecidesTheLanguage) {
  using Env = std::map<std::string, std::string>;
  // LC_ALL outranks LC_MESSAGES, which outranks LANG, and the first one that is set and not empty
  // decides alone. C, POSIX and English locales choose English; another language, such as de_DE,
  // or no locale at all gives Japanese.
  const std::pair<Env, Language> cases[] = {
      {{}, Language::Japanese},
      {{{"LANG", "ja_JP.UTF-8"}}, Language::Japanese},
      {{{"LANG", "C"}}, Language::English},
      {{{"LANG", "C.UTF-8"}}, Language::English},
      {{{"LANG", "POSIX"}}, Language::English},
      {{{"LANG", "en_GB.UTF-8"}}, Language::English},
      {{{"LANG", "de_DE.UTF-8"}}, Language::Japanese},
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "C"}}, Language::English},
      {{{"LANG", "C"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, Language::Japanese},
      {{{"LC_MESSAGES", "C"}, {"LC_ALL", "ja_JP.UTF-8"}}, Language::Japanese},
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, Language::English},
      // Set but empty counts as not set.
      {{{"LANG", "C"}, {"LC_ALL", ""}}, Language::English},
  };
  for (const auto& [env, language] : cases) {
    std::string trace;
    for (const auto& [name, value] : env) {
      trace += name + "=" + value + " ";
    }
    SCOPED_TRACE(trace);
    // The init-capture gives the structured binding a name of its own, since C++17 does not let a
    // lambda capture the binding directly. The lookup answers like getenv: null for an unset
    // variable, but a pointer to an empty string for one set to nothing, which the last row
    // depends on.
    EXPECT_EQ(LanguageFromEnvironment([&env = env](const char* name) -> const char* {
                const auto found = env.find(name);
                return found == env.end() ? nullptr : found->second.c_str();
              }),
              language);
  }
  // The option counts wherever it stands before "--"; after that, words are plain arguments. It
  // must match whole, so "--englishx" does not count.
  EXPECT_TRUE(AsksForEnglish({"show", "x", "--english"}));
  EXPECT_FALSE(AsksForEnglish({"show", "--", "--english"}));
  EXPECT_FALSE(AsksForEnglish({"show", "--englishx"}));
}

TEST(CliLoadout, ProblemsAreFoundAndNamed) {
  struct Case {
    const char* json;
    LoadoutProblem problem;
    // For a wrong version this is the value as written in the JSON, so 2.0 is reported as "2.0"
    // and not "2"; for a bad slot, code or count it is the slot's name.
    const char* detail = "";
  };
  // Codes and counts must be whole numbers from 0 to 255, checked before any narrowing: cut to a
  // byte, -1 and 18446744073709551615 would both turn into 255 and pass.
  const Case cases[] = {
      {R"({"version":1,"slots":[{"slot":"c1","code":17,"count":15},{"slot":"b65","code":255,"count":0}]})",
       LoadoutProblem::None, ""},
      {"", LoadoutProblem::Malformed, ""},
      {R"({"version":1,"slots":[)", LoadoutProblem::Malformed, ""},
      {"[]", LoadoutProblem::NotALoadout, ""},
      {R"({"version":1})", LoadoutProblem::NotALoadout, ""},
      {R"({"version":1,"slots":{}})", LoadoutProblem::NotALoadout, ""},
      {R"({"slots":[]})", LoadoutProblem::NoVersion, ""},
      {R"({"slots":[],"version":null})", LoadoutProblem::WrongVersion, "null"},
      {R"({"version":2,"slots":[]})", LoadoutProblem::WrongVersion, "2"},
      {R"({"version":"1","slots":[]})", LoadoutProblem::WrongVersion, "\"1\""},
      {R"({"version":1,"slots":[5]})", LoadoutProblem::BadEntry, ""},
      {R"({"version":1,"slots":[{"code":1,"count":1}]})", LoadoutProblem::BadEntry, ""},
      {R"({"version":1,"slots":[{"slot":"c9","code":1,"count":1}]})", LoadoutProblem::BadSlot, "c9"},
      {R"({"version":1,"slots":[{"slot":"b66","code":1,"count":1}]})", LoadoutProblem::BadSlot, "b66"},
      {R"({"version":1,"slots":[{"slot":"c1","code":1,"count":1},{"slot":"c1","code":2,"count":1}]})",
       LoadoutProblem::DuplicateSlot, "c1"},
      {R"({"version":1,"slots":[{"slot":"c2","code":256,"count":1}]})", LoadoutProblem::BadCode, "c2"},
      {R"({"version":1,"slots":[{"slot":"c2","code":-1,"count":1}]})", LoadoutProblem::BadCode, "c2"},
      {R"({"version":1,"slots":[{"slot":"c2","code":1.5,"count":1}]})", LoadoutProblem::BadCode, "c2"},
      {R"({"version":1,"slots":[{"slot":"c2","code":"1","count":1}]})", LoadoutProblem::BadCode, "c2"},
      {R"({"version":1,"slots":[{"slot":"c2","count":1}]})", LoadoutProblem::BadCode, "c2"},
      {R"({"version":1,"slots":[{"slot":"b3","code":1,"count":18446744073709551615}]})", LoadoutProblem::BadCount,
       "b3"},
      {R"({"version":1,"slots":[{"slot":"b3","code":1}]})", LoadoutProblem::BadCount, "b3"},
      // Numbers by their value, the version's as the entries': however a
      // program writes a whole number, it is that number.
      {R"({"version":1.0,"slots":[{"slot":"c1","code":5.0,"count":1e1}]})", LoadoutProblem::None},
      {R"({"version":1E0,"slots":[{"slot":"b65","code":255.0,"count":-0.0}]})", LoadoutProblem::None},
      {R"({"version":1.5,"slots":[]})", LoadoutProblem::WrongVersion, "1.5"},
      {R"({"version":2.0,"slots":[]})", LoadoutProblem::WrongVersion, "2.0"},
      {R"({"version":true,"slots":[]})", LoadoutProblem::WrongVersion, "true"},
      {R"({"version":1,"slots":[{"slot":"c2","code":256.0,"count":1}]})", LoadoutProblem::BadCode, "c2"},
      {R"({"version":1,"slots":[{"slot":"c2","code":4.9999,"count":1}]})", LoadoutProblem::BadCode, "c2"},
      {R"({"version":1,"slots":[{"slot":"c2","code":1,"count":255.5}]})", LoadoutProblem::BadCount, "c2"},
      {R"({"version":1,"slots":[{"slot":"c2","code":1,"count":-1.0}]})", LoadoutProblem::BadCount, "c2"},
      {R"({"version":1,"slots":[{"slot":"c2","code":1,"count":1e300}]})", LoadoutProblem::BadCount, "c2"},
      // A byte order mark, as Notepad may write one, is passed over; only
      // at the start, where it marks the text and is no part of it.
      {"\xEF\xBB\xBF{\"version\":1,\"slots\":[{\"slot\":\"c1\",\"code\":5,\"count\":10}]}", LoadoutProblem::None},
      {"{\"version\":1,\xEF\xBB\xBF\"slots\":[]}", LoadoutProblem::Malformed},
      {"\xEF\xBB\xBF\xEF\xBB\xBF{\"version\":1,\"slots\":[]}", LoadoutProblem::Malformed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const LoadoutRead read = ReadLoadout(c.json);
    EXPECT_EQ(read.problem, c.problem);
    // The detail for text that does not parse is left unpinned.
    if (c.problem != LoadoutProblem::Malformed) {
      EXPECT_EQ(read.detail, c.detail);
    }
  }
  // This relies on the valid two-entry loadout staying the first row of the table.
  const LoadoutRead good = ReadLoadout(cases[0].json);
  // ASSERT ends the test here if the size is wrong, before the indexing below could read past the
  // end.
  ASSERT_EQ(good.entries.size(), 2U);
  EXPECT_EQ(good.entries[0].slot, 0U);
  EXPECT_EQ(good.entries[0].item, (ItemSlot{17, 15}));
  EXPECT_EQ(good.entries[1].slot, 72U);
  // 255 and 0 are the ends of the byte range, and both are accepted.
  EXPECT_EQ(good.entries[1].item, (ItemSlot{255, 0}));

  // The numbers written otherwise are read as the same numbers.
  const LoadoutRead decimals = ReadLoadout(R"({"version":1.0,"slots":[{"slot":"c1","code":5.0,"count":1e1}]})");
  ASSERT_EQ(decimals.entries.size(), 1U);
  EXPECT_EQ(decimals.entries[0], (LoadoutEntry{0, {5, 10}}));
  const LoadoutRead marked =
      ReadLoadout("\xEF\xBB\xBF{\"version\":1,\"slots\":[{\"slot\":\"c1\",\"code\":5,\"count\":10}]}");
  ASSERT_EQ(marked.entries.size(), 1U);
  EXPECT_EQ(marked.entries[0], (LoadoutEntry{0, {5, 10}}));
  // Where the parser stopped counts from after the mark, as an editor shows it.
  const LoadoutRead stopped = ReadLoadout("\xEF\xBB\xBF{\"version\": x}");
  EXPECT_EQ(stopped.line, 1U);
  // In {"version": x} the brace is column 1, the colon 11, the space 12 and the x 13. Counting the
  // three bytes of the mark would give 16.
  EXPECT_EQ(stopped.column, 13U);
  // Text from elsewhere (the clipboard) is bounded as a file is.
  EXPECT_EQ(ReadLoadout(std::string(kLoadoutMaxBytes + 1, ' ')).problem, LoadoutProblem::TooLarge);
  // Exactly the maximum size passes the size check and fails later, because blanks alone hold no
  // JSON value. One byte more is refused for its size.
  EXPECT_EQ(ReadLoadout(std::string(kLoadoutMaxBytes, ' ')).problem, LoadoutProblem::Malformed);
}

}  // namespace
}  // namespace varnok::cli
