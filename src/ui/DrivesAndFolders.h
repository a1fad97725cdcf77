// SPDX-License-Identifier: GPL-3.0-or-later
// What the chooser's drive and folder lists hold: the volumes a user would
// recognise as drives, and the folders from the root down to one and in it.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace varnok::ui {

// The mounted volumes a user would recognise as drives: the platform's
// drives on Windows; elsewhere real file systems, without /proc, /sys and
// their kind.
QStringList UserVolumes();

// What the drive list holds and the entry it starts on.
struct DriveEntries {
  QStringList volumes;
  int current = 0;
};

// UserVolumes, starting on the volume that holds `folder`; that volume is
// added when the list leaves it out. When the system names no volume for
// `folder` (a chroot without its own mount), the list starts on its first
// entry.
DriveEntries DrivesFor(const QString& folder);

// One line of the folder list: the name, indented by its depth, and the
// folder it opens.
struct FolderEntry {
  QString shown;
  QString path;
};

// What the folder list holds for `path`, an absolute folder: the chain from
// the root down to it, then the folders inside it by name; and the row of
// `path` itself, where the list starts.
struct FolderEntries {
  std::vector<FolderEntry> entries;
  int current = 0;
};
FolderEntries FoldersFor(const QString& path);

}  // namespace varnok::ui
