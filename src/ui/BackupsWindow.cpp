// SPDX-License-Identifier: GPL-3.0-or-later
// Layout and texts of the backups window.
#include "ui/BackupsWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include <utility>

#include "ui/Form2Parts.h"

namespace varnok::ui {

namespace {

using enum ControlKind;

constexpr int kWidth = 7200;
constexpr int kHeight = 4920;

// Rows are found again by name through FindButton and FindLabel, so a renamed control must be
// renamed there too. Label2 starts empty because its text depends on the chosen backup.
constexpr ControlRow kLayout[] = {
    {"Label1",
     Label,
     {240, 120, 6720, 300},
     QT_TRANSLATE_NOOP("varnok::ui::BackupsWindow", "戻すバックアップを選んでください（新しい順）。")},
    {"Label2", Label, {240, 2520, 6720, 1560}, ""},
    {"Command1", Button, {3720, 4260, 1500, 450}, QT_TRANSLATE_NOOP("varnok::ui::BackupsWindow", "戻す")},
    {"Command2", Button, {5460, 4260, 1500, 450}, QT_TRANSLATE_NOOP("varnok::ui::BackupsWindow", "キャンセル")},
};

// Fits between the two labels: it ends at 480 + 1920 = 2400, and Label2 starts at 2520.
constexpr TwipRect kList{240, 480, 6720, 1920};

// How many slots are named before the rest are only counted.
constexpr std::size_t kNamedSlots = 6;

}  // namespace

// With eight differing slots the heading gives 8, six slots are named and the text ends in " ほか
// 2". With exactly six, nothing is added after the names.
QString DifferingText(const std::vector<std::size_t>& differing) {
  if (differing.empty()) {
    return BackupsWindow::tr("エディタの内容と同じです。");
  }
  QStringList names;
  for (std::size_t i = 0; i < differing.size() && i < kNamedSlots; ++i) {
    names.append(SlotName(differing[i]));
  }
  QString text = BackupsWindow::tr("エディタの内容と違うスロット（%1）: ").arg(differing.size()) +
                 names.join(BackupsWindow::tr("、"));
  if (differing.size() > kNamedSlots) {
    text += BackupsWindow::tr(" ほか %1").arg(differing.size() - kNamedSlots);
  }
  return text;
}

BackupsWindow::BackupsWindow(QWidget* parent, std::vector<BackupChoice> choices, const QString& folder)
    : Window(parent), m_choices(std::move(choices)) {
  setObjectName(QStringLiteral("BackupsWindow"));
  SetUpWindow(*this, BackupsWindow::tr("バックアップから戻す"), kWidth, kHeight, Border::FixedDialog);
  BuildControls(*this, kLayout, "varnok::ui::BackupsWindow");
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("List1"));
  m_list->setGeometry(ToPixels(kList));
  m_list->setToolTip(BackupsWindow::tr("保存先: ") + folder);
  for (const BackupChoice& choice : m_choices) {
    const QString differs =
        choice.inventory ? BackupsWindow::tr("違い %1").arg(choice.differing.size()) : BackupsWindow::tr("読めません");
    // Unreadable backups get a row too, so that a row number is also the index into m_choices,
    // which chosen() relies on.
    auto* item = new QListWidgetItem(choice.time + BackupsWindow::tr("　") + differs, m_list);
    item->setToolTip(choice.summary);
    if (!choice.inventory) {
      item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
  }
  QPushButton* restore = FindButton(*this, "Command1");
  QPushButton* cancel = FindButton(*this, "Command2");
  // Without this, the button would become the default whenever it gets the focus, taking that role
  // from cancel.
  restore->setAutoDefault(false);
  cancel->setDefault(true);
  connect(restore, &QPushButton::clicked, this, [this] {
    if (chosen()) {
      done(Restore);
    }
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Connected before the first row is picked below, so that picking it already fills in Label2.
  connect(m_list, &QListWidget::currentRowChanged, this, &BackupsWindow::ShowChosen);
  connect(m_list, &QListWidget::itemActivated, this, [this] {
    if (chosen()) {
      done(Restore);
    }
  });
  // The newest that can be read is where the player starts.
  for (std::size_t i = 0; i < m_choices.size(); ++i) {
    if (m_choices[i].inventory) {
      m_list->setCurrentRow(static_cast<int>(i));
      break;
    }
  }
  // Needed when no row was picked, because the list is empty or nothing in it can be read: no
  // signal has come then, and the restore button must still be disabled.
  ShowChosen();
  m_list->setFocus();
  if (m_choices.empty()) {
    FindLabel(*this, "Label2")
        ->setText(BackupsWindow::tr("このセーブデータのバックアップはありません。\n保存先: ") + folder);
  }
}

// The row is -1 when nothing is current, so it is checked before the cast and the lookup. A
// current row whose backup has no inventory also gives nullopt, which keeps both the button and
// item activation from closing with Restore.
std::optional<std::size_t> BackupsWindow::chosen() const {
  const int row = m_list->currentRow();
  if (row < 0 || static_cast<std::size_t>(row) >= m_choices.size() ||
      !m_choices[static_cast<std::size_t>(row)].inventory) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(row);
}

void BackupsWindow::ShowChosen() {
  const std::optional<std::size_t> row = chosen();
  FindButton(*this, "Command1")->setEnabled(row.has_value());
  if (!row) {
    return;
  }
  const BackupChoice& choice = m_choices[*row];
  FindLabel(*this, "Label2")->setText(choice.carried + QLatin1Char('\n') + DifferingText(choice.differing));
}

}  // namespace varnok::ui
