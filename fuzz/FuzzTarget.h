// SPDX-License-Identifier: GPL-3.0-or-later
// The libFuzzer entry point, declared for the replay runner that calls it
// without libFuzzer.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
