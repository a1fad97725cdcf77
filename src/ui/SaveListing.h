// SPDX-License-Identifier: GPL-3.0-or-later
// Which saves a folder lists, Shift-JIS names included, and the bytes the
// core is given to open one.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace varnok::ui {

// A listed save: its name as shown, and its bytes on disk where the shown
// name would not encode back to them (empty otherwise).
struct SaveEntry {
  QString shown;
  QByteArray nameOnDisk;
};

// The saves in `directory`, by shown name without regard to case.
std::vector<SaveEntry> ListedSaves(const QString& directory);

// The bytes the core is given to open `path`, a path as Qt shows it.
std::string PathForCore(const QString& path);

// Whether `pathForCore` still leads to a file, as a chosen save must to be
// opened: false once it is deleted, renamed, or a link to nothing.
bool SaveIsThere(const std::string& pathForCore);

}  // namespace varnok::ui
