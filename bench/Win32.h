// SPDX-License-Identifier: GPL-3.0-or-later
// windows.h for the benchmarks' Windows build, without the min and max
// macros that would break std::min, std::max and Qt's headers.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
