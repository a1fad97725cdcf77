// SPDX-License-Identifier: GPL-3.0-or-later
// Finding items by what a player types: the comparison key and the ranking.
#include "items/ItemSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace varnok {
namespace {

std::vector<int> Codes(const std::vector<ItemCode>& codes) { return {codes.begin(), codes.end()}; }

std::vector<int> First(const std::vector<ItemCode>& codes, std::size_t n) {
  std::vector<int> result = Codes(codes);
  result.resize(std::min(n, result.size()));
  return result;
}

TEST(ItemSearch, QueriesFindTheirItemsBestFirst) {
  struct Case {
    const char* query;
    std::vector<int> first;  // the leading entries, in order
  };
  const Case cases[] = {
      {"ﾀﾞｲﾔ", {90}},                      // half-width, as the table
      {"ダイヤ", {90}},                    // full-width, as an input method gives it
      {"だいや", {90}},                    // hiragana
      {"ﾀﾞｲﾔのｶｷﾞ", {90}},                 // the whole name
      {"ダイヤノカギ", {90}},              // の folded to ノ on both sides
      {"ｻﾌﾞﾏｼﾝｶﾞﾝ", {15, 27}},             // the gun before its bullets
      {"ｻﾌﾞﾏ", {15, 27}},                  // not the slot's current item first
      {"diamond", {90}},                   // English names
      {"DIAMOND", {90}},                   //
      {"ｄｉａｍｏｎｄ", {90}},            // full-width Latin letters
      {"spray", {35}},                     // contained in "first-aid spray"
      {"FILM", {68, 69, 70, 80}},          // a name shared by four codes
      {"film", {68, 69, 70, 80}},          //
      {"ｺﾙﾄSAA", {13}},                    // "･" ignored in the name
      {"ｺﾙﾄ・S・A・A", {13}},              // and in the query
      {"ｺﾙﾄ S A A", {13}},                 // spaces
      {"ｺﾙﾄ　ＳＡＡ", {13}},               // ideographic space, full-width letters
      {"ac w24", {37}},                    // "-" ignored
      {"ACーW24", {}},                     // but "ー" is a letter, not a separator
      {"colt saa", {13}},                  // "." ignored in "Colt S.A.A."
      {"ﾊﾝﾄﾞｶﾞﾝ", {2, 3, 19, 20, 32, 4}},  // starts-with in code order, then contains
      {"handgun", {2, 3, 19, 20, 32, 4}},  //
      {"ショットガン", {7, 21, 34, 8}},    //
      {"ｼｮｰﾄ", {}},                        // ー kept: ｼｮｯﾄ does not match
      {"nothing", {0}},                    // the empty slot is an ordinary entry
      {"empty", {0}},                      //
      {"未所持", {0}},                     //
      {"写真", {49, 87}},                  //
      {"photo", {49, 87}},                 //
      {"mixed herb G+B", {43, 46}},        // each mixed herb has its own key
      {"g+g+b", {45}},                     //
      {"ゔ", {}},                          // composes, and no name has it
      {"xyzzy", {}},                       // no match
      {"ﾀﾞｲﾔx", {}},                       //
  };
  for (const Case& c : cases) {
    const std::vector<ItemCode> found = FindItems(c.query);
    if (c.first.empty()) {
      EXPECT_TRUE(found.empty()) << c.query;
    } else {
      EXPECT_EQ(First(found, c.first.size()), c.first) << c.query;
    }
  }
}

TEST(ItemSearch, PunctuationIsIgnoredOnBothSides) {
  struct Case {
    const char* query;
    std::vector<int> found;  // the whole list, in order
  };
  const Case cases[] = {
      // Parentheses in the name, none in the query.
      {"ﾊﾝﾄﾞｶﾞﾝﾚｵﾝ", {2}},
      {"ハンドガンクレア用", {3}},
      {"青い石左", {56}},
      {"ﾌﾟﾗｽﾁｯｸ爆弾信管無し", {65}},
      {"ｸﾞﾚﾈｰﾄﾞﾗﾝﾁｬｰ火炎弾", {10}},
      // Commas and apostrophes in the English name.
      {"handgun leons", {2}},
      {"handgun claire", {3}},
      {"blue stone left", {56}},
      {"plastic bomb no detonator", {65}},
      {"grenade launcher flame", {10}},
      // Punctuation in the query, half- and full-width, none or other in
      // the name.
      {"ﾊﾝﾄﾞｶﾞﾝ(ﾚｵﾝ用)", {2}},
      {"ﾊﾝﾄﾞｶﾞﾝ（ﾚｵﾝ）", {2}},
      {"ﾊﾝﾄﾞｶﾞﾝ、ﾚｵﾝ", {2}},
      {"ﾊﾝﾄﾞｶﾞﾝ､ﾚｵﾝ", {2}},
      {"handgun, leon's", {2}},
      {"handgun，leon’s", {2}},
      {"handgun leon‘s", {2}},
      {"handgun leon＇s", {2}},
      {"blue stone (left)", {56}},
      {"plastic/bomb", {65, 66}},
      {"plastic／bomb", {65, 66}},
      {"ﾏｸﾞﾅﾑ/ﾊﾟｰﾂ", {33}},
      // Every middle dot: ・, ･ and ·.
      {"ｼﾞｮｲﾝﾄ・Sﾌﾟﾗｸﾞ", {84}},
      {"ｼﾞｮｲﾝﾄ･Nﾌﾟﾗｸﾞ", {85}},
      {"ｼﾞｮｲﾝﾄ·Sﾌﾟﾗｸﾞ", {84}},
      {"ｺﾙﾄS·A·A", {13}},
      {"joint·n", {85}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Codes(FindItems(c.query)), c.found) << c.query;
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
  struct Case {
    const char* query;
    std::vector<int> found;  // the whole list, in order
  };
  const Case cases[] = {
      // The kana an input method gives before the kanji, in either script.
      {"はんどがんのたま", {20}},
      {"ハンドガンノダン", {20}},
      {"ねんりょう", {23}},
      {"かえんほうしゃき", {16}},
      {"りゅうさん", {26, 11}},
      {"ばくだん", {36, 65, 66}},
      {"しゃしん", {49, 87}},
      {"あおいいしひだり", {56}},
      {"どうりょくしつ", {95}},
      {"しんかん", {64, 65, 66}},
      {"みしょじ", {0}},
      {"はんどがんれおんよう", {2}},
      {"くれあよう", {3}},
      {"きゅうきゅう", {35}},
      {"やくひん", {37}},
      {"やくひんac", {37}},
      {"きんのはぐるま", {74}},
      {"でんき", {86}},
      {"こやのかぎ", {88}},
      // The reading of 弾 in the other way players say it.
      {"はんどがんのだん", {20}},
      {"まぐなむのだん", {22}},
      // Ammunition under any of the common words, whichever its English
      // name uses: the words stand for each other.
      {"handgun ammo", {20}},
      {"handgun rounds", {20}},
      {"handgun shells", {20}},
      {"shotgun bullets", {21}},
      {"shotgun ammo", {21}},
      {"magnum shells", {22}},
      {"magnum bullets", {22}},
      {"grenade shells", {24}},
      {"acid bullets", {26}},
      {"submachine gun rounds", {27}},
      {"spark shot ammo", {28}},
      {"bowgun bullets", {29}},
      {"ammo", {20, 21, 22, 24, 25, 26, 27, 28, 29}},
      {"bullets", {20, 21, 22, 24, 25, 26, 27, 28, 29}},
      {"shells", {20, 21, 22, 24, 25, 26, 27, 28, 29}},
      {"rounds", {9, 10, 11, 20, 21, 22, 24, 25, 26, 27, 28, 29}},  // the launcher's loads too
      {"handgun bolts", {}},                                        // bolts are the bowgun's alone
      {"fuel rounds", {}},
      {"crossbow", {12}},
      // Words players use that the English names already give.
      {"key", {31, 52, 53, 63, 83, 88, 89, 90, 91, 92, 93, 94, 95, 97, 98, 99}},
      {"card", {52, 53, 97}},
      {"herb", {38, 39, 40, 41, 42, 43, 44, 45, 46}},
      {"medal", {71, 72, 73}},
      {"crank", {67}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Codes(FindItems(c.query)), c.found) << c.query;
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
