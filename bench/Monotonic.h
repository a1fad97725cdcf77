// SPDX-License-Identifier: GPL-3.0-or-later
// One clock for the benchmark and the programs it starts: CLOCK_MONOTONIC,
// and on Windows the performance counter, are shared by all processes of
// the machine, so a child's "shown" moment can be set against the moment
// its parent started it.
#pragma once

#ifdef _WIN32
#include "Win32.h"
#else
#include <ctime>
#endif

#include <cstdint>

namespace varnok::bench {

inline std::int64_t MonotonicNs() {
#ifdef _WIN32
  LARGE_INTEGER frequency{};
  LARGE_INTEGER now{};
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&now);
  // Split so that the product cannot overflow for any uptime.
  const std::int64_t seconds = now.QuadPart / frequency.QuadPart;
  const std::int64_t rest = now.QuadPart % frequency.QuadPart;
  return seconds * 1'000'000'000 + rest * 1'000'000'000 / frequency.QuadPart;
#else
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
#endif
}

}  // namespace varnok::bench
