// SPDX-License-Identifier: GPL-3.0-or-later
// The search's table of queries and what each finds: the core's ranking is
// checked against it, and the windows and the tool are run on its queries
// to see that they answer alike.
#pragma once

#include <vector>

namespace varnok::test {

struct SearchCase {
  const char* query;
  std::vector<int> codes;
};

// The leading entries of each query's list, in order; none for no match.
inline const SearchCase kBestFirstSearches[] = {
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
    {"ﾊﾝﾄﾞｶﾞﾝ", {19, 2, 3, 20, 32, 4}},  // the whole name, starts-with in code order, contains
    {"handgun", {19, 2, 3, 20, 32, 4}},  //
    {"ﾊﾝﾄﾞｶﾞ", {2, 3, 19, 20, 32, 4}},   // no whole name: starts-with, then contains
    {"magnum", {5, 22, 33, 6}},          // an English name whole, then as above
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
    // A code typed in digits, as the tool prints codes: that code first.
    {"68", {68}},            // a film, whose name is shared
    {"６８", {68}},          // full-width digits, as an input method gives them
    {"068", {68}},           // leading zeros, as the tool has always taken them
    {"0", {0}},              // the empty slot
    {"99", {99}},            //
    {"24", {24, 37}},        // the code, then the name that holds the digits
    {"100", {}},             // no code the lists offer
    {"150", {}},             //
    {"ﾌｨﾙﾑ 68", {68}},       // a shared name as the lists write it
    {"フィルム６９", {69}},  //
    {"写真87", {87}},        //
};

// Each query's whole list, in order.
inline const SearchCase kPunctuationSearches[] = {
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

// Each query's whole list, in order.
inline const SearchCase kReadingSearches[] = {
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

}  // namespace varnok::test
