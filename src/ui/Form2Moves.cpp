// SPDX-License-Identifier: GPL-3.0-or-later
// Moving items in the editor window: cut, copy and paste of a slot, and
// sending an item to the other list. The core decides what a move does;
// the window only asks, shows the step and says why when nothing moved.
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "editing/ItemMoves.h"
#include "editing/MovesLine.h"
#include "ui/Form2.h"
#include "ui/Form2Parts.h"

namespace varnok::ui {

void Form2::MoveItem(const MoveRequest& request) {
  if (!m_session) {
    return;
  }
  const Text words(Language::Japanese);
  const SessionMove result = m_session->Move(request);
  if (result.pendingSlot) {
    ShowHint(FromTable(MovePendingText(words, *result.pendingSlot)));
    return;
  }
  if (result.move.outcome == MoveOutcome::Refused) {
    ShowHint(FromTable(MoveRefusalText(words, result.move.refusal)));
    return;
  }
  if (!result.step) {
    ShowHint(QStringLiteral("移しても何も変わりません"));
    return;
  }
  Push(*result.step, FromTable(result.move.description));
  // As after an apply: the line says where grouping and gap closing put
  // the carried items, so that nothing seems to vanish from its slot.
  ShowHint(FromTable(MovesLine(result.move.carriedMoves, m_state.inventory.carried)));
}

void Form2::CutOrCopy(std::size_t slot, bool cut) {
  if (!m_session) {
    return;
  }
  if (m_session->Slot(slot).code == 0) {
    ShowHint(FromTable(MoveRefusalText(Text(Language::Japanese), MoveRefusal::NothingToMove)));
    return;
  }
  // Like a file manager's cut: the item stays where it is until it is
  // pasted, so a cut that is never pasted loses nothing.
  m_held = HeldSlot{slot, cut};
  ShowHint((cut ? QStringLiteral("切り取り：") : QStringLiteral("コピー：")) + SlotName(slot) +
           QStringLiteral("（貼り付けは Ctrl+V）"));
}

void Form2::Paste(std::size_t slot) {
  if (!m_held) {
    ShowHint(QStringLiteral("貼り付けるものがありません（先に Ctrl+X か Ctrl+C）"));
    return;
  }
  const HeldSlot held = *m_held;
  if (held.cut) {
    // A cut item moves once; a second paste would move whatever stands
    // in its old slot now.
    m_held.reset();
  }
  MoveItem({held.cut ? MoveKind::Move : MoveKind::Copy, held.slot, slot});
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
      {"Cut", QStringLiteral("切り取り"), QKeySequence::Cut, &Form2::CutSlot},
      {"Copy", QStringLiteral("コピー"), QKeySequence::Copy, &Form2::CopySlot},
      {"Paste", QStringLiteral("貼り付け"), QKeySequence::Paste, &Form2::Paste},
      {"Send", IsCarriedSlot(slot) ? QStringLiteral("ボックスへ送る") : QStringLiteral("所持アイテムへ送る"),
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

}  // namespace varnok::ui
