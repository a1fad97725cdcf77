// SPDX-License-Identifier: GPL-3.0-or-later
// The save file the fuzz target works on, held in memory: how a plan
// becomes its bytes, and how a plan's fault becomes the memory file's.
#pragma once

#include <cstddef>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "MemoryFileAccess.h"

namespace varnok::fuzz {

// A file of the plan's size: a fixed pattern, with the plan's region at its
// offset as far as the file reaches.
Bytes MakeImage(const Plan& plan);

// The faults the memory file meets for `fault`, failing past `after` bytes.
MemoryFaults FaultsFor(Fault fault, std::size_t after);

}  // namespace varnok::fuzz
