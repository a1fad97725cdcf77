// SPDX-License-Identifier: GPL-3.0-or-later
// What the parts of the load-apply-save fuzz target share: the check that
// stops a run at the first broken promise, and what a front end keeps of
// an opened save.
#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>

#include "savefile/SaveFile.h"
#include "savefile/SaveFormat.h"

namespace varnok::fuzz {

using Bytes = std::vector<std::byte>;

// What a front end keeps of an opened save: the inventory it edits and
// what it knows of the file.
struct OpenedSave {
  Inventory inventory{};
  std::optional<LoadedFile> loaded;
};

// The box slots that an apply may have changed since the last save that
// worked: only those may differ from the file.
using BoxTouched = std::array<bool, kBoxSlotCount>;

// Says which promise broke, then aborts so that libFuzzer keeps the input.
inline void Require(bool holds, const char* what) {
  if (!holds) {
    std::cerr << "load-apply-save: " << what << std::endl;
    std::abort();
  }
}

}  // namespace varnok::fuzz
