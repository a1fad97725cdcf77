// SPDX-License-Identifier: GPL-3.0-or-later
// The window that lists the backups of the open save, newest first, with
// their time, their carried items and what differs from the editor, and
// lets the player choose one to put into the editor.
#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

#include "savefile/SaveFormat.h"
#include "ui/Toolkit.h"

class QListWidget;

namespace varnok::ui {

// One backup as the window lists it.
struct BackupChoice {
  QString time;     // "2026-12-15 01:02:03"
  QString summary;  // as the chooser's tooltip: its time, its carried items with counts, or why it cannot be read
  QString carried;  // its carried items with counts, on one line
  // Its inventory and the slots where it differs from the editor's; none
  // when it cannot be read, and it cannot be chosen.
  std::optional<Inventory> inventory;
  std::vector<std::size_t> differing;
};

class BackupsWindow final : public Window {
  Q_OBJECT
 public:
  // What result() holds once it is closed.
  enum Answer : int { Cancel = QDialog::Rejected, Restore = 1 };

  BackupsWindow(QWidget* parent, std::vector<BackupChoice> choices, const QString& folder);

  // The backup chosen when the window closed with Restore.
  [[nodiscard]] std::optional<std::size_t> chosen() const;
  [[nodiscard]] QListWidget* list() const { return m_list; }

 private:
  void ShowChosen();

  std::vector<BackupChoice> m_choices;
  QListWidget* m_list = nullptr;
};

// The slots that differ, as "所持 3、ボックス 12" names them.
QString DifferingText(const std::vector<std::size_t>& differing);

}  // namespace varnok::ui
