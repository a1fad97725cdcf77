// SPDX-License-Identifier: GPL-3.0-or-later
// The menu that switches the windows' language while the program runs.
#pragma once

class QMenu;
class QMenuBar;

namespace varnok {
struct ProgramState;
}

namespace varnok::ui {

// Adds "言語" ("Language") to `bar`, with 日本語 and English, each named in
// its own language, the current one checked. Choosing one puts it in place
// through UseLanguage, as the start does: every window then retranslates
// itself on the LanguageChange event, keeping whatever is being edited, and
// nothing is written to disk.
QMenu* AddLanguageMenu(QMenuBar& bar, ProgramState& state);

// The menu's title and its check mark in the language now in place.
void RetranslateLanguageMenu(QMenu& menu, const ProgramState& state);

}  // namespace varnok::ui
