// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window's layout, load, apply, save and about.
#include "ui/Form2.h"

#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "items/ItemTable.h"
#include "ui/Messages.h"
#include "ui/Notices.h"
#include "ui/SlotEditor.h"

namespace varnok::ui {

namespace {

using enum ControlKind;

constexpr int kClientWidth = 10740;
constexpr int kClientHeight = 7710;

constexpr ControlRow kForm2[] = {
    {"Label4(0)", Label, {120, 240, 1695, 255}, "持参アイテム一覧", 9.75},
    {"Command1", Button, {3720, 120, 2295, 375}, "所持アイテム変更"},
    {"Command2", Button, {6120, 120, 2295, 375}, "ｱｲﾃﾑﾎﾞｯｸｽ内変更"},
    {"Command4", Button, {8520, 120, 975, 375}, "ﾃﾞｰﾀ保存", 8.25},
    {"Command3", Button, {9600, 120, 975, 375}, "戻る"},
    {"Label4(9)", Label, {120, 1560, 3135, 255}, "アイテムボックス内アイテム一覧", 9.75},
};

// The slot grid: four columns; carried rows at 600 and 1080; the box grid
// continues the columns in rows 360 apart from 1560, its first two cells
// taken by the box heading.
constexpr int kColumns[] = {360, 3000, 5640, 8280};
constexpr int kEditorWidth = 2295;
constexpr int kEditorHeight = 300;
constexpr int kNumberOffset = 240;
constexpr int kNumberSize = 255;
constexpr double kNumberPointSize = 11.25;
constexpr int kCarriedTops[] = {600, 1080};
constexpr int kBoxTop = 1560;
constexpr int kBoxRowStep = 360;
constexpr std::size_t kBoxFirstCell = 2;

TwipRect CarriedCell(std::size_t i) { return {kColumns[i % 4], kCarriedTops[i / 4], kEditorWidth, kEditorHeight}; }

TwipRect BoxCell(std::size_t i) {
  const std::size_t cell = i + kBoxFirstCell;
  return {kColumns[cell % 4], kBoxTop + kBoxRowStep * static_cast<int>(cell / 4), kEditorWidth, kEditorHeight};
}

QString SlotToolTip(const ItemSlot& slot) {
  return QStringLiteral("コード %1 ／ 個数 %2").arg(slot.code).arg(slot.count);
}

}  // namespace

Form2::Form2(QWidget* parent, ProgramState& state, FileAccess& files, ModalHost& host)
    : Window(parent), m_state(state), m_files(files), m_host(host) {
  setObjectName(QStringLiteral("Form2"));
  SetUpWindow(*this, QStringLiteral("Varnok Ver1.00"), kClientWidth, kClientHeight, Border::FixedDialog);

  // The table sizes are the client area: the menu bar comes on top of it.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  m_menuBar = new QMenuBar(this);
  QAction* about = m_menuBar->addAction(QStringLiteral("Orlund"));
  about->setObjectName(QStringLiteral("Orlund"));
  // The menu's text stays as it is; F1 reaches it from the keyboard.
  about->setShortcut(QKeySequence::HelpContents);
  connect(about, &QAction::triggered, this, &Form2::OnAbout);
  layout->setMenuBar(m_menuBar);
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
  layout->addWidget(client);
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

  BuildControls(*client, kForm2);
  BuildEditors(*client);

  connect(FindButton(*client, "Command1"), &QPushButton::clicked, this, &Form2::OnApplyCarried);
  connect(FindButton(*client, "Command2"), &QPushButton::clicked, this, &Form2::OnApplyBox);
  connect(FindButton(*client, "Command4"), &QPushButton::clicked, this, &Form2::OnSave);
  connect(FindButton(*client, "Command3"), &QPushButton::clicked, this, &QDialog::accept);
}

void Form2::BuildEditors(QWidget& client) {
  QStringList names;
  names.reserve(static_cast<qsizetype>(kNamedItemCount));
  for (const std::string_view name : ItemTable) {
    names.append(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
  // One model for all 73 editors: the list index is the item code.
  m_names.setStringList(names);

  auto makeEditor = [&](const QString& name, const TwipRect& cell, const QString& number, Qt::Alignment alignment,
                        const QString& accessibleName, bool& changed) {
    auto* label = new QLabel(number, &client);
    label->setObjectName(QStringLiteral("Number ") + name);
    label->setFont(WindowFont(kNumberPointSize));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setGeometry(ToPixels({cell.left - kNumberOffset, cell.top, kNumberSize, kNumberSize}));

    auto* editor = new SlotEditor(&client);
    editor->setObjectName(name);
    editor->setModel(&m_names);
    editor->setEditable(false);
    editor->setMaxVisibleItems(20);
    // The size adjust policy stays at its default: with a fixed geometry
    // nothing asks for a size hint, so no name is measured, while setting
    // any policy would build each editor's popup list at once.
    editor->setGeometry(ToPixels(cell));
    // Windows reads the editor's own name; Linux reads its label's, through
    // the buddy relation, and takes the shown text as the editor's name.
    editor->setAccessibleName(accessibleName);
    label->setAccessibleName(accessibleName);
    label->setBuddy(editor);
    // Programmatic changes are made under a signal blocker, so any index
    // change that arrives here comes from the user.
    connect(editor, &QComboBox::currentIndexChanged, this, [&changed] { changed = true; });
    return editor;
  };

  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    m_carried[i] = makeEditor(QStringLiteral("Combo2(%1)").arg(i), CarriedCell(i), QStringLiteral("%1:").arg(i + 1),
                              Qt::AlignRight, QStringLiteral("所持アイテム %1").arg(i + 1), m_carriedChanged[i]);
  }
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    m_box[i] = makeEditor(QStringLiteral("Combo3(%1)").arg(i), BoxCell(i), QString::number(i + 1), Qt::AlignHCenter,
                          QStringLiteral("アイテムボックス %1").arg(i + 1), m_boxChanged[i]);
  }
}

SaveResult Form2::Load() {
  SaveResult result = LoadSave(m_state.savePath, m_state, m_files);
  if (result.ok()) {
    ShowCarried();
    ShowBox();
  }
  return result;
}

void Form2::ShowSlot(QComboBox& editor, const ItemSlot& slot) {
  const QSignalBlocker blocker(editor);
  // A code without a name shows the empty text.
  editor.setCurrentIndex(slot.code < kNamedItemCount ? slot.code : -1);
  editor.setToolTip(SlotToolTip(slot));
}

void Form2::ShowCarried() {
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    ShowSlot(*m_carried[i], m_state.carriedList[i]);
    m_carriedChanged[i] = false;
  }
}

