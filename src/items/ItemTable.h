// SPDX-License-Identifier: GPL-3.0-or-later
// The game's item codes as this editor knows them: names, the two-slot
// weapons and the count a slot gets when its code changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "items/Language.h"

namespace varnok {

// The byte stored in the save file. 0 is the empty slot; 0 to 99 have names,
// 100 to 255 can occur in a file and have none.
using ItemCode = std::uint8_t;

// One inventory slot in memory. Both bytes are carried as raw values so that
// a slot nobody touched is written back exactly as it was read.
struct ItemSlot {
  ItemCode code = 0;
  std::uint8_t count = 0;

  friend bool operator==(const ItemSlot&, const ItemSlot&) = default;
};

inline constexpr std::size_t kNamedItemCount = 100;

namespace detail {
// Code order: the index is the item code. Names are UTF-8 and compared byte
// for byte, so the half-width katakana must stay half-width.
inline constexpr std::string_view kItemNames[] = {
    "未所持",                 // 0
    "ｺﾝﾊﾞｯﾄﾅｲﾌ",              // 1
    "ﾊﾝﾄﾞｶﾞﾝ(ﾚｵﾝ用)",         // 2
    "ﾊﾝﾄﾞｶﾞﾝ(ｸﾚｱ用)",         // 3
    "ｶｽﾀﾑﾊﾝﾄﾞｶﾞﾝ",            // 4
    "ﾏｸﾞﾅﾑ",                  // 5
    "ｶｽﾀﾑﾏｸﾞﾅﾑ",              // 6
    "ｼｮｯﾄｶﾞﾝ",                // 7
    "ｶｽﾀﾑｼｮｯﾄｶﾞﾝ",            // 8
    "ｸﾞﾚﾈｰﾄﾞﾗﾝﾁｬｰ(通常弾)",   // 9
    "ｸﾞﾚﾈｰﾄﾞﾗﾝﾁｬｰ(火炎弾)",   // 10
    "ｸﾞﾚﾈｰﾄﾞﾗﾝﾁｬｰ(硫酸弾)",   // 11
    "ﾎﾞｳｶﾞﾝ",                 // 12
    "ｺﾙﾄS･A･A",               // 13
    "ｽﾊﾟｰｸｼｮｯﾄ",              // 14
    "ｻﾌﾞﾏｼﾝｶﾞﾝ",              // 15
    "火炎放射器",             // 16
    "ﾛｹｯﾄﾗﾝﾁｬｰ",              // 17
    "ｶﾞﾄﾘﾝｸﾞｶﾞﾝ",             // 18
    "ﾊﾝﾄﾞｶﾞﾝ",                // 19
    "ﾊﾝﾄﾞｶﾞﾝの弾",            // 20
    "ｼｮｯﾄｶﾞﾝの弾",            // 21
    "ﾏｸﾞﾅﾑの弾",              // 22
    "燃料",                   // 23
    "ｸﾞﾚﾈｰﾄﾞ弾",              // 24
    "火炎弾",                 // 25
    "硫酸弾",                 // 26
    "ｻﾌﾞﾏｼﾝｶﾞﾝの弾",          // 27
    "ｽﾊﾟｰｸｼｮｯﾄ弾",            // 28
    "ﾎﾞｳｶﾞﾝの弾",             // 29
    "ｲﾝｸﾘﾎﾞﾝ",                // 30
    "小さなｶｷﾞ",              // 31
    "ﾊﾝﾄﾞｶﾞﾝﾊﾟｰﾂ",            // 32
    "ﾏｸﾞﾅﾑﾊﾟｰﾂ",              // 33
    "ｼｮｯﾄｶﾞﾝﾊﾟｰﾂ",            // 34
    "救急ｽﾌﾟﾚｰ",              // 35
    "対ｳｲﾙｽ爆弾",             // 36
    "薬品AC-W24",             // 37
    "ｸﾞﾘｰﾝﾊｰﾌﾞ",              // 38
    "ﾚｯﾄﾞﾊｰﾌﾞ",               // 39
    "ﾌﾞﾙｰﾊｰﾌﾞ",               // 40
    "G+G",                    // 41
    "G+R",                    // 42
    "G+B",                    // 43
    "G+G+G",                  // 44
    "G+G+B",                  // 45
    "G+B+R",                  // 46
    "ﾗｲﾀｰ",                   // 47
    "ｷｰﾋﾟｯｸ",                 // 48
    "写真",                   // 49
    "ﾊﾞﾙﾌﾞﾊﾝﾄﾞﾙ",             // 50
    "赤い宝石",               // 51
    "ﾚｯﾄﾞｶｰﾄﾞｷｰ",             // 52
    "ﾌﾞﾙｰｶｰﾄﾞｷｰ",             // 53
    "ｻｰﾍﾟﾝﾄｽﾄｰﾝ",             // 54
    "ｼﾞｬｶﾞｰｽﾄｰﾝ",             // 55
    "青い石(左)",             // 56
    "青い石(右)",             // 57
    "ｲｰｸﾞﾙｽﾄｰﾝ",              // 58
    "ﾋﾞｼｮｯﾌﾟﾌﾟﾗｸﾞ",           // 59
    "ﾙｰｸﾌﾟﾗｸﾞ",               // 60
    "ﾅｲﾄﾌﾟﾗｸﾞ",               // 61
    "ｷﾝｸﾞﾌﾟﾗｸﾞ",              // 62
    "武器ﾎﾞｯｸｽのｶｷﾞ",         // 63
    "信管",                   // 64
    "ﾌﾟﾗｽﾁｯｸ爆弾(信管無し)",  // 65
    "ﾌﾟﾗｽﾁｯｸ爆弾(信管有り)",  // 66
    "ｸﾗﾝｸ",                   // 67
    "ﾌｨﾙﾑ",                   // 68
    "ﾌｨﾙﾑ",                   // 69
    "ﾌｨﾙﾑ",                   // 70
    "ﾕﾆｺｰﾝのﾒﾀﾞﾙ",            // 71
    "ｵｵﾜｼのﾒﾀﾞﾙ",             // 72
    "ｵｵｶﾐのﾒﾀﾞﾙ",             // 73
    "金の歯車",               // 74
    "ﾏﾝﾎｰﾙｵｰﾌﾟﾅｰ",            // 75
    "ﾒｲﾝﾋｭｰｽﾞ",               // 76
    "ﾋｭｰｽﾞｹｰｽ",               // 77
    "ﾜｸﾁﾝ",                   // 78
    "ﾜｸﾁﾝｶｰﾄﾘｯｼﾞ",            // 79
    "ﾌｨﾙﾑ",                   // 80
    "ﾜｸﾁﾝﾍﾞｰｽ",               // 81
    "G-ｳｲﾙｽ",                 // 82
    "ｽﾍﾟｼｬﾙｷｰ",               // 83
    "ｼﾞｮｲﾝﾄ･Sﾌﾟﾗｸﾞ",          // 84
    "ｼﾞｮｲﾝﾄ･Nﾌﾟﾗｸﾞ",          // 85
    "電気ｺｰﾄﾞ",               // 86
    "写真",                   // 87
    "小屋のｶｷﾞ",              // 88
    "ｽﾍﾟｰﾄﾞのｶｷﾞ",            // 89
    "ﾀﾞｲﾔのｶｷﾞ",              // 90
    "ﾊｰﾄのｶｷﾞ",               // 91
    "ｸﾗﾌﾞのｶｷﾞ",              // 92
    "[DOWN]ｷｰ",               // 93
    "[UP]ｷｰ",                 // 94
    "動力室のｶｷﾞ",            // 95
    "MOﾃﾞｨｽｸ",                // 96
    "ﾗﾎﾞｶｰﾄﾞｷｰ",              // 97
    "ﾏｽﾀｰｷｰ",                 // 98
    "ﾎｰﾑのｶｷﾞ",               // 99
};
static_assert(std::size(kItemNames) == kNamedItemCount);

// English names, by code as above, so that players who know the items by
// these names can find them. Both front ends search them whatever the
// language shown; DistinctName gives them to windows that speak English,
// and varnok-cli prints the English one beside the Japanese and takes it as
// an ITEM. Several codes share "film" and "photo", as ﾌｨﾙﾑ and 写真 are.
inline constexpr std::string_view kItemEnglishNames[] = {
    "nothing held, empty slot",           // 0
    "combat knife",                       // 1
    "handgun, Leon's",                    // 2
    "handgun, Claire's",                  // 3
    "custom handgun",                     // 4
    "magnum",                             // 5
    "custom magnum",                      // 6
    "shotgun",                            // 7
    "custom shotgun",                     // 8
    "grenade launcher, standard rounds",  // 9
    "grenade launcher, flame rounds",     // 10
    "grenade launcher, acid rounds",      // 11
    "bowgun",                             // 12
    "Colt S.A.A.",                        // 13
    "spark shot",                         // 14
    "submachine gun",                     // 15
    "flamethrower",                       // 16
    "rocket launcher",                    // 17
    "Gatling gun",                        // 18
    "handgun",                            // 19
    "handgun bullets",                    // 20
    "shotgun shells",                     // 21
    "magnum rounds",                      // 22
    "fuel",                               // 23
    "grenade rounds",                     // 24
    "flame rounds",                       // 25
    "acid rounds",                        // 26
    "submachine-gun bullets",             // 27
    "spark-shot charge",                  // 28
    "bowgun bolts",                       // 29
    "ink ribbon",                         // 30
    "small key",                          // 31
    "handgun parts",                      // 32
    "magnum parts",                       // 33
    "shotgun parts",                      // 34
    "first-aid spray",                    // 35
    "anti-virus bomb",                    // 36
    "chemical AC-W24",                    // 37
    "green herb",                         // 38
    "red herb",                           // 39
    "blue herb",                          // 40
    "mixed herb G+G",                     // 41
    "mixed herb G+R",                     // 42
    "mixed herb G+B",                     // 43
    "mixed herb G+G+G",                   // 44
    "mixed herb G+G+B",                   // 45
    "mixed herb G+B+R",                   // 46
    "lighter",                            // 47
    "lock pick",                          // 48
    "photo",                              // 49
    "valve handle",                       // 50
    "red jewel",                          // 51
    "red card key",                       // 52
    "blue card key",                      // 53
    "serpent stone",                      // 54
    "jaguar stone",                       // 55
    "blue stone, left",                   // 56
    "blue stone, right",                  // 57
    "eagle stone",                        // 58
    "bishop plug",                        // 59
    "rook plug",                          // 60
    "knight plug",                        // 61
    "king plug",                          // 62
    "weapon-box key",                     // 63
    "detonator",                          // 64
    "plastic bomb, no detonator",         // 65
    "plastic bomb, detonator fitted",     // 66
    "crank",                              // 67
    "film",                               // 68
    "film",                               // 69
    "film",                               // 70
    "unicorn medal",                      // 71
    "eagle medal",                        // 72
    "wolf medal",                         // 73
    "golden cogwheel",                    // 74
    "manhole opener",                     // 75
    "main fuse",                          // 76
    "fuse case",                          // 77
    "vaccine",                            // 78
    "vaccine cartridge",                  // 79
    "film",                               // 80
    "vaccine base",                       // 81
    "G-virus",                            // 82
    "special key",                        // 83
    "joint S plug",                       // 84
    "joint N plug",                       // 85
    "electric cord",                      // 86
    "photo",                              // 87
    "cabin key",                          // 88
    "spade key",                          // 89
    "diamond key",                        // 90
    "heart key",                          // 91
    "club key",                           // 92
    "down key",                           // 93
    "up key",                             // 94
    "power-room key",                     // 95
    "MO disk",                            // 96
    "lab card key",                       // 97
    "master key",                         // 98
    "platform key",                       // 99
};
static_assert(std::size(kItemEnglishNames) == kNamedItemCount);

// Readings in hiragana, by code as above: how the names sound, so that a
// player who types with an input method finds an item before converting,
// or without knowing its kanji. Kana are read as written (ー stays ー),
// kanji by their usual reading, and Latin letters, digits and punctuation
// are kept as the name has them. Search keys only, never shown.
inline constexpr std::string_view kItemReadings[] = {
    "みしょじ",                              // 0
    "こんばっとないふ",                      // 1
    "はんどがん(れおんよう)",                // 2
    "はんどがん(くれあよう)",                // 3
    "かすたむはんどがん",                    // 4
    "まぐなむ",                              // 5
    "かすたむまぐなむ",                      // 6
    "しょっとがん",                          // 7
    "かすたむしょっとがん",                  // 8
    "ぐれねーどらんちゃー(つうじょうだん)",  // 9
    "ぐれねーどらんちゃー(かえんだん)",      // 10
    "ぐれねーどらんちゃー(りゅうさんだん)",  // 11
    "ぼうがん",                              // 12
    "こるとS･A･A",                           // 13
    "すぱーくしょっと",                      // 14
    "さぶましんがん",                        // 15
    "かえんほうしゃき",                      // 16
    "ろけっとらんちゃー",                    // 17
    "がとりんぐがん",                        // 18
    "はんどがん",                            // 19
    "はんどがんのたま",                      // 20
    "しょっとがんのたま",                    // 21
    "まぐなむのたま",                        // 22
    "ねんりょう",                            // 23
    "ぐれねーどだん",                        // 24
    "かえんだん",                            // 25
    "りゅうさんだん",                        // 26
    "さぶましんがんのたま",                  // 27
    "すぱーくしょっとだん",                  // 28
    "ぼうがんのたま",                        // 29
    "いんくりぼん",                          // 30
    "ちいさなかぎ",                          // 31
    "はんどがんぱーつ",                      // 32
    "まぐなむぱーつ",                        // 33
    "しょっとがんぱーつ",                    // 34
    "きゅうきゅうすぷれー",                  // 35
    "たいういるすばくだん",                  // 36
    "やくひんAC-W24",                        // 37
    "ぐりーんはーぶ",                        // 38
    "れっどはーぶ",                          // 39
    "ぶるーはーぶ",                          // 40
    "G+G",                                   // 41
    "G+R",                                   // 42
    "G+B",                                   // 43
    "G+G+G",                                 // 44
    "G+G+B",                                 // 45
    "G+B+R",                                 // 46
    "らいたー",                              // 47
    "きーぴっく",                            // 48
    "しゃしん",                              // 49
    "ばるぶはんどる",                        // 50
    "あかいほうせき",                        // 51
    "れっどかーどきー",                      // 52
    "ぶるーかーどきー",                      // 53
    "さーぺんとすとーん",                    // 54
    "じゃがーすとーん",                      // 55
    "あおいいし(ひだり)",                    // 56
    "あおいいし(みぎ)",                      // 57
    "いーぐるすとーん",                      // 58
    "びしょっぷぷらぐ",                      // 59
    "るーくぷらぐ",                          // 60
    "ないとぷらぐ",                          // 61
    "きんぐぷらぐ",                          // 62
    "ぶきぼっくすのかぎ",                    // 63
    "しんかん",                              // 64
    "ぷらすちっくばくだん(しんかんなし)",    // 65
    "ぷらすちっくばくだん(しんかんあり)",    // 66
    "くらんく",                              // 67
    "ふぃるむ",                              // 68
    "ふぃるむ",                              // 69
    "ふぃるむ",                              // 70
    "ゆにこーんのめだる",                    // 71
    "おおわしのめだる",                      // 72
    "おおかみのめだる",                      // 73
    "きんのはぐるま",                        // 74
    "まんほーるおーぷなー",                  // 75
    "めいんひゅーず",                        // 76
    "ひゅーずけーす",                        // 77
    "わくちん",                              // 78
    "わくちんかーとりっじ",                  // 79
    "ふぃるむ",                              // 80
    "わくちんべーす",                        // 81
    "G-ういるす",                            // 82
    "すぺしゃるきー",                        // 83
    "じょいんと･Sぷらぐ",                    // 84
    "じょいんと･Nぷらぐ",                    // 85
    "でんきこーど",                          // 86
    "しゃしん",                              // 87
    "こやのかぎ",                            // 88
    "すぺーどのかぎ",                        // 89
    "だいやのかぎ",                          // 90
    "はーとのかぎ",                          // 91
    "くらぶのかぎ",                          // 92
    "[DOWN]きー",                            // 93
    "[UP]きー",                              // 94
    "どうりょくしつのかぎ",                  // 95
    "MOでぃすく",                            // 96
    "らぼかーどきー",                        // 97
    "ますたーきー",                          // 98
    "ほーむのかぎ",                          // 99
};
static_assert(std::size(kItemReadings) == kNamedItemCount);

// These sets are fixed by the game, not derived from the names: 17 is a
// two-slot weapon that still gets 15, and 18 gets 1.
inline constexpr ItemCode kTwoSlotWeaponCodes[] = {14, 15, 16, 17, 18};
static_assert(std::size(kTwoSlotWeaponCodes) == 5);

inline constexpr ItemCode kCount15Codes[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 19};
static_assert(std::size(kCount15Codes) == 14);

inline constexpr ItemCode kCount100Codes[] = {14, 15, 16, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
static_assert(std::size(kCount100Codes) == 14);

// Ammunition, fuel and ink ribbons: a pile of one of these put on a pile of
// the same adds to it. The count-100 weapons are not among them.
inline constexpr ItemCode kStackableCodes[] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
static_assert(std::size(kStackableCodes) == 11);
}  // namespace detail

// The 100 names, indexed by code.
inline constexpr std::array<std::string_view, kNamedItemCount> ItemTable = std::to_array(detail::kItemNames);

// The English names, indexed by code.
inline constexpr std::array<std::string_view, kNamedItemCount> ItemEnglishNames =
    std::to_array(detail::kItemEnglishNames);

// The readings in hiragana, indexed by code: search keys only.
inline constexpr std::array<std::string_view, kNamedItemCount> ItemReadings = std::to_array(detail::kItemReadings);

// The names the pair rule compares shown texts against: the two-slot
// weapons' names, in the order of their codes.
inline constexpr std::array<std::string_view, std::size(detail::kTwoSlotWeaponCodes)> kTwoSlotWeaponNames = [] {
  std::array<std::string_view, std::size(detail::kTwoSlotWeaponCodes)> names{};
  std::size_t i = 0;
  for (const ItemCode code : detail::kTwoSlotWeaponCodes) {
    names.at(i++) = ItemTable.at(code);
  }
  return names;
}();

// The table name for codes 0 to 99; the empty text for any other code.
std::string_view NameOf(unsigned code);

// The last code from 0 to 99 whose name equals `text` exactly; 0 for none.
ItemCode CodeForName(std::string_view text);

bool IsTwoSlotWeapon(ItemCode code);

// Whether two slots of this code add their counts up when one is moved onto
// the other.
bool IsStackable(ItemCode code);

// The English table name for codes 0 to 99; the empty text for any other.
std::string_view EnglishNameOf(unsigned code);

// The table name in `language`.
std::string_view NameOf(unsigned code, Language language);

// Whether another code bears the same name ("ﾌｨﾙﾑ", "写真"); false for codes
// without a name. The one rule for telling shared names apart: every list,
// slot, notice and summary asks it. The names are shared by the same codes
// in both languages, so the Japanese table answers for either.
bool IsNameShared(unsigned code);

// Whether another code bears the same name in `language`'s table.
bool IsNameShared(unsigned code, Language language);

// The name that tells this code from every other, as the windows name an
// item wherever they name one (lists, slots, notices, the line of moves,
// the chooser's summary): the table name, with the code after it where the
// name is shared ("ﾌｨﾙﾑ 68"); "コード 150" for a code without a name.
std::string DistinctName(unsigned code);

// The same in `language`: in English "film 68" and "code 150", the grenade
// launchers with their rounds ("grenade launcher, acid rounds"), as the
// table names them. No two codes show the same text in either language.
std::string DistinctName(unsigned code, Language language);

// The count a slot receives when an apply action gives it a new code.
std::uint8_t DefaultCount(ItemCode code);

}  // namespace varnok
