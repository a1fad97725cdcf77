// SPDX-License-Identifier: GPL-3.0-or-later
// What the chooser tells of a save before it is opened.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

#include "items/Language.h"
#include "savefile/FileAccess.h"
#include "savefile/SaveFormat.h"

namespace varnok::ui {

// When the save at `pathForCore` was last written, its carried items with
// their counts and how many box slots hold an item, read by the editor's
// own load and never written; or why it cannot be opened, in the editor's
// words.
QString SaveSummary(const std::string& pathForCore, FileAccess& files, Language language = Language::Japanese);

// Where a tip of `tip`'s size goes for the list entry `entry` of the list
// `list` (screen coordinates), so that it covers neither that entry nor any
// below it, inside `room`: above the entry, else beside the list on the
// right or the left, else below the list; nothing where none fits.
std::optional<QPoint> SaveTipPosition(const QRect& room, const QRect& list, const QRect& entry, const QSize& tip);

// The carried items with their counts, one "1. ﾊﾝﾄﾞｶﾞﾝ ×15" each, or
// "（なし）".
QStringList CarriedItems(const Inventory& inventory, Language language = Language::Japanese);

}  // namespace varnok::ui
