// SPDX-License-Identifier: GPL-3.0-or-later
// The search key and the ranking behind the slot editors' search.
//
// NFKC without a Unicode library: the standard library has no normalisation,
// so this implements NFKC exactly for the text that can reach it here, and
// leaves every other character as it is.
// - The Halfwidth and Fullwidth Forms block, U+FF01 to U+FFEF, in full:
//   full-width ASCII to ASCII, the half-width CJK punctuation, katakana and
//   sound marks to their full-width forms, the half-width Hangul to conjoining
//   jamo, and the full-width symbols to their ordinary forms.
// - U+3000 (ideographic space) to a space; U+309B and U+309C (spacing sound
//   marks) to a space and the combining mark; U+309F and U+30FF (the
//   digraphs ゟ and ヿ) to their two kana.
// - Canonical composition of a kana with a following combining sound mark
//   (U+3099, U+309A; half-width ﾞ and ﾟ become those), so ﾀﾞ gives ダ as
//   a precomposed ダ does; and of conjoining jamo into Hangul syllables.
// Every other character our names hold (ASCII, full-width kana, the kanji
// and "ー") is already NFKC, and an input method commits exactly such text:
// kana, kanji, ASCII or full-width ASCII. Not handled: compatibility
// characters outside these ranges (ligatures, circled digits, CJK
// compatibility ideographs) and the reordering of several combining marks;
// neither occurs in a name, and a query that holds one simply finds nothing
// it would not find anyway.
#include "items/ItemSearch.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace varnok {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kVoicedMark = 0x3099;      // combining dakuten
constexpr char32_t kSemiVoicedMark = 0x309A;  // combining handakuten

// U+FF61 to U+FF9F, in order: the half-width punctuation, katakana and
// sound marks as NFKC gives them.
constexpr std::array<char32_t, 0xFF9F - 0xFF61 + 1> kHalfWidthKana = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x3099, 0x309A,
};
static_assert(kHalfWidthKana[0xFF76 - 0xFF61] == 0x30AB);  // ｶ -> カ
static_assert(kHalfWidthKana[0xFF9D - 0xFF61] == 0x30F3);  // ﾝ -> ン

// U+FFA0 to U+FFDC: half-width Hangul to conjoining jamo; 0 where the
// block has no character.
constexpr std::array<char32_t, 0xFFDC - 0xFFA0 + 1> kHalfWidthHangul = {
    0x1160, 0x1100, 0x1101, 0x11AA, 0x1102, 0x11AC, 0x11AD, 0x1103, 0x1104, 0x1105, 0x11B0, 0x11B1, 0x11B2,
    0x11B3, 0x11B4, 0x11B5, 0x111A, 0x1106, 0x1107, 0x1108, 0x1121, 0x1109, 0x110A, 0x110B, 0x110C, 0x110D,
    0x110E, 0x110F, 0x1110, 0x1111, 0x1112, 0,      0,      0,      0x1161, 0x1162, 0x1163, 0x1164, 0x1165,
    0x1166, 0,      0,      0x1167, 0x1168, 0x1169, 0x116A, 0x116B, 0x116C, 0,      0,      0x116D, 0x116E,
    0x116F, 0x1170, 0x1171, 0x1172, 0,      0,      0x1173, 0x1174, 0x1175,
};
static_assert(kHalfWidthHangul[0xFFDC - 0xFFA0] == 0x1175);

// U+FFE0 to U+FFEE; 0 where the block has no character. U+FFE3 (macron) is
// written out below, it becomes two characters.
constexpr std::array<char32_t, 0xFFEE - 0xFFE0 + 1> kFullWidthSymbols = {
    0x00A2, 0x00A3, 0x00AC, 0, 0x00A6, 0x00A5, 0x20A9, 0, 0x2502, 0x2190, 0x2191, 0x2192, 0x2193, 0x25A0, 0x25CB,
};

