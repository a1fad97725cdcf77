// SPDX-License-Identifier: GPL-3.0-or-later
// The slot editor as a combo box: its open list, kept beside it and on the
// screen, and the wheel; the search and the count are in files of their own.
#include "ui/SlotEditor.h"

#include <QAbstractItemView>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>

namespace varnok::ui {

SlotEditor::SlotEditor(QWidget* parent) : QComboBox(parent) {
  // Without it no input method sends its text here; nothing else is built
  // now, so 73 editors open as fast as plain combo boxes.
  setAttribute(Qt::WA_InputMethodEnabled);
  // A combo box takes the focus from a wheel turn by default, which would
  // let the turn change it at once; a click or Tab gives the focus here.
  setFocusPolicy(Qt::StrongFocus);
}

void SlotEditor::PrepareList() {
  if (m_listPrepared) {
    return;
  }
  m_listPrepared = true;
  m_rowCap = maxVisibleItems();
  // Touching view() builds the popup list, so this waits for its first use.
  setItemDelegate(new SharedNameDelegate(this));
  view()->installEventFilter(this);
  KeepListFontPlain();
}

// The bold and underlined cues mark the slot, not the items it offers; the
// open list would take the editor's font with them (the list's window
// inherits it), so it takes the window's font, every property of it, for
// none to come from the editor. The window's font is settled before any
// list first opens.
void SlotEditor::KeepListFontPlain() {
  if (!m_listPrepared || parentWidget() == nullptr) {
    return;
  }
  QFont plain = parentWidget()->font();
  plain.setResolveMask(QFont::AllPropertiesResolved);
  view()->setFont(plain);
}

void SlotEditor::showPopup() {
  PrepareList();
  const ScreenRoom room = RoomOnScreen();
  const int space = std::max(room.below, room.above);
  const int row = std::max(1, view()->sizeHintForRow(0));
  // The list's frame and margins take about one row; the window's own
  // row limit still holds where the screen has room for more.
  setMaxVisibleItems(std::clamp(space / row - 1, 1, std::max(1, m_rowCap)));
  QComboBox::showPopup();
  KeepListBesideEditor();
}

// Fusion and some other styles put the open list over the editor, its
// current entry on the editor's place. Moved below (or above, where there
// is more room) and cut to the room there, the list leaves the editor in
// sight and stays on the screen.
void SlotEditor::KeepListBesideEditor() {
  QWidget* container = view()->window();
  if (container == window() || !container->isVisible()) {
    return;
  }
  const ScreenRoom room = RoomOnScreen();
  QRect place = container->geometry();
  if (room.below >= room.above) {
    place.setHeight(std::min(place.height(), room.below));
    place.moveTop(room.editor.bottom() + 1);
  } else {
    place.setHeight(std::min(place.height(), room.above));
    place.moveBottom(room.editor.top() - 1);
  }
  container->setGeometry(place);
  view()->scrollTo(view()->currentIndex(), QAbstractItemView::PositionAtCenter);
}

SlotEditor::ScreenRoom SlotEditor::RoomOnScreen() const {
  ScreenRoom room;
  room.available = screen()->availableGeometry();
  room.editor = QRect(mapToGlobal(QPoint(0, 0)), size());
  room.below = room.available.bottom() - room.editor.bottom();
  room.above = room.editor.top() - room.available.top();
  return room;
}

// A wheel turn meant to scroll past the grid must not change a slot the
// player is not working in; only the focused slot takes it.
void SlotEditor::wheelEvent(QWheelEvent* event) {
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}

}  // namespace varnok::ui
