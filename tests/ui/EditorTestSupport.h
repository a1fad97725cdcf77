// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the editor's window tests: the slot menu's entries, the count
// window's answer, and how a pending slot looks.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QSpinBox>
#include <QString>
#include <QtTest>

#include <functional>

#include "ui/Form2.h"

namespace varnok::test {

inline QAction* MenuAction(ui::Form2& form, const char* name) {
  QMenu* menu = form.contextMenu();
  if (menu == nullptr) {
    return nullptr;
  }
  for (QAction* action : menu->actions()) {
    if (action->objectName() == QString::fromUtf8(name)) {
      return action;
    }
  }
  return nullptr;
}

// Chooses an entry of the open context menu as a click would: the menu
// closes, then the entry acts.
inline void Choose(ui::Form2& form, const char* name) {
  QAction* action = MenuAction(form, name);
  QVERIFY2(action != nullptr, name);
  form.contextMenu()->close();
  action->trigger();
}

inline QString FirstLine(const QString& text) { return text.section(QLatin1Char('\n'), 0, 0); }

inline bool LooksPending(const QComboBox* editor) {
  return editor->palette().color(QPalette::Button) != editor->parentWidget()->palette().color(QPalette::Button);
}

// The count window's answer: `keys` typed into its spin box, then Enter,
// which presses its default button, OK.
inline std::function<void(QDialog&)> TypeCount(const QString& keys) {
  return [keys](QDialog& window) {
    auto* spin = window.findChild<QSpinBox*>(QStringLiteral("Count"));
    QVERIFY(spin != nullptr);
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 255);
    spin->selectAll();
    QTest::keyClicks(spin, keys);
    QTest::keyClick(spin, Qt::Key_Return);
  };
}

}  // namespace varnok::test
