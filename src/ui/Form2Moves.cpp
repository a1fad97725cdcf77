// SPDX-License-Identifier: GPL-3.0-or-later
// Moving items in the editor window: dragging a slot, pasting, and
// sending an item to the other list. The core decides what a move does;
// the window only asks, shows the step and says why when nothing moved.
#include <QAction>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>

#include "editing/ItemMoves.h"
#include "editing/MovesLine.h"
#include "ui/Form2.h"
#include "ui/Form2Parts.h"

namespace varnok::ui {

void Form2::MoveItem(const MoveRequest& request) {
  if (m_session) {
    ShowMove(m_session->Move(request));
  }
}

void Form2::ShowMove(const SessionMove& result) {
  const Text words(m_state.language);
  if (result.pendingSlot) {
    ShowHint(FromTable(MovePendingText(words, *result.pendingSlot)));
    return;
  }
  if (result.move.outcome == MoveOutcome::Refused) {
    ShowHint(FromTable(MoveRefusalText(words, result.move.refusal)));
    return;
  }
  if (!result.step) {
    ShowHint(Form2::tr("移しても何も変わりません"));
    return;
  }
  Push(*result.step, [this, move = result.move] { return FromTable(MoveDescription(Text(m_state.language), move)); });
  // As after an apply: the line says where grouping and gap closing put
  // the carried items, so that nothing seems to vanish from its slot.
  ShowHintForms(MovesLineShown(result.move.carriedMoves, m_state.inventory.carried, m_state.language));
}

void Form2::SendToOtherList(std::size_t slot) { MoveItem({MoveKind::Send, slot, slot}); }

void Form2::BuildMoveActions() {
  struct Key {
    const char* name = nullptr;
    QKeySequence keys;
    void (Form2::*act)(std::size_t);
  };
  const auto keys = std::to_array<Key>({
      {"CutSlot", QKeySequence::Cut, &Form2::CutSlot},
      {"CopySlot", QKeySequence::Copy, &Form2::CopySlot},
      {"PasteSlot", QKeySequence::Paste, &Form2::Paste},
      {"SendSlot", QKeySequence(Qt::CTRL | Qt::Key_B), &Form2::SendToOtherList},
  });
  for (const Key& key : keys) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromUtf8(key.name));
    action->setShortcut(key.keys);
    connect(action, &QAction::triggered, this, [this, act = key.act] {
      if (const std::optional<std::size_t> slot = SlotOf(focusWidget())) {
        (this->*act)(*slot);
      }
    });
    addAction(action);
  }
}

void Form2::AddMoveActions(QMenu& menu, std::size_t slot) {
  struct Entry {
    const char* name = nullptr;
    QString text;
    QKeySequence keys;
    void (Form2::*act)(std::size_t);
  };
  const auto entries = std::to_array<Entry>({
      {"Cut", Form2::tr("切り取り"), QKeySequence::Cut, &Form2::CutSlot},
      {"Copy", Form2::tr("コピー"), QKeySequence::Copy, &Form2::CopySlot},
      {"Paste", Form2::tr("貼り付け"), QKeySequence::Paste, &Form2::Paste},
      {"Send", IsCarriedSlot(slot) ? Form2::tr("ボックスへ送る") : Form2::tr("所持アイテムへ送る"),
       QKeySequence(Qt::CTRL | Qt::Key_B), &Form2::SendToOtherList},
  });
  for (const Entry& entry : entries) {
    QAction* action = menu.addAction(entry.text);
    action->setObjectName(QString::fromUtf8(entry.name));
    action->setShortcut(entry.keys);
    action->setShortcutVisibleInContextMenu(true);
    connect(action, &QAction::triggered, this, [this, slot, act = entry.act] { (this->*act)(slot); });
  }
}

void Form2::BuildDrags() {
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    SlotEditor* editor = EditorAt(slot);
    editor->setAcceptDrops(true);
    editor->installEventFilter(this);
    connect(editor, &SlotEditor::dragRequested, this, [this, slot] { StartDrag(slot); });
  }
}

void Form2::StartDrag(std::size_t slot) {
  if (!m_session) {
    return;
  }
  if (m_session->Slot(slot).code == 0) {
    ShowHint(FromTable(MoveRefusalText(Text(m_state.language), MoveRefusal::NothingToMove)));
    return;
  }
  SlotEditor* editor = EditorAt(slot);
  // The slot's loadout, as a copy puts it on the clipboard: dropped on a
  // text editor it is the slot's entry, and this window knows its own slot.
  QDrag drag(editor);
  drag.setMimeData(SlotData(slot));
  drag.setPixmap(editor->grab());
  drag.setHotSpot(QPoint(editor->width() / 2, editor->height() / 2));
  m_host.RunDrag(drag);
  // Whatever became of it, no slot stays marked as a place to drop.
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    EditorAt(i)->SetDropMark(false);
  }
}

bool Form2::HandleDropEvent(SlotEditor& editor, QEvent& event) {
  switch (event.type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto& drag = dynamic_cast<QDragMoveEvent&>(event);
      const bool ours = DraggedSlot(drag.mimeData()).has_value();
      editor.SetDropMark(ours);
      if (ours) {
        drag.acceptProposedAction();
      } else {
        drag.ignore();
      }
      return true;
    }
    case QEvent::DragLeave:
      editor.SetDropMark(false);
      return true;
    case QEvent::Drop: {
      auto& drop = dynamic_cast<QDropEvent&>(event);
      editor.SetDropMark(false);
      const std::optional<std::size_t> from = DraggedSlot(drop.mimeData());
      const std::optional<std::size_t> to = SlotOf(&editor);
      if (!from || !to) {
        drop.ignore();
        return true;
      }
      // Ctrl held at the drop copies, as in a file manager; the platform's
      // proposal is not asked, since some propose a copy for a plain drop.
      const bool copy = (drop.modifiers() & Qt::ControlModifier) != 0 || (drop.possibleActions() & Qt::MoveAction) == 0;
      drop.setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
      drop.accept();
      if (*from != *to) {
        MoveItem({copy ? MoveKind::Copy : MoveKind::Move, *from, *to});
      }
      return true;
    }
    default:
      return false;
  }
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
  if (auto* editor = qobject_cast<SlotEditor*>(watched); editor != nullptr && SlotOf(editor)) {
    if (HandleDropEvent(*editor, *event)) {
      return true;
    }
  }
  return Window::eventFilter(watched, event);
}

}  // namespace varnok::ui
