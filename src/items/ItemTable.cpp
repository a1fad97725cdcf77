// SPDX-License-Identifier: GPL-3.0-or-later
// Lookups over the constant item table.
#include "items/ItemTable.h"

#include <algorithm>

namespace varnok {

namespace {
// N is deduced from the array, so one linear scan serves code sets of different lengths.
template <std::size_t N>
bool Contains(const ItemCode (&codes)[N], ItemCode code) {
  return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}
}  // namespace

// The bound check comes before the index, so codes 100 to 255 from a save file give an empty view
// instead of reading past the table.
std::string_view NameOf(unsigned code) { return code < ItemTable.size() ? ItemTable[code] : std::string_view{}; }

std::string_view EnglishNameOf(unsigned code) {
  return code < ItemEnglishNames.size() ? ItemEnglishNames[code] : std::string_view{};
}

std::string_view NameOf(unsigned code, Language language) {
  return language == Language::English ? EnglishNameOf(code) : NameOf(code);
}

ItemCode CodeForName(std::string_view text) {
  // Shared names ("ﾌｨﾙﾑ", "写真") resolve to their highest code, so search
  // from the end and stop at the first hit.
  for (std::size_t code = ItemTable.size(); code-- > 0;) {
    // Exact byte comparison: "ﾌｨﾙﾑ" gives 80, not 68, while a full-width spelling matches nothing.
    if (ItemTable[code] == text) {
      return static_cast<ItemCode>(code);
    }
  }
  // 0 is also what "未所持" returns, so the result alone cannot tell a miss from the empty slot.
  return 0;
}

bool IsTwoSlotWeapon(ItemCode code) { return Contains(detail::kTwoSlotWeaponCodes, code); }

bool IsStackable(ItemCode code) { return Contains(detail::kStackableCodes, code); }

bool IsNameShared(unsigned code) { return IsNameShared(code, Language::Japanese); }

bool IsNameShared(unsigned code, Language language) {
  // Asked for every slot each time the slots are shown: counted once.
  static const auto shared = [](const std::array<std::string_view, kNamedItemCount>& table) {
    std::array<bool, kNamedItemCount> result{};
    for (std::size_t i = 0; i < kNamedItemCount; ++i) {
      // The count includes the entry itself, so a unique name gives 1 and only a repeated one
      // exceeds it.
      result.at(i) = std::count(table.begin(), table.end(), table.at(i)) > 1;
    }
    return result;
  };
  static const std::array<bool, kNamedItemCount> japanese = shared(ItemTable);
  static const std::array<bool, kNamedItemCount> english = shared(ItemEnglishNames);
  // The range test must stay first, since at() throws for codes from 100 up.
  return code < kNamedItemCount && (language == Language::English ? english : japanese).at(code);
}

std::string DistinctName(unsigned code) { return DistinctName(code, Language::Japanese); }

std::string DistinctName(unsigned code, Language language) {
  const std::string_view name = NameOf(code, language);
  if (name.empty()) {
    return (language == Language::English ? "code " : "コード ") + std::to_string(code);
  }
  std::string shown(name);
  // Sharing is judged in the language shown, so 68 becomes "film 68" from the English table.
  if (IsNameShared(code, language)) {
    shown += ' ' + std::to_string(code);
  }
  return shown;
}

// The two sets are disjoint, so their order does not matter; codes in neither, such as 0 or 31,
// get 1.
std::uint8_t DefaultCount(ItemCode code) {
  if (Contains(detail::kCount100Codes, code)) {
    return 100;
  }
  if (Contains(detail::kCount15Codes, code)) {
    return 15;
  }
  return 1;
}

}  // namespace varnok
