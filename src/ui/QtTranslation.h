// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in the windows' language: the standard menu of a text or
// number field, and the key names that menus show beside their entries.
#pragma once

#include <QString>

class QApplication;

namespace varnok::ui {

// Puts Qt's own translation for `language` ("ja", "ja_JP") in place of the
// one put there before, from the copy the program carries, so that no file
// is looked for at run time. English, the language Qt's texts are written
// in, needs none and takes the earlier one away. False, with the earlier
// one kept, for a language the program carries no translation for.
bool InstallQtTranslation(QApplication& app, const QString& language);

}  // namespace varnok::ui
