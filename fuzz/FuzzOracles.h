// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz target expects of the code under test, worked out on its
// own from the plan: the texts the editors show, an edited slot, and what
// a save that meets a fault must answer.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "FuzzInput.h"
#include "savefile/SaveFile.h"
#include "savefile/SaveFormat.h"

namespace varnok::fuzz {

// The text an editor shows: the drawn one, or, when the round models the
// windows, its slot's name as long as the user has not changed it.
std::string EditorText(const SlotScript& script, const ItemSlot& slot, bool editorsShowSlots);

// What a changed editor makes of its slot, the rule ApplyCarried and
// ApplyBox apply before anything else. Written out here rather than asked
// of the core, so that the fuzz target checks the core against it.
ItemSlot Edited(const ItemSlot& slot, const std::string& text);

// The carried items as sorted (code, count) pairs: what grouping and gap
// closing must keep.
std::vector<std::pair<int, int>> ItemsOf(const CarriedList& carried);

// The region as the save's writes leave it when they fail past `after`
// bytes: the parts go out in order, and the one that goes past puts out
// its first bytes only, or all of them where the failing write lands.
RegionBytes AfterFailingWrites(const RegionBytes& original, const RegionBytes& composed, std::size_t after, bool lands);

// What a save that meets `fault` must answer, the file holding `original`
// and the save writing `composed`.
SaveError ErrorFor(Fault fault, std::size_t after, const RegionBytes& original, const RegionBytes& composed);

}  // namespace varnok::fuzz
