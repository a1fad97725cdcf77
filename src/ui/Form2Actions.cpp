// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window's keys and menus: the shortcut table, a slot's context
// menu, a list heading's menu, and the count actions they reach.
#include "ui/Form2.h"

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QUndoStack>

#include <tuple>

#include "savefile/SaveMessages.h"
#include "ui/CountWindow.h"
#include "ui/Form2Parts.h"
#include "ui/SlotLabel.h"

namespace varnok::ui {

namespace {

// Ctrl+Enter applies the list of the focused slot (Ctrl+Return too);
// Ctrl+S saves. The buttons' tooltips name them.
constexpr QKeyCombination kApplyKeys = Qt::CTRL | Qt::Key_Enter;
constexpr QKeyCombination kSaveKeys = Qt::CTRL | Qt::Key_S;

}  // namespace

void Form2::BuildActions() {
  m_undo = new QUndoStack(this);
  MakeUndoActions();

  // The main Enter key is Return to Qt; the keypad's key is named as
  // keyboards print both, so the buttons' tooltips name the keys by it.
  const QKeySequence applyKeys(kApplyKeys);
  auto* apply = new QAction(this);
  apply->setObjectName(QStringLiteral("ApplyFocused"));
  apply->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), applyKeys});
  connect(apply, &QAction::triggered, this, &Form2::OnApplyFocused);

  const QKeySequence saveKeys(kSaveKeys);
  auto* save = new QAction(this);
  save->setObjectName(QStringLiteral("Save"));
  save->setShortcut(saveKeys);
  connect(save, &QAction::triggered, this, &Form2::OnSave);
  DescribeButtons();

  auto* menuKey = new QAction(this);
  menuKey->setObjectName(QStringLiteral("ContextMenuKey"));
  menuKey->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
  connect(menuKey, &QAction::triggered, this, &Form2::OnContextMenuKey);

  auto* changeCount = new QAction(this);
  changeCount->setObjectName(QStringLiteral("ChangeCountKey"));
  changeCount->setShortcut(QKeySequence(Qt::Key_F2));
  connect(changeCount, &QAction::triggered, this, [this] {
    if (const std::optional<std::size_t> slot = SlotOf(focusWidget())) {
      ChangeCount(*slot);
    }
  });
  addAction(changeCount);

  struct Nudge {
    const char* name = nullptr;
    QKeyCombination keys;
    int delta = 0;
  };
  const auto nudges = std::to_array<Nudge>({
      {"CountUp", Qt::CTRL | Qt::Key_Up, 1},
      {"CountDown", Qt::CTRL | Qt::Key_Down, -1},
      {"CountUp10", Qt::CTRL | Qt::SHIFT | Qt::Key_Up, 10},
      {"CountDown10", Qt::CTRL | Qt::SHIFT | Qt::Key_Down, -10},
  });
  for (const Nudge& nudge : nudges) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromUtf8(nudge.name));
    action->setShortcut(QKeySequence(nudge.keys));
    connect(action, &QAction::triggered, this, [this, delta = nudge.delta] {
      if (const std::optional<std::size_t> slot = SlotOf(focusWidget())) {
        NudgeCount(*slot, delta);
      }
    });
    addAction(action);
  }

  // ↑ and ↓ change the item, as in every combo box; Ctrl with ← → Home End
  // moves through the grid in slot order.
  struct Move {
    const char* name = nullptr;
    QKeyCombination keys;
    int step = 0;  // 0 and kSlotCount stand for the first and last slot
  };
  const auto moves = std::to_array<Move>({
      {"NextSlot", Qt::CTRL | Qt::Key_Right, 1},
      {"PreviousSlot", Qt::CTRL | Qt::Key_Left, -1},
      {"FirstSlot", Qt::CTRL | Qt::Key_Home, 0},
      {"LastSlot", Qt::CTRL | Qt::Key_End, static_cast<int>(kSlotCount)},
  });
  for (const Move& move : moves) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromUtf8(move.name));
    action->setShortcut(QKeySequence(move.keys));
    connect(action, &QAction::triggered, this, [this, step = move.step] { MoveFocus(step); });
    addAction(action);
  }
  // Up and down the grid's columns, as the slots stand on the screen.
  for (const auto& [name, keys, rows] : {std::tuple{"SlotAbove", Qt::CTRL | Qt::Key_PageUp, -1},
                                         std::tuple{"SlotBelow", Qt::CTRL | Qt::Key_PageDown, 1}}) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromUtf8(name));
    action->setShortcut(QKeySequence(keys));
    connect(action, &QAction::triggered, this, [this, step = rows] { MoveFocusRow(step); });
    addAction(action);
  }

  addActions({apply, save, menuKey});
  BuildMoveActions();
}