// Kana that take U+3099, with the composed character; then U+309A.
struct Composition {
  char32_t base;
  char32_t composed;
};
constexpr Composition kVoiced[] = {
    {0x3046, 0x3094}, {0x304B, 0x304C}, {0x304D, 0x304E}, {0x304F, 0x3050}, {0x3051, 0x3052}, {0x3053, 0x3054},
    {0x3055, 0x3056}, {0x3057, 0x3058}, {0x3059, 0x305A}, {0x305B, 0x305C}, {0x305D, 0x305E}, {0x305F, 0x3060},
    {0x3061, 0x3062}, {0x3064, 0x3065}, {0x3066, 0x3067}, {0x3068, 0x3069}, {0x306F, 0x3070}, {0x3072, 0x3073},
    {0x3075, 0x3076}, {0x3078, 0x3079}, {0x307B, 0x307C}, {0x309D, 0x309E}, {0x30A6, 0x30F4}, {0x30AB, 0x30AC},
    {0x30AD, 0x30AE}, {0x30AF, 0x30B0}, {0x30B1, 0x30B2}, {0x30B3, 0x30B4}, {0x30B5, 0x30B6}, {0x30B7, 0x30B8},
    {0x30B9, 0x30BA}, {0x30BB, 0x30BC}, {0x30BD, 0x30BE}, {0x30BF, 0x30C0}, {0x30C1, 0x30C2}, {0x30C4, 0x30C5},
    {0x30C6, 0x30C7}, {0x30C8, 0x30C9}, {0x30CF, 0x30D0}, {0x30D2, 0x30D3}, {0x30D5, 0x30D6}, {0x30D8, 0x30D9},
    {0x30DB, 0x30DC}, {0x30EF, 0x30F7}, {0x30F0, 0x30F8}, {0x30F1, 0x30F9}, {0x30F2, 0x30FA}, {0x30FD, 0x30FE},
};
static_assert(std::size(kVoiced) == 48);
constexpr Composition kSemiVoiced[] = {
    {0x306F, 0x3071}, {0x3072, 0x3074}, {0x3075, 0x3077}, {0x3078, 0x307A}, {0x307B, 0x307D},
    {0x30CF, 0x30D1}, {0x30D2, 0x30D4}, {0x30D5, 0x30D7}, {0x30D8, 0x30DA}, {0x30DB, 0x30DD},
};
static_assert(std::size(kSemiVoiced) == 10);

// Conjoining jamo and Hangul syllables, as the Unicode standard computes
// their composition.
constexpr char32_t kSyllableBase = 0xAC00;
constexpr char32_t kLeadBase = 0x1100;
constexpr char32_t kVowelBase = 0x1161;
constexpr char32_t kTrailBase = 0x11A7;
constexpr char32_t kLeadCount = 19;
constexpr char32_t kVowelCount = 21;
constexpr char32_t kTrailCount = 28;
constexpr char32_t kSyllableCount = kLeadCount * kVowelCount * kTrailCount;

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string text;
  text.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      length = 1;
      cp = lead;
    } else if ((lead & 0xE0U) == 0xC0) {
      length = 2;
      cp = lead & 0x1FU;
      least = 0x80;
    } else if ((lead & 0xF0U) == 0xE0) {
      length = 3;
      cp = lead & 0x0FU;
      least = 0x800;
    } else if ((lead & 0xF8U) == 0xF0) {
      length = 4;
      cp = lead & 0x07U;
      least = 0x10000;
    }
    bool valid = length != 0 && i + length <= utf8.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0U) == 0x80;
      cp = (cp << 6U) | (next & 0x3FU);
    }
    valid = valid && cp >= least && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    text.push_back(valid ? cp : kReplacement);
    i += valid ? length : 1;
  }
  return text;
}

