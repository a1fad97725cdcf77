// SPDX-License-Identifier: GPL-3.0-or-later
// The languages the program speaks. Japanese is the one the windows are
// written in; English is the other. The item names already come in both,
// so the enum sits at the bottom of the core, where they are.
#pragma once

namespace varnok {

enum class Language { Japanese, English };

}  // namespace varnok