void Form2::MakeUndoActions() {
  // The undo stack's actions take their prefix once, when they are made.
  delete m_undoAction;
  delete m_redoAction;
  m_undoAction = m_undo->createUndoAction(this, Form2::tr("元に戻す"));
  m_undoAction->setObjectName(QStringLiteral("Undo"));
  m_undoAction->setShortcuts(QKeySequence::Undo);
  m_redoAction = m_undo->createRedoAction(this, Form2::tr("やり直す"));
  m_redoAction->setObjectName(QStringLiteral("Redo"));
  m_redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  addActions({m_undoAction, m_redoAction});
}

void Form2::DescribeButtons() {
  const auto keys = [](const QKeySequence& sequence) { return sequence.toString(QKeySequence::NativeText); };
  const QString apply = keys(QKeySequence(kApplyKeys));
  const QKeySequence saveKeys(kSaveKeys);
  // QDialog closes on the Cancel key, through done() and its question.
  const QString back = keys(QKeySequence(QKeySequence::Cancel));
  const std::tuple<const char*, QString> tips[] = {
      {"Command1", Form2::tr("選んだ名前を所持アイテムに反映（所持のスロットで %1）").arg(apply)},
      {"Command2", Form2::tr("選んだ名前をアイテムボックスに反映（ボックスのスロットで %1）").arg(apply)},
      {"Command4", Form2::tr("ファイルに保存（%1）").arg(keys(saveKeys))},
      {"Command3", Form2::tr("ファイル選択に戻る（%1）").arg(back)},
  };
  for (const auto& [name, tip] : tips) {
    FindButton(*this, name)->setToolTip(tip);
  }
}

void Form2::MoveFocus(int step) {
  std::size_t target = 0;
  // The two end markers are handled before focus is read, so Home and End work even when no slot
  // has focus. The relative steps in the table are 1 and -1, so they cannot be mistaken for a
  // marker.
  if (step == static_cast<int>(kSlotCount)) {
    target = kSlotCount - 1;
  } else if (step != 0) {
    const std::optional<std::size_t> slot = SlotOf(focusWidget());
    if (!slot) {
      return;
    }
    // Signed arithmetic keeps the lower bound testable: slot 0 with step -1 gives -1 and is
    // rejected, where an unsigned index would wrap to a huge number. Focus stops at both ends and
    // does not go round.
    const auto next = static_cast<std::ptrdiff_t>(*slot) + step;
    if (next < 0 || next >= static_cast<std::ptrdiff_t>(kSlotCount)) {
      return;
    }
    target = static_cast<std::size_t>(next);
  }
  EditorAt(target)->setFocus(Qt::TabFocusReason);
}

void Form2::MoveFocusRow(int rows) {
  const std::optional<std::size_t> slot = SlotOf(focusWidget());
  if (!slot) {
    return;
  }
  // The nearest slot in the same column, above or below: the carried rows
  // and the box grid share the columns, and the box heading takes two cells.
  const QRect from = EditorAt(*slot)->geometry();
  SlotEditor* target = nullptr;
  int nearest = 0;
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    const QRect place = EditorAt(i)->geometry();
    // Multiplying by rows makes the wanted direction positive. From top 100 with rows -1, a slot
    // at top 60 gives 40 and one at 20 gives 80, so the one at 60 wins; a slot at 140 gives -40
    // and is skipped. The starting slot gives 0 and is skipped too. Only the sign of rows matters:
    // 2 would not move two rows.
    const int distance = (place.top() - from.top()) * rows;
    if (place.left() == from.left() && distance > 0 && (target == nullptr || distance < nearest)) {
      target = EditorAt(i);
      nearest = distance;
    }
  }
  if (target != nullptr) {
    target->setFocus(Qt::TabFocusReason);
  }
}

