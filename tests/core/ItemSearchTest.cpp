// SPDX-License-Identifier: GPL-3.0-or-later
// Finding items by what a player types: the comparison key and the ranking.
#include "items/ItemSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ItemSearchCases.h"

namespace varnok {
namespace {

std::vector<int> Codes(const std::vector<ItemCode>& codes) { return {codes.begin(), codes.end()}; }

std::vector<int> First(const std::vector<ItemCode>& codes, std::size_t n) {
  std::vector<int> result = Codes(codes);
  result.resize(std::min(n, result.size()));
  return result;
}

TEST(ItemSearch, QueriesFindTheirItemsBestFirst) {
  for (const test::SearchCase& c : test::kBestFirstSearches) {
    const std::vector<ItemCode> found = FindItems(c.query);
    if (c.codes.empty()) {
      EXPECT_TRUE(found.empty()) << c.query;
    } else {
      EXPECT_EQ(First(found, c.codes.size()), c.codes) << c.query;
    }
  }
}

TEST(ItemSearch, PunctuationIsIgnoredOnBothSides) {
  for (const test::SearchCase& c : test::kPunctuationSearches) {
    EXPECT_EQ(Codes(FindItems(c.query)), c.codes) << c.query;
  }
}

TEST(ItemSearch, CompleteListsForSomeQueries) {
  EXPECT_EQ(Codes(FindItems("ﾀﾞｲﾔ")), std::vector<int>({90}));
  EXPECT_EQ(Codes(FindItems("film")), std::vector<int>({68, 69, 70, 80}));
  EXPECT_EQ(Codes(FindItems("ｶｷﾞ")), std::vector<int>({31, 63, 88, 89, 90, 91, 92, 95, 99}));
  // An empty query, or one of separators only, lists every entry.
  for (const char* query : {"", " ", "・", "･ -", ",", "、", "()", "（）", "'", "’", "/", "／", "·"}) {
    const std::vector<ItemCode> all = FindItems(query);
    ASSERT_EQ(all.size(), kNamedItemCount) << query;
    for (std::size_t code = 0; code < all.size(); ++code) {
      EXPECT_EQ(all[code], code);
    }
  }
}

TEST(ItemSearch, ReadingsAndCommonWordsFindTheirItems) {
  for (const test::SearchCase& c : test::kReadingSearches) {
    EXPECT_EQ(Codes(FindItems(c.query)), c.codes) << c.query;
  }
}

// The tier of whole names is what a typed name stands for where one item
// is wanted: Enter in the windows, an ITEM of the tool.
TEST(ItemSearch, AWholeNameOrReadingStandsForItsItemsAlone) {
  struct Case {
    const char* query;
    std::size_t wholeNames;
    std::vector<int> named;
  };
  const Case cases[] = {
      {"ﾊﾝﾄﾞｶﾞﾝ", 1, {19}},                  // begins 2, 3, 20 and 32 too
      {"ハンドガン", 1, {19}},               //
      {"HANDGUN", 1, {19}},                  //
      {"はんどがん", 1, {19}},               // the whole reading
      {"しんかん", 1, {64}},                 // inside both bombs' readings
      {"ﾌｨﾙﾑ", 4, {68, 69, 70, 80}},         // a shared name stays several
      {"photo", 2, {49, 87}},                //
      {"はんどがんのだん", 1, {20}},         // another reading, whole
      {"handgun ammo", 1, {20}},             // a common word for it, whole
      {"ｶｽﾀﾑ", 0, {4, 6, 8}},                // no whole name: the ranking
      {"ﾊﾝﾄﾞｶﾞ", 0, {2, 3, 19, 20, 32, 4}},  //
      {"xyzzy", 0, {}},                      //
      {"68", 1, {68}},                       // a code, though its name is shared
      {"24", 1, {24}},                       // inside 薬品AC-W24's name too
      {"ﾌｨﾙﾑ 68", 1, {68}},                  // the shared name with its code
      {"150", 0, {}},                        // not a code the lists offer
  };
  for (const Case& c : cases) {
    const ItemRanking ranking = RankItems(c.query);
    EXPECT_EQ(ranking.wholeNames, c.wholeNames) << c.query;
    EXPECT_EQ(ranking.codes, FindItems(c.query)) << c.query;
    EXPECT_EQ(Codes(ItemsNamedBy(c.query)), c.named) << c.query;
  }
  // Nothing is named whole by an empty query, which lists every entry.
  EXPECT_EQ(RankItems("").wholeNames, 0U);
  EXPECT_EQ(ItemsNamedBy("・").size(), kNamedItemCount);
  // Every name and reading typed whole stands for its own code, first.
  for (std::size_t code = 0; code < kNamedItemCount; ++code) {
    for (const std::string_view name : {ItemTable.at(code), ItemEnglishNames.at(code), ItemReadings.at(code)}) {
      const std::vector<ItemCode> named = ItemsNamedBy(name);
      EXPECT_NE(std::find(named.begin(), named.end(), code), named.end()) << code << " " << name;
      EXPECT_TRUE(std::all_of(named.begin(), named.end(),
                              [&](ItemCode other) {
                                return ItemTable.at(other) == ItemTable.at(code) ||
                                       SearchKey(ItemEnglishNames.at(other)) == SearchKey(name) ||
                                       SearchKey(ItemReadings.at(other)) == SearchKey(name);
                              }))
          << code << " " << name;
    }
  }
}

// A reading typed in full lists its own code, wherever the ranking puts it
// (はんどがん starts three names): no reading is left out of the keys.
TEST(ItemSearch, EveryReadingFindsItsItem) {
  for (std::size_t code = 0; code < kNamedItemCount; ++code) {
    const std::vector<ItemCode> found = FindItems(ItemReadings.at(code));
    EXPECT_NE(std::find(found.begin(), found.end(), code), found.end()) << code << " " << ItemReadings.at(code);
  }
}

TEST(ItemSearch, NfkcOfTheHalfWidthAndKanaForms) {
  struct Case {
    const char* text;
    const char* nfkc;
  };
  const Case cases[] = {
      {"ﾀﾞ", "ダ"},         {"ﾊﾟ", "パ"},
      {"ｳﾞ", "ヴ"},         {"ﾜﾞ", "ヷ"},
      {"ﾊ\u3099", "バ"},    {"ﾊ\u309A", "パ"},
      {"か\u3099", "が"},   {"ﾞ", "\u3099"},
      {"ｱﾞ", "ア\u3099"},   {"ｰ", "ー"},
      {"･", "・"},          {"ｧ", "ァ"},
      {"｡｢｣､", "。「」、"}, {"ＡＢｃ１！～", "ABc1!~"},
      {"　", " "},          {"゛", " \u3099"},
      {"ゟヿ", "よりコト"}, {"￥￣", "¥ \u0304"},
      {"ﾡￂ", "가"},         {"ﾀﾞｲﾔのｶｷﾞ", "ダイヤのカギ"},
      {"\xFF", "\uFFFD"},   {"\xE3\x82", "\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NfkcForSearch(c.text), c.nfkc) << c.text;
  }
}

TEST(ItemSearch, FoldingMakesInputVariantsEqual) {
  EXPECT_EQ(SearchKey("ﾀﾞｲﾔのｶｷﾞ"), SearchKey("だいやのかぎ"));
  EXPECT_EQ(SearchKey("ｺﾙﾄS･A･A"), "コルトsaa");
  EXPECT_EQ(SearchKey("G-ｳｲﾙｽ"), "gウイルス");
  EXPECT_EQ(SearchKey("ﾊﾝﾄﾞｶﾞﾝ(ﾚｵﾝ用)"), "ハンドガンレオン用");
  EXPECT_EQ(SearchKey("handgun, Leon's"), "handgunleons");
  EXPECT_EQ(SearchKey("ｼﾞｮｲﾝﾄ･Sﾌﾟﾗｸﾞ"), SearchKey("ｼﾞｮｲﾝﾄ·Sﾌﾟﾗｸﾞ"));
  EXPECT_EQ(SearchKey("ｰ"), "ー");
  // Hiragana that have no katakana partner in the folded range stay.
  EXPECT_EQ(SearchKey("ゝ"), "ゝ");
  EXPECT_EQ(FoldForSearch("ゔ"), "ヴ");
}

}  // namespace
}  // namespace varnok
