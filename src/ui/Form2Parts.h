// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor window's files share: how a slot is named, the table's
// text as Qt's, and the guard that gives the focus back after a modal window.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <string_view>

#include "editing/EditSession.h"
#include "items/ItemTable.h"
#include "ui/Form2.h"

namespace varnok::ui {

inline QString SlotName(std::size_t slot) {
  return IsCarriedSlot(slot) ? Form2::tr("所持アイテム %1").arg(IndexInList(slot) + 1)
                             : Form2::tr("アイテムボックス %1").arg(IndexInList(slot) + 1);
}

// "所持アイテム 1・2": both slots of the carried pair `slot` stands in.
inline QString PairName(std::size_t slot) {
  const std::size_t first = slot & ~std::size_t{1};
  return Form2::tr("所持アイテム %1・%2").arg(first + 1).arg(first + 2);
}

inline QString FromTable(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// What the carried apply moved, in each length the hint line can show,
// longest first (MovesLineForms).
QStringList MovesLineShown(const CarriedMoves& moves, const CarriedList& now, Language language);

// Puts the focus back where it was once a question, notice or count
// window has closed, so the keyboard goes on where the player was.
class FocusKeeper {
 public:
  explicit FocusKeeper(QWidget& window) : m_window(window), m_focus(window.focusWidget()) {}
  FocusKeeper(const FocusKeeper&) = delete;
  FocusKeeper& operator=(const FocusKeeper&) = delete;
  FocusKeeper(FocusKeeper&&) = delete;
  FocusKeeper& operator=(FocusKeeper&&) = delete;
  // What happened meanwhile put the focus where the player goes on (a
  // refused apply, on the pair to mend): it stays there.
  void KeepFocusWhereItIs() { m_focus = nullptr; }
  ~FocusKeeper() {
    if (m_focus != nullptr && m_window.isVisible() && m_focus->isVisible()) {
      m_window.activateWindow();
      m_focus->setFocus(Qt::OtherFocusReason);
    }
  }

 private:
  QWidget& m_window;
  QPointer<QWidget> m_focus;
};

}  // namespace varnok::ui
