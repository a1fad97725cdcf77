// SPDX-License-Identifier: GPL-3.0-or-later
// A focus ring that can be seen: the platform styles mark a focused combo
// box or list faintly, or only by its current row. This style draws a ring
// in the palette's highlight colour around whichever of them has the focus.
#pragma once

#include <QProxyStyle>

namespace varnok::ui {

class FocusRingStyle final : public QProxyStyle {
  Q_OBJECT
 public:
  using QProxyStyle::QProxyStyle;

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

// Puts the ring over the application's current style, for every window.
void InstallFocusRing();

}  // namespace varnok::ui
