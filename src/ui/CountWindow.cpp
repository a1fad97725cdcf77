// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of the count window.
#include "ui/CountWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace varnok::ui {

namespace {

using enum ControlKind;

constexpr int kWidth = 4560;
constexpr int kHeight = 1920;

constexpr ControlRow kCountWindow[] = {
    // Wide enough for the longest slot and name, "アイテムボックス 65：" and a
    // grenade launcher.
    {"Label1", Label, {240, 240, 4080, 255}, ""},
    {"Label2", Label, {240, 720, 1620, 255}, QT_TRANSLATE_NOOP("varnok::ui::CountWindow", "個数（0～255）")},
    {"Command1", Button, {900, 1200, 1335, 495}, QT_TRANSLATE_NOOP("varnok::ui::CountWindow", "ＯＫ")},
    {"Command2", Button, {2340, 1200, 1335, 495}, QT_TRANSLATE_NOOP("varnok::ui::CountWindow", "キャンセル")},
};

constexpr TwipRect kSpinBox = {1920, 660, 1095, 345};
constexpr int kMaxCount = 255;

}  // namespace

CountWindow::CountWindow(QWidget* parent, const QString& slotText, std::uint8_t count) : Window(parent) {
  setObjectName(QStringLiteral("CountWindow"));
  SetUpWindow(*this, CountWindow::tr("個数の変更"), kWidth, kHeight, Border::FixedDialog);
  BuildControls(*this, kCountWindow, "varnok::ui::CountWindow");
  FindLabel(*this, "Label1")->setText(slotText);

  m_spin = new QSpinBox(this);
  m_spin->setObjectName(QStringLiteral("Count"));
  // The spin box's validator refuses anything that is not a number from 0
  // to 255, so no other value can be typed.
  m_spin->setRange(0, kMaxCount);
  m_spin->setValue(count);
  m_spin->setGeometry(ToPixels(kSpinBox));
  m_spin->setAccessibleName(CountWindow::tr("個数"));
  m_spin->setAccessibleDescription(slotText);
  FindLabel(*this, "Label2")->setBuddy(m_spin);
  m_spin->selectAll();
  m_spin->setFocus();

  QPushButton* ok = FindButton(*this, "Command1");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(FindButton(*this, "Command2"), &QPushButton::clicked, this, &QDialog::reject);
}

std::uint8_t CountWindow::count() const {
  // A value still being typed counts as typed.
  m_spin->interpretText();
  return static_cast<std::uint8_t>(m_spin->value());
}

}  // namespace varnok::ui
