// SPDX-License-Identifier: GPL-3.0-or-later
// One round of the fuzz target made the way the editor window makes it:
// through an editing session, with undo and redo.
#pragma once

#include "FuzzCheck.h"
#include "FuzzInput.h"

namespace varnok::fuzz {

// The round's edits as picks, both applies, count changes, list-wide
// actions and moves in a session on `state`, which must hold a loaded file; then
// every step undone and redone, and the round's own undos. The session must
// agree with the rules, keep its cues true to the file, and walk its
// history back and forth exactly. Marks each box slot it leaves changed in
// `boxTouched`.
void SessionRound(const Round& round, OpenedSave& state, BoxTouched& boxTouched);

}  // namespace varnok::fuzz
