// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz target's own account of what the rules and a faulty save give.
#include "FuzzOracles.h"

#include <algorithm>

#include "items/ItemTable.h"

namespace varnok::fuzz {

std::string EditorText(const SlotScript& script, const ItemSlot& slot, bool editorsShowSlots) {
  return editorsShowSlots && !script.changed ? std::string(NameOf(slot.code)) : script.Text();
}

ItemSlot Edited(const ItemSlot& slot, const std::string& text) {
  const ItemCode code = CodeForName(text);
  return code == slot.code ? slot : ItemSlot{code, DefaultCount(code)};
}

std::vector<std::pair<int, int>> ItemsOf(const CarriedList& carried) {
  std::vector<std::pair<int, int>> items;
  for (const ItemSlot& slot : carried) {
    if (slot.code != 0) {
      items.emplace_back(slot.code, slot.count);
    }
  }
  std::sort(items.begin(), items.end());
  return items;
}

RegionBytes AfterFailingWrites(const RegionBytes& original, const RegionBytes& composed, std::size_t after,
                               bool lands) {
  RegionBytes region = original;
  std::size_t left = after;
  for (const RegionPart& part : kWrittenParts) {
    const std::size_t put = left >= part.size || lands ? part.size : left;
    std::copy_n(composed.begin() + static_cast<std::ptrdiff_t>(part.offset), put,
                region.begin() + static_cast<std::ptrdiff_t>(part.offset));
    if (left < part.size) {
      break;
    }
    left -= part.size;
  }
  return region;
}

SaveError ErrorFor(Fault fault, std::size_t after, const RegionBytes& original, const RegionBytes& composed) {
  switch (fault) {
    case Fault::None:
      break;
    case Fault::WriteFails:
    case Fault::WriteLandsAndFails:
      return SaveError::WriteFailed;
    case Fault::WriteAndRestoreFail:
    case Fault::WriteLandsAndRestoreFails: {
      // Only what the file is seen to hold tells whether there is anything
      // to put back, and a restore that has nothing to write cannot fail.
      const bool lands = fault == Fault::WriteLandsAndRestoreFails;
      return AfterFailingWrites(original, composed, after, lands) == original ? SaveError::WriteFailed
                                                                              : SaveError::RestoreFailed;
    }
    case Fault::FlushFails:
      return SaveError::FlushFailed;
    case Fault::ReadBackDiffers:
      return SaveError::ReadBackDiffers;
  }
  return SaveError::None;
}

}  // namespace varnok::fuzz
