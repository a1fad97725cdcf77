// SPDX-License-Identifier: GPL-3.0-or-later
// What the chooser tells of a save before it is opened.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

#include "savefile/FileAccess.h"
#include "savefile/SaveFormat.h"

namespace varnok::ui {

// When the save at `pathForCore` was last written and its carried items
// with their counts, read by the editor's own load and never written; or
// why it cannot be opened, in the editor's words.
QString SaveSummary(const std::string& pathForCore, FileAccess& files);

// The carried items with their counts, one "1. ﾊﾝﾄﾞｶﾞﾝ ×15" each, or
// "（なし）".
QStringList CarriedItems(const Inventory& inventory);

}  // namespace varnok::ui