QString Form2::CountBlockedReason(std::size_t slot) const {
  if (m_session->CanChangeCount(slot)) {
    return {};
  }
  // The count belongs to the item stored in the slot.
  return m_session->IsPending(slot) ? Form2::tr("名前を反映してから個数を変更できます")
                                    : Form2::tr("空きのスロットに個数はありません");
}

void Form2::OnContextMenuKey() {
  if (auto* editor = qobject_cast<QComboBox*>(focusWidget()); editor != nullptr && SlotOf(editor)) {
    OpenContextMenu(editor);
  }
}

void Form2::OpenContextMenu(QComboBox* editor) {
  // The point is the editor's lower left corner, so a menu opened by key appears below the slot
  // and leaves it visible.
  OpenContextMenu(editor, editor->mapToGlobal(QPoint(0, editor->height())));
}

void Form2::OpenContextMenu(QComboBox* editor, const QPoint& at) {
  const std::optional<std::size_t> found = SlotOf(editor);
  if (!found || !m_session) {
    return;
  }
  // The menu key may arrive both as a shortcut and as a context menu event.
  if (m_menu != nullptr && m_menu->isVisible()) {
    return;
  }
  delete m_menu;
  const std::size_t slot = *found;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("SlotMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // First, where a pair keeps the carried list from applying: the mend the
  // player came for.
  if (m_session->BreaksPair(slot)) {
    QAction* match = menu->addAction(Form2::tr("組をそろえる"));
    match->setObjectName(QStringLiteral("MatchPair"));
    connect(match, &QAction::triggered, this, [this, slot] { MatchPair(slot); });
    menu->addSeparator();
  }
  QAction* change = menu->addAction(Form2::tr("個数を変更…"));
  change->setObjectName(QStringLiteral("ChangeCount"));
  connect(change, &QAction::triggered, this, [this, slot] { ChangeCount(slot); });
  QAction* reset = menu->addAction(Form2::tr("標準の個数に戻す"));
  reset->setObjectName(QStringLiteral("DefaultCount"));
  connect(reset, &QAction::triggered, this, [this, slot] { ResetCount(slot); });
  // The keys are named here, in the menu, where a player looks for them.
  struct Nudge {
    const char* name = nullptr;
    const char* text = nullptr;
    QKeyCombination keys;
    int delta = 0;
  };
  const auto nudges = std::to_array<Nudge>({
      {"MenuCountUp", QT_TRANSLATE_NOOP("varnok::ui::Form2", "個数を 1 増やす"), Qt::CTRL | Qt::Key_Up, 1},
      {"MenuCountDown", QT_TRANSLATE_NOOP("varnok::ui::Form2", "個数を 1 減らす"), Qt::CTRL | Qt::Key_Down, -1},
      {"MenuCountUp10", QT_TRANSLATE_NOOP("varnok::ui::Form2", "個数を 10 増やす"), Qt::CTRL | Qt::SHIFT | Qt::Key_Up,
       10},
      {"MenuCountDown10", QT_TRANSLATE_NOOP("varnok::ui::Form2", "個数を 10 減らす"),
       Qt::CTRL | Qt::SHIFT | Qt::Key_Down, -10},
  });
  QList<QAction*> countActions = {change, reset};
  change->setShortcut(QKeySequence(Qt::Key_F2));
  for (const Nudge& nudge : nudges) {
    QAction* action = menu->addAction(tr(nudge.text));
    action->setObjectName(QString::fromUtf8(nudge.name));
    action->setShortcut(QKeySequence(nudge.keys));
    connect(action, &QAction::triggered, this, [this, slot, delta = nudge.delta] { NudgeCount(slot, delta); });
    countActions.append(action);
  }
  for (QAction* action : countActions) {
    action->setShortcutVisibleInContextMenu(true);
  }
  if (const QString reason = CountBlockedReason(slot); !reason.isEmpty()) {
    for (QAction* action : countActions) {
      action->setEnabled(false);
      action->setToolTip(reason);
    }
    QAction* why = menu->addAction(reason);
    why->setObjectName(QStringLiteral("Reason"));
    why->setEnabled(false);
    menu->setToolTipsVisible(true);
  }
  menu->addSeparator();
  AddMoveActions(*menu, slot);
  menu->addSeparator();
  AddListActions(*menu, IsCarriedSlot(slot));
  menu->addSeparator();
  menu->addAction(m_undoAction);
  menu->addAction(m_redoAction);
  m_menu = menu;
  menu->popup(at);
}

void Form2::ChangeCount(std::size_t slot) {
  if (!m_session) {
    return;
  }
  // A key that does nothing says why, as the slot menu does.
  if (const QString reason = CountBlockedReason(slot); !reason.isEmpty()) {
    ShowHint(reason);
    return;
  }
  const ItemSlot stored = m_session->Slot(slot);
  const FocusKeeper keeper(*this);
  // A weapon pair has one count, which the window shows and sets for both.
  const QString named = m_session->PairPartner(slot) ? PairName(slot) : SlotName(slot);
  CountWindow window(this, named + Form2::tr("：") + ShownItemName(stored.code, m_state.language),
                     m_session->CountOf(slot));
  if (m_host.Ask(window) != QDialog::Accepted) {
    return;
  }
  if (const std::optional<SessionStep> step = m_session->SetCount(slot, window.count())) {
    Push(*step);
  }
}

// Gives no reason when the count is blocked, unlike ChangeCount and NudgeCount: it has no
// shortcut, and its menu entry is disabled in that case.
void Form2::ResetCount(std::size_t slot) {
  if (!m_session) {
    return;
  }
  if (const std::optional<SessionStep> step = m_session->ResetCount(slot)) {
    Push(*step);
  }
}

void Form2::NudgeCount(std::size_t slot, int delta) {
  if (!m_session) {
    return;
  }
  // The shortcuts reach this method even when the menu would have disabled the entry, so the check
  // is repeated here.
  if (const QString reason = CountBlockedReason(slot); !reason.isEmpty()) {
    ShowHint(reason);
    return;
  }
  if (const std::optional<SessionStep> step = m_session->NudgeCount(slot, delta)) {
    Push(*step);
  }
}

void Form2::ResetAllCounts(bool carried) {
  if (!m_session) {
    return;
  }
  const std::optional<SessionStep> step = m_session->ResetAllCounts(carried);
  if (step) {
    Push(*step);
  }
  ShowHint(FromTable(ListActionLine(Text(m_state.language), StepKind::AllDefaultCounts, carried, step)));
}

void Form2::MatchPair(std::size_t slot) {
  if (!m_session) {
    return;
  }
  if (const std::optional<SessionStep> step = m_session->MatchPair(slot)) {
    Push(*step);
  }
}

void Form2::EmptyBox() {
  if (!m_session) {
    return;
  }
  const std::optional<SessionStep> step = m_session->EmptyBox();
  if (step) {
    Push(*step);
  }
  ShowHint(FromTable(ListActionLine(Text(m_state.language), StepKind::EmptyBox, false, step)));
}

void Form2::AddListActions(QMenu& menu, bool carried) {
  QAction* counts = menu.addAction(Form2::tr("すべての個数を標準に戻す"));
  counts->setObjectName(QStringLiteral("AllDefaultCounts"));
  connect(counts, &QAction::triggered, this, [this, carried] { ResetAllCounts(carried); });
  if (!carried) {
    QAction* empty = menu.addAction(Form2::tr("ボックスを空にする"));
    empty->setObjectName(QStringLiteral("EmptyBox"));
    connect(empty, &QAction::triggered, this, [this] { EmptyBox(); });
  }
  AddClipboardActions(menu, carried);
  // Where backups are kept: going back to one, and, knowingly, a save
  // without one.
  if (m_state.backups) {
    menu.addSeparator();
    QAction* restore = menu.addAction(Form2::tr("バックアップから戻す…"));
    restore->setObjectName(QStringLiteral("RestoreFromBackup"));
    connect(restore, &QAction::triggered, this, &Form2::OnRestoreFromBackup);
    QAction* without = menu.addAction(Form2::tr("バックアップせずに保存"));
    without->setObjectName(QStringLiteral("SaveWithoutBackup"));
    connect(without, &QAction::triggered, this, [this] { SaveAsked(false); });
  }
}

void Form2::OpenListMenu(bool carried, const QPoint& at) {
  if (!m_session) {
    return;
  }
  // Unlike the slot menu, which leaves a visible menu alone, this replaces whatever menu is open.
  delete m_menu;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("ListMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  AddListActions(*menu, carried);
  m_menu = menu;
  menu->popup(at);
}

}  // namespace varnok::ui
