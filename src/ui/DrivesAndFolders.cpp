// SPDX-License-Identifier: GPL-3.0-or-later
// The chooser's drives, as the system mounts them, and its folder chain.
#include "ui/DrivesAndFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace varnok::ui {

namespace {

#ifndef Q_OS_WIN
// Windows lists its drives instead (UserVolumes).
bool IsPseudoFileSystem(const QStorageInfo& volume) {
  static const QStringList kPseudo = {
      QStringLiteral("proc"),        QStringLiteral("sysfs"),     QStringLiteral("devtmpfs"),
      QStringLiteral("devpts"),      QStringLiteral("cgroup"),    QStringLiteral("cgroup2"),
      QStringLiteral("securityfs"),  QStringLiteral("pstore"),    QStringLiteral("debugfs"),
      QStringLiteral("tracefs"),     QStringLiteral("configfs"),  QStringLiteral("fusectl"),
      QStringLiteral("mqueue"),      QStringLiteral("hugetlbfs"), QStringLiteral("bpf"),
      QStringLiteral("binfmt_misc"), QStringLiteral("autofs"),    QStringLiteral("rpc_pipefs"),
      QStringLiteral("nsfs"),        QStringLiteral("efivarfs"),  QStringLiteral("squashfs"),
      QStringLiteral("overlay"),     QStringLiteral("tmpfs"),     QStringLiteral("ramfs")};
  const QString type = QString::fromUtf8(volume.fileSystemType());
  const QString root = volume.rootPath();
  if (root == QStringLiteral("/")) {
    return false;  // the root is always a drive, whatever a container mounts there
  }
  // These trees are hidden by place, whatever type is mounted there. The slash added to the prefix
  // keeps /development from matching /dev, and a mount such as /run/media/user/STICK passes on to
  // the type check although it lies under /run.
  for (const char* hidden : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot/efi"}) {
    const QString prefix = QString::fromLatin1(hidden);
    if ((root == prefix || root.startsWith(prefix + QLatin1Char('/'))) &&
        !root.startsWith(QStringLiteral("/run/media/"))) {
      return true;
    }
  }
  return kPseudo.contains(type);
}
#endif

}  // namespace

QStringList UserVolumes() {
  QStringList volumes;
#ifdef Q_OS_WIN
  for (const QFileInfo& drive : QDir::drives()) {
    volumes.append(QDir::toNativeSeparators(drive.absolutePath()));
  }
#else
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady() && !IsPseudoFileSystem(volume)) {
      volumes.append(volume.rootPath());
    }
  }
  // Keeps the list from being empty here, so that row 0, which DrivesFor falls back on, exists.
  if (volumes.isEmpty()) {
    volumes.append(QDir::rootPath());
  }
  // One root can be mounted over more than once and is then reported for each mount; one row is
  // kept.
  volumes.sort();
  volumes.removeDuplicates();
#endif
  return volumes;
}

DriveEntries DrivesFor(const QString& folder) {
  DriveEntries drives{UserVolumes()};
  // The current drive is the volume that holds the folder, even one of the
  // kinds the list leaves out (a tmpfs, a container's overlay).
  const QString root = QDir::toNativeSeparators(QStorageInfo(folder).rootPath());
  // Both sides must use native separators, as UserVolumes does on Windows, or "C:/" would not
  // match "C:\" and the drive would be listed twice.
  if (!root.isEmpty() && !drives.volumes.contains(root)) {
    drives.volumes.append(root);
    drives.volumes.sort();
  }
  // Looked up only after the sort, since adding a volume can shift the rows.
  const auto index = drives.volumes.indexOf(root);
  drives.current = index >= 0 ? static_cast<int>(index) : 0;
  return drives;
}

FolderEntries FoldersFor(const QString& path) {
  FolderEntries folders;
  QStringList chain;
  // Walks upward and prepends, so /home/saves gives "/", "/home", "/home/saves". If a parent
  // cannot be entered, the chain starts below the root.
  for (QDir up(path);;) {
    chain.prepend(up.absolutePath());
    if (up.isRoot() || !up.cdUp()) {
      break;
    }
  }
  qsizetype depth = 0;
  for (const QString& step : chain) {
    // A root has an empty file name, so its whole path is shown.
    const QString name = QDir(step).isRoot() ? QDir::toNativeSeparators(step) : QFileInfo(step).fileName();
    folders.entries.push_back({QString(depth * 2, QLatin1Char(' ')) + name, step});
    ++depth;
  }
  // The chain holds at least the path itself, so this is never negative; three steps give row 2.
  folders.current = static_cast<int>(chain.size()) - 1;
  const QDir dir(path);
  // The depth is now the chain's length and stays there, so the subfolders share one indent, a
  // level below the path's own row: six spaces under /home/saves. Hidden folders are not asked for
  // and do not appear.
  for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    folders.entries.push_back({QString(depth * 2, QLatin1Char(' ')) + sub, dir.filePath(sub)});
  }
  return folders;
}

}  // namespace varnok::ui
