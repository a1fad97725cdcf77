// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's loadouts are the windows' clipboard too: the format lives
// below both, in loadout/Loadout.h.
#pragma once

#include "loadout/Loadout.h"