void Form2::ShowBox() {
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    ShowSlot(*m_box[i], m_state.itemBox[i]);
    m_boxChanged[i] = false;
  }
}

void Form2::OnApplyCarried() {
  CarriedEdits edits;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    edits[i] = {m_carried[i]->currentText().toStdString(), m_carriedChanged[i]};
  }
  const CarriedApplyResult result = ApplyCarried(m_state.carriedList, edits);
  if (result.refused) {
    Form6 warning(this);
    m_host.ShowModal(warning);
    return;
  }
  // The returned texts are the names of the new codes; setting the editors
  // from the codes shows the same texts and keeps shared names on their code.
  ShowCarried();
}

void Form2::OnApplyBox() {
  BoxEdits edits;
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    edits[i] = {m_box[i]->currentText().toStdString(), m_boxChanged[i]};
  }
  ApplyBox(m_state.itemBox, edits);
  // The editors keep their texts; each slot now holds what its text names,
  // so the editors count as set from their codes again.
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    m_boxChanged[i] = false;
    m_box[i]->setToolTip(SlotToolTip(m_state.itemBox[i]));
  }
}

void Form2::OnSave() {
  const SaveResult result = WriteSave(m_state.savePath, m_state, m_files);
  if (result.ok()) {
    Form4 saved(this);
    m_host.ShowModal(saved);
    return;
  }
  Form8 failed(this, SaveFailureMessage(result), FailureDetail(result));
  m_host.ShowModal(failed);
}

void Form2::OnAbout() {
  Form5 about(this);
  m_host.ShowModal(about);
}

}  // namespace varnok::ui
