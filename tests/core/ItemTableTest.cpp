// SPDX-License-Identifier: GPL-3.0-or-later
// The item table: names, their matching back to codes, and the code sets.
#include "items/ItemTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "items/ItemSearch.h"

namespace varnok {
namespace {

// The table is valid UTF-8; this decodes nothing else.
std::u32string CodePoints(std::string_view utf8) {
  std::u32string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? lead : lead & (0x3FU >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
      cp = (cp << 6U) | (static_cast<unsigned char>(utf8[i + k]) & 0x3FU);
    }
    text.push_back(cp);
    i += length;
  }
  return text;
}

bool IsHiragana(char32_t cp) { return cp >= 0x3041 && cp <= 0x3096; }
bool IsKanji(char32_t cp) { return cp >= 0x4E00 && cp <= 0x9FFF; }
bool IsKanaLetter(char32_t cp) { return IsHiragana(cp) || (cp >= 0x30A1 && cp <= 0x30F6); }
// Kana as a name can hold them: full- or half-width, with ー and the
// half-width sound marks; not the half-width middle dot, which is
// punctuation.
bool IsKana(char32_t cp) { return IsKanaLetter(cp) || cp == U'ー' || (cp >= 0xFF66 && cp <= 0xFF9F); }

// NFKC with every hiragana turned into its katakana: the form in which a
// name and its reading must agree wherever the name is kana ("の" in a
// name is read as itself).
std::u32string KatakanaForm(std::string_view utf8) {
  std::u32string text = CodePoints(NfkcForSearch(utf8));
  for (char32_t& cp : text) {
    cp = IsHiragana(cp) ? cp + 0x60 : cp;
  }
  return text;
}

// Whether `reading` reads `name`, both in katakana form: every character
// outside a kanji as the name writes it, every run of kanji as one or more
// kana letters.
bool Reads(std::u32string_view name, std::u32string_view reading) {
  if (name.empty()) {
    return reading.empty();
  }
  if (!IsKanji(name.front())) {
    return !reading.empty() && reading.front() == name.front() && Reads(name.substr(1), reading.substr(1));
  }
  const auto runEnd = std::find_if_not(name.begin(), name.end(), IsKanji);
  const std::u32string_view afterRun = name.substr(static_cast<std::size_t>(runEnd - name.begin()));
  for (std::size_t read = 1; read <= reading.size() && IsKanaLetter(reading[read - 1]); ++read) {
    if (Reads(afterRun, reading.substr(read))) {
      return true;
    }
  }
  return false;
}

TEST(ItemTable, NamesAreTheGameNamesByteForByte) {
  struct Case {
    unsigned code;
    const char* name;
  };
  const Case cases[] = {
      {0, "未所持"},   {2, "ﾊﾝﾄﾞｶﾞﾝ(ﾚｵﾝ用)"}, {13, "ｺﾙﾄS･A･A"}, {16, "火炎放射器"},
      {19, "ﾊﾝﾄﾞｶﾞﾝ"}, {37, "薬品AC-W24"},    {46, "G+B+R"},    {65, "ﾌﾟﾗｽﾁｯｸ爆弾(信管無し)"},
      {68, "ﾌｨﾙﾑ"},    {87, "写真"},          {93, "[DOWN]ｷｰ"}, {99, "ﾎｰﾑのｶｷﾞ"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameOf(c.code), c.name) << "code " << c.code;
  }
  // Half-width katakana: "ﾊ" is U+FF8A, three UTF-8 bytes EF BE 8A.
  EXPECT_EQ(NameOf(19).substr(0, 3), "\xEF\xBE\x8A");
  EXPECT_EQ(NameOf(100), "");
  EXPECT_EQ(NameOf(255), "");
  EXPECT_EQ(NameOf(1000), "");
}

TEST(ItemTable, CodeForNameTakesTheLastExactMatch) {
  struct Case {
    std::string text;
    ItemCode code;
  };
  const Case cases[] = {
      {"ﾌｨﾙﾑ", 80},
      {"写真", 87},
      {"ﾊﾝﾄﾞｶﾞﾝ", 19},
      {"ﾊﾝﾄﾞｶﾞﾝ(ﾚｵﾝ用)", 2},
      {"燃料", 23},
      {"ﾎｰﾑのｶｷﾞ", 99},
      {"", 0},
      {"未所持", 0},
      {"ハンドガン", 0},  // full-width katakana
      {"ﾊﾝﾄﾞｶﾞﾝ ", 0},    // trailing space
      {"g+g", 0},         // case matters
      {"ﾊﾝﾄﾞｶﾞ", 0},      // a prefix is not a match
      {std::string("燃料\0", 7), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodeForName(c.text), c.code) << c.text;
  }
}

TEST(ItemTable, EveryNameMapsBackToItsCodeExceptSharedOnes) {
  std::set<std::string_view> seen;
  for (unsigned code = 0; code < kNamedItemCount; ++code) {
    const ItemCode back = CodeForName(NameOf(code));
    switch (code) {
      case 68:
      case 69:
      case 70:
        EXPECT_EQ(back, 80);
        break;
      case 49:
        EXPECT_EQ(back, 87);
        break;
      default:
        EXPECT_EQ(back, code) << NameOf(code);
    }
    EXPECT_FALSE(NameOf(code).empty()) << code;
    seen.insert(NameOf(code));
  }
  EXPECT_EQ(seen.size(), kNamedItemCount - 4);  // 69, 70, 80 repeat 68; 87 repeats 49
}

TEST(ItemTable, CodeSetsOverEveryByteValue) {
  for (unsigned value = 0; value < 256; ++value) {
    const auto code = static_cast<ItemCode>(value);
    const bool twoSlot = value >= 14 && value <= 18;
    EXPECT_EQ(IsTwoSlotWeapon(code), twoSlot) << value;

    unsigned expected = 1;
    if ((value >= 14 && value <= 16) || (value >= 20 && value <= 30)) {
      expected = 100;
    } else if ((value >= 2 && value <= 13) || value == 17 || value == 19) {
      expected = 15;
    }
    EXPECT_EQ(DefaultCount(code), expected) << value;
  }
}

// Ammunition, fuel and ink ribbons pile up; the weapons that also get 100
// do not.
TEST(ItemTable, StackableCodesAreTwentyToThirty) {
  for (unsigned value = 0; value < 256; ++value) {
    EXPECT_EQ(IsStackable(static_cast<ItemCode>(value)), value >= 20 && value <= 30) << value;
  }
}

TEST(ItemTable, TwoSlotWeaponNamesAreTheTableNames) {
  const char* expected[] = {"ｽﾊﾟｰｸｼｮｯﾄ", "ｻﾌﾞﾏｼﾝｶﾞﾝ", "火炎放射器", "ﾛｹｯﾄﾗﾝﾁｬｰ", "ｶﾞﾄﾘﾝｸﾞｶﾞﾝ"};
  ASSERT_EQ(kTwoSlotWeaponNames.size(), std::size(expected));
  for (std::size_t i = 0; i < kTwoSlotWeaponNames.size(); ++i) {
    EXPECT_EQ(kTwoSlotWeaponNames[i], expected[i]);
  }
}

TEST(ItemTable, EnglishNamesAreSearchKeysOnly) {
  std::set<std::string_view> seen;
  for (unsigned code = 0; code < kNamedItemCount; ++code) {
    const std::string_view english = ItemEnglishNames[code];
    EXPECT_FALSE(english.empty()) << code;
    EXPECT_TRUE(std::all_of(english.begin(), english.end(), [](char c) { return c >= ' ' && c <= '~'; })) << code;
    // Never a shown text: no English name matches back to a code.
    EXPECT_EQ(CodeForName(english), 0) << english;
    seen.insert(english);
  }
  // Shared only where the Japanese name is shared: "film" and "photo".
  EXPECT_EQ(seen.size(), kNamedItemCount - 4);
  EXPECT_EQ(ItemEnglishNames[90], "diamond key");
  EXPECT_EQ(ItemEnglishNames[41], "mixed herb G+G");
  EXPECT_EQ(ItemEnglishNames[46], "mixed herb G+B+R");
  EXPECT_EQ(ItemEnglishNames[69], ItemEnglishNames[80]);
}

// Every name has a reading that fits it: hiragana, plus ー and whatever
// else the name itself holds (Latin letters, digits, punctuation), kana read
// exactly as written and each run of kanji read by some kana. That pins the
// kana; the readings of the kanji are pinned by the cases below.
TEST(ItemTable, ReadingsFitTheirNames) {
  for (unsigned code = 0; code < kNamedItemCount; ++code) {
    const std::string_view name = ItemTable[code];
    const std::string_view reading = ItemReadings[code];
    const std::u32string nameChars = CodePoints(name);
    ASSERT_FALSE(reading.empty()) << code;
    for (const char32_t cp : CodePoints(reading)) {
      const bool namesOwn = !IsKana(cp) && !IsKanji(cp) && nameChars.find(cp) != std::u32string::npos;
      EXPECT_TRUE(IsHiragana(cp) || cp == U'ー' || namesOwn)
          << code << " " << reading << ": U+" << std::hex << static_cast<unsigned>(cp) << std::dec;
    }
    const std::u32string nameForm = KatakanaForm(name);
    const std::u32string readingForm = KatakanaForm(reading);
    if (std::none_of(nameChars.begin(), nameChars.end(), IsKanji)) {
      EXPECT_TRUE(readingForm == nameForm) << code << " " << name << " read " << reading;
    } else {
      EXPECT_TRUE(Reads(nameForm, readingForm)) << code << " " << name << " read " << reading;
    }
  }
  const std::pair<unsigned, std::string_view> cases[] = {
      {0, "みしょじ"},
      {1, "こんばっとないふ"},
      {2, "はんどがん(れおんよう)"},
      {9, "ぐれねーどらんちゃー(つうじょうだん)"},
      {13, "こるとS･A･A"},
      {16, "かえんほうしゃき"},
      {20, "はんどがんのたま"},
      {23, "ねんりょう"},
      {26, "りゅうさんだん"},
      {31, "ちいさなかぎ"},
      {35, "きゅうきゅうすぷれー"},
      {36, "たいういるすばくだん"},
      {37, "やくひんAC-W24"},
      {46, "G+B+R"},
      {49, "しゃしん"},
      {51, "あかいほうせき"},
      {57, "あおいいし(みぎ)"},
      {63, "ぶきぼっくすのかぎ"},
      {64, "しんかん"},
      {65, "ぷらすちっくばくだん(しんかんなし)"},
      {66, "ぷらすちっくばくだん(しんかんあり)"},
      {74, "きんのはぐるま"},
      {86, "でんきこーど"},
      {88, "こやのかぎ"},
      {93, "[DOWN]きー"},
      {95, "どうりょくしつのかぎ"},
  };
  for (const auto& [code, reading] : cases) {
    EXPECT_EQ(ItemReadings[code], reading) << code;
  }
}

// Every code shows a name no other code shows: the lists, the slots and the
// command line rely on it to tell ﾌｨﾙﾑ 68 from ﾌｨﾙﾑ 80.
TEST(ItemTable, DistinctNamesTellEveryCodeApart) {
  std::set<std::string> seen;
  for (unsigned code = 0; code < 256; ++code) {
    EXPECT_TRUE(seen.insert(DistinctName(code)).second) << code << " " << DistinctName(code);
  }
  const std::pair<unsigned, std::string_view> cases[] = {
      {0, "未所持"},   {20, "ﾊﾝﾄﾞｶﾞﾝの弾"}, {49, "写真 49"},     {68, "ﾌｨﾙﾑ 68"},
      {80, "ﾌｨﾙﾑ 80"}, {87, "写真 87"},     {100, "コード 100"}, {255, "コード 255"},
  };
  for (const auto& [code, shown] : cases) {
    EXPECT_EQ(DistinctName(code), shown) << code;
  }
  EXPECT_TRUE(IsNameShared(69));
  EXPECT_FALSE(IsNameShared(67));
  EXPECT_FALSE(IsNameShared(200));
}

// The same in English, where "film" and "photo" are shared as ﾌｨﾙﾑ and 写真
// are; the grenade launchers already name their rounds in the table.
TEST(ItemTable, EnglishNamesTellEveryCodeApartToo) {
  std::set<std::string> seen;
  for (unsigned code = 0; code < 256; ++code) {
    EXPECT_TRUE(seen.insert(DistinctName(code, Language::English)).second)
        << code << " " << DistinctName(code, Language::English);
  }
  for (unsigned code = 0; code < 256; ++code) {
    EXPECT_EQ(DistinctName(code, Language::Japanese), DistinctName(code)) << code;
    EXPECT_EQ(IsNameShared(code, Language::Japanese), IsNameShared(code)) << code;
  }
  const std::pair<unsigned, std::string_view> cases[] = {
      {0, "nothing held, empty slot"},
      {9, "grenade launcher, standard rounds"},
      {10, "grenade launcher, flame rounds"},
      {11, "grenade launcher, acid rounds"},
      {19, "handgun"},
      {21, "shotgun shells"},
      {49, "photo 49"},
      {68, "film 68"},
      {69, "film 69"},
      {70, "film 70"},
      {80, "film 80"},
      {87, "photo 87"},
      {100, "code 100"},
      {255, "code 255"},
  };
  for (const auto& [code, shown] : cases) {
    EXPECT_EQ(DistinctName(code, Language::English), shown) << code;
  }
  // Which codes share a name: the same ones in both tables.
  std::vector<unsigned> sharedInEnglish;
  for (unsigned code = 0; code < 256; ++code) {
    EXPECT_EQ(IsNameShared(code, Language::English), IsNameShared(code)) << code;
    if (IsNameShared(code, Language::English)) {
      sharedInEnglish.push_back(code);
    }
  }
  EXPECT_EQ(sharedInEnglish, (std::vector<unsigned>{49, 68, 69, 70, 80, 87}));
  EXPECT_EQ(NameOf(21, Language::English), "shotgun shells");
  EXPECT_EQ(NameOf(21, Language::Japanese), "ｼｮｯﾄｶﾞﾝの弾");
  EXPECT_EQ(EnglishNameOf(100), "");
}

}  // namespace
}  // namespace varnok