void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0U | (cp >> 6U)));
    out.push_back(static_cast<char>(0x80U | (cp & 0x3FU)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0U | (cp >> 12U)));
    out.push_back(static_cast<char>(0x80U | ((cp >> 6U) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | (cp & 0x3FU)));
  } else {
    out.push_back(static_cast<char>(0xF0U | (cp >> 18U)));
    out.push_back(static_cast<char>(0x80U | ((cp >> 12U) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | ((cp >> 6U) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | (cp & 0x3FU)));
  }
}

// The compatibility decomposition of one character, appended to `out`.
void Decompose(char32_t cp, std::u32string& out) {
  if (cp >= 0xFF01 && cp <= 0xFF5E) {
    out.push_back(cp - 0xFF01 + 0x21);
  } else if (cp == 0xFF5F || cp == 0xFF60) {
    out.push_back(cp - 0xFF5F + 0x2985);  // white parentheses
  } else if (cp >= 0xFF61 && cp <= 0xFF9F) {
    out.push_back(kHalfWidthKana.at(cp - 0xFF61));
  } else if (cp >= 0xFFA0 && cp <= 0xFFDC && kHalfWidthHangul.at(cp - 0xFFA0) != 0) {
    out.push_back(kHalfWidthHangul.at(cp - 0xFFA0));
  } else if (cp == 0xFFE3) {
    out.append({U' ', 0x0304});
  } else if (cp >= 0xFFE0 && cp <= 0xFFEE && kFullWidthSymbols.at(cp - 0xFFE0) != 0) {
    out.push_back(kFullWidthSymbols.at(cp - 0xFFE0));
  } else if (cp == 0x3000) {
    out.push_back(U' ');
  } else if (cp == 0x309B || cp == 0x309C) {
    out.append({U' ', cp - 0x309B + kVoicedMark});
  } else if (cp == 0x309F) {
    out.append({0x3088, 0x308A});  // ゟ: よ り
  } else if (cp == 0x30FF) {
    out.append({0x30B3, 0x30C8});  // ヿ: コ ト
  } else {
    out.push_back(cp);
  }
}

// The composed character for `last` followed by `next`, or 0.
char32_t Compose(char32_t last, char32_t next) {
  if (next == kVoicedMark || next == kSemiVoicedMark) {
    const auto* begin = next == kVoicedMark ? std::begin(kVoiced) : std::begin(kSemiVoiced);
    const auto* end = next == kVoicedMark ? std::end(kVoiced) : std::end(kSemiVoiced);
    const auto* found = std::find_if(begin, end, [last](const Composition& c) { return c.base == last; });
    return found != end ? found->composed : 0;
  }
  if (last >= kLeadBase && last < kLeadBase + kLeadCount && next >= kVowelBase && next < kVowelBase + kVowelCount) {
    return kSyllableBase + ((last - kLeadBase) * kVowelCount + (next - kVowelBase)) * kTrailCount;
  }
  const bool lvSyllable =
      last >= kSyllableBase && last < kSyllableBase + kSyllableCount && (last - kSyllableBase) % kTrailCount == 0;
  if (lvSyllable && next > kTrailBase && next < kTrailBase + kTrailCount) {
    return last + (next - kTrailBase);
  }
  return 0;
}

// What sits between the words of a name rather than in them. Names write
// "ﾊﾝﾄﾞｶﾞﾝ(ﾚｵﾝ用)" and "handgun, Leon's", players type "ﾊﾝﾄﾞｶﾞﾝﾚｵﾝ" or
// "handgun leons": punctuation dropped on both sides makes those meet. The
// full-width forms are ASCII by now; the typographic apostrophes, the
// ideographic comma and the Latin middle dot are NFKC already and are named
// here themselves. "ー" is a letter (ｼｮｯﾄ is not ｼｮｰﾄ) and stays.
bool IsSeparator(char32_t cp) {
  switch (cp) {
    case U' ':
    case U'-':
    case U'.':
    case U',':
    case U'\'':
    case U'(':
    case U')':
    case U'/':
    case 0x00B7:  // ·
    case 0x2018:  // ‘
    case 0x2019:  // ’
    case 0x3001:  // 、
    case 0x30FB:  // ・
      return true;
    default:
      return false;
  }
}

// Other ways players say a name, beside its reading (ItemReadings): 弾 is
// read たま after "の" and だん in a compound, and players use both for the
// ammunition named with "の"; and English words the English names lack.
struct OtherName {
  ItemCode code;
  std::string_view text;
};
constexpr OtherName kOtherNames[] = {
    {12, "crossbow"},       {20, "はんどがんのだん"},     {21, "しょっとがんのだん"},
    {22, "まぐなむのだん"}, {27, "さぶましんがんのだん"}, {29, "ぼうがんのだん"},
};

// The ammunition, by the weapon it is for. The English names call it
// bullets, shells, rounds, bolts or charge, but players use any of the
// common words for any of it, so each is found under all four. Fuel stays
// out: nobody calls it rounds.
struct Ammunition {
  ItemCode code;
  std::string_view weapon;
};
constexpr Ammunition kAmmunition[] = {
    {20, "handgun"}, {21, "shotgun"},        {22, "magnum"},     {24, "grenade"}, {25, "flame"},
    {26, "acid"},    {27, "submachine gun"}, {28, "spark shot"}, {29, "bowgun"},
};
constexpr std::string_view kAmmunitionWords[] = {"ammo", "bullets", "rounds", "shells"};

struct ItemKeys {
  std::array<std::string, kNamedItemCount> japanese;
  std::array<std::string, kNamedItemCount> english;
  std::array<std::string, kNamedItemCount> reading;
  std::array<std::vector<std::string>, kNamedItemCount> other;
};

const ItemKeys& Keys() {
  static const ItemKeys keys = [] {
    ItemKeys result;
    for (std::size_t code = 0; code < kNamedItemCount; ++code) {
      result.japanese.at(code) = SearchKey(ItemTable.at(code));
      result.english.at(code) = SearchKey(ItemEnglishNames.at(code));
      result.reading.at(code) = SearchKey(ItemReadings.at(code));
    }
    for (const OtherName& other : kOtherNames) {
      result.other.at(other.code).push_back(SearchKey(other.text));
    }
    // A shared name as the lists write it, with its code ("ﾌｨﾙﾑ 68"), names
    // that one item whole.
    for (std::size_t code = 0; code < kNamedItemCount; ++code) {
      if (IsNameShared(static_cast<unsigned>(code))) {
        result.other.at(code).push_back(SearchKey(DistinctName(static_cast<unsigned>(code))));
      }
    }
    for (const Ammunition& ammunition : kAmmunition) {
      for (const std::string_view word : kAmmunitionWords) {
        result.other.at(ammunition.code).push_back(SearchKey(std::string(ammunition.weapon) + " " + std::string(word)));
      }
    }
    return result;
  }();
  return keys;
}

// The code a key writes in digits, as the tool prints codes and takes them:
// full-width digits are ASCII by now, and leading zeros are allowed. No
// name is digits alone, so a code never competes with a whole name.
std::optional<ItemCode> CodeWrittenAs(std::string_view key) {
  if (key.empty() || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  unsigned value = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
  if (error != std::errc{} || end != key.data() + key.size() || value >= kNamedItemCount) {
    return std::nullopt;
  }
  return static_cast<ItemCode>(value);
}

}  // namespace

std::string NfkcForSearch(std::string_view utf8) {
  std::u32string decomposed;
  for (const char32_t cp : DecodeUtf8(utf8)) {
    Decompose(cp, decomposed);
  }
  std::u32string composed;
  composed.reserve(decomposed.size());
  for (const char32_t cp : decomposed) {
    const char32_t both = composed.empty() ? 0 : Compose(composed.back(), cp);
    if (both != 0) {
      composed.back() = both;
    } else {
      composed.push_back(cp);
    }
  }
  std::string out;
  out.reserve(utf8.size());
  for (const char32_t cp : composed) {
    AppendUtf8(cp, out);
  }
  return out;
}

std::string FoldForSearch(std::string_view nfkc) {
  std::string out;
  out.reserve(nfkc.size());
  for (char32_t cp : DecodeUtf8(nfkc)) {
    if (IsSeparator(cp)) {
      continue;
    }
    if (cp >= 0x3041 && cp <= 0x3096) {
      cp += 0x60;  // hiragana to the katakana of the same sound
    } else if (cp >= U'A' && cp <= U'Z') {
      cp += U'a' - U'A';
    }
    AppendUtf8(cp, out);
  }
  return out;
}

std::string SearchKey(std::string_view utf8) { return FoldForSearch(NfkcForSearch(utf8)); }

ItemRanking RankItems(std::string_view query) {
  const std::string key = SearchKey(query);
  const ItemKeys& keys = Keys();
  std::vector<ItemCode> whole;
  std::vector<ItemCode> starts;
  std::vector<ItemCode> contains;
  const std::optional<ItemCode> typedCode = CodeWrittenAs(key);
  if (typedCode) {
    whole.push_back(*typedCode);
  }
  for (std::size_t code = 0; code < kNamedItemCount; ++code) {
    if (typedCode && code == *typedCode) {
      continue;
    }
    // Keys are whole UTF-8 sequences, so a byte search cannot match half a
    // character. No key is empty, so an empty query names nothing whole.
    bool equal = false;
    bool start = false;
    bool inside = false;
    auto look = [&](const std::string& name) {
      equal = equal || name == key;
      start = start || name.starts_with(key);
      inside = inside || name.find(key) != std::string::npos;
    };
    look(keys.japanese.at(code));
    look(keys.english.at(code));
    look(keys.reading.at(code));
    for (const std::string& other : keys.other.at(code)) {
      look(other);
    }
    if (equal) {
      whole.push_back(static_cast<ItemCode>(code));
    } else if (start) {
      starts.push_back(static_cast<ItemCode>(code));
    } else if (inside) {
      contains.push_back(static_cast<ItemCode>(code));
    }
  }
  ItemRanking ranking{std::move(whole), 0};
  ranking.wholeNames = ranking.codes.size();
  ranking.codes.insert(ranking.codes.end(), starts.begin(), starts.end());
  ranking.codes.insert(ranking.codes.end(), contains.begin(), contains.end());
  return ranking;
}

std::vector<ItemCode> FindItems(std::string_view query) { return RankItems(query).codes; }

std::vector<ItemCode> ItemsNamedBy(std::string_view query) {
  ItemRanking ranking = RankItems(query);
  if (ranking.wholeNames > 0) {
    ranking.codes.resize(ranking.wholeNames);
  }
  return std::move(ranking.codes);
}

}  // namespace varnok
