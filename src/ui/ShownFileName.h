// SPDX-License-Identifier: GPL-3.0-or-later
// A save's file name as the windows show it, from the bytes it is opened by,
// so that the chooser's list and the editor's caption name a file alike.
#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace varnok::ui {

// UTF-8 where the bytes are UTF-8; otherwise Shift-JIS, the names of copies
// made on an old Japanese Windows, where this Qt reads it; otherwise UTF-8
// with the unreadable bytes as U+FFFD.
QString ShownFileName(const QByteArray& nameOnDisk);

// The shown name of the file at `pathForCore`, a path as the core is given
// it (PathForCore, ChosenSavePath).
QString ShownFileNameOf(std::string_view pathForCore);

}  // namespace varnok::ui
