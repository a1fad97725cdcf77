// SPDX-License-Identifier: GPL-3.0-or-later
// A slot editor as the start and the end of a drag: the press waits to see
// whether the mouse moves before the list opens, and a slot under a drag
// that it would take is marked.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "ui/SlotEditor.h"

namespace varnok::ui {

// A press no longer opens the list at once: the list opening on the press
// and picking 未所持 on the release was what a player who tried to drag
// a slot got. The list opens on a release that did not move the mouse.
void SlotEditor::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QComboBox::mousePressEvent(event);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  event->accept();
  // A press on the count does not open the list, so that a double click
  // there can open the count window instead; it may still start a drag.
  m_pressAt = event->position().toPoint();
  m_pressOpensList = !countRect().contains(m_pressAt);
  m_pressed = true;
}

void SlotEditor::mouseMoveEvent(QMouseEvent* event) {
  if (m_pressed && (event->buttons() & Qt::LeftButton) != 0 &&
      (event->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
    m_pressed = false;
    event->accept();
    emit dragRequested();
    return;
  }
  QComboBox::mouseMoveEvent(event);
}

void SlotEditor::mouseReleaseEvent(QMouseEvent* event) {
  if (m_pressed && event->button() == Qt::LeftButton) {
    m_pressed = false;
    event->accept();
    if (m_pressOpensList) {
      showPopup();
    }
    return;
  }
  QComboBox::mouseReleaseEvent(event);
}

void SlotEditor::SetDropMark(bool marked) {
  if (m_dropMark != marked) {
    m_dropMark = marked;
    update();
  }
}

void SlotEditor::PaintDropMark(QPainter& painter) const {
  if (!m_dropMark) {
    return;
  }
  constexpr int kWidth = 2;
  QPen pen(palette().color(QPalette::Active, QPalette::Highlight), kWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(kWidth / 2, kWidth / 2, -kWidth / 2 - 1, -kWidth / 2 - 1));
}

}  // namespace varnok::ui
