// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' language: the program's own translation, and Qt's own
// texts (the standard menu of a text or number field, and the key names
// that menus show beside their entries) in the same language.
#pragma once

#include <QString>

#include "items/Language.h"

class QApplication;

namespace varnok {
struct ProgramState;
}

namespace varnok::ui {

// Puts the windows in `language` and records it in `state`: Qt's own
// translation, and the program's own (none for Japanese, the language the
// windows are written in), both from the program's resources. The one way
// the language is set, at start and whenever it changes; calling it again
// replaces what the last call put in place. False, with everything left as
// it was, when a translation the program carries could not be loaded.
bool UseLanguage(QApplication& app, ProgramState& state, Language language);

// Puts Qt's own translation for `language` ("ja", "ja_JP") in place of the
// one put there before, from the copy the program carries, so that no file
// is looked for at run time. English, the language Qt's texts are written
// in, needs none and takes the earlier one away. False, with the earlier
// one kept, for a language the program carries no translation for.
bool InstallQtTranslation(QApplication& app, const QString& language);

}  // namespace varnok::ui
