// SPDX-License-Identifier: GPL-3.0-or-later
// The focus ring over the platform style.
#include "ui/FocusRing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPen>
#include <QStyleFactory>
#include <QStyleOption>

namespace varnok::ui {

namespace {

void DrawRing(QPainter& painter, const QRect& rect, const QPalette& palette) {
  // Two device-independent pixels, inside the control, so that it stays
  // within the grid's gaps and scales with the screen.
  constexpr int kWidth = 2;
  // The widget may go on painting with this painter, as a combo box does for its label, so the pen
  // and brush are put back at the end.
  painter.save();
  QPen pen(palette.color(QPalette::Active, QPalette::Highlight), kWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // A pen is centred on its path, so the path moves in by half the width: a 100 by 20 control gets
  // a 98 by 18 path whose stroke ends at the control's edge.
  painter.drawRect(QRectF(rect).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
  painter.restore();
}

}  // namespace

void FocusRingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const {
  // The base style paints first; drawn before it, the ring could be covered.
  QProxyStyle::drawComplexControl(control, option, painter, widget);
  if (control == CC_ComboBox && (option->state & State_HasFocus) != 0 && painter != nullptr) {
    DrawRing(*painter, option->rect, option->palette);
  }
}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  // Other framed widgets also draw this element, so the cast limits the ring to item views; a null
  // widget fails it too.
  if (element == CE_ShapedFrame && (option->state & State_HasFocus) != 0 && painter != nullptr &&
      qobject_cast<const QAbstractItemView*>(widget) != nullptr) {
    DrawRing(*painter, option->rect, option->palette);
  }
}

void InstallFocusRing() {
  // A repeated call would otherwise stack one ring style on another.
  if (qobject_cast<FocusRingStyle*>(QApplication::style()) != nullptr) {
    return;
  }
  // The proxy owns its base, so it gets a fresh instance made by name, not the application's
  // current style object.
  QApplication::setStyle(new FocusRingStyle(QStyleFactory::create(QApplication::style()->name())));
}

}  // namespace varnok::ui
