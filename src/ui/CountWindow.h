// SPDX-License-Identifier: GPL-3.0-or-later
// The window that sets the stored count of one slot: the slot and its item,
// a spin box from 0 to 255, and OK and cancel.
#pragma once

#include <cstdint>

#include "ui/Toolkit.h"

class QSpinBox;

namespace varnok::ui {

class CountWindow final : public Window {
  Q_OBJECT
 public:
  // `slotText` names the slot and its item, e.g. "所持アイテム 3：ｼｮｯﾄｶﾞﾝ".
  CountWindow(QWidget* parent, const QString& slotText, std::uint8_t count);

  [[nodiscard]] std::uint8_t count() const;
  [[nodiscard]] QSpinBox* spinBox() const { return m_spin; }

 private:
  QSpinBox* m_spin = nullptr;
};

}  // namespace varnok::ui
