// SPDX-License-Identifier: GPL-3.0-or-later
// One clock for the benchmark and the programs it starts: CLOCK_MONOTONIC is
// shared by all processes of the machine, so a child's "shown" moment can be
// set against the moment its parent started it.
#pragma once

#include <time.h>

#include <cstdint>

namespace varnok::bench {

inline std::int64_t MonotonicNs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace varnok::bench
