// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests' start: Qt Test's own, with Qt's own texts in Japanese as
// the program starts with them, so that the tests see the windows a player
// sees.
#pragma once

#include <QApplication>
#include <QtTest>
#include <cstdio>

#include "ui/QtTranslation.h"

namespace varnok::test {

inline bool StartAsTheProgram(QApplication& app) {
  if (!ui::InstallQtTranslation(app, QStringLiteral("ja"))) {
    std::fputs("Qt's own Japanese translation is missing from the program\n", stderr);
    return false;
  }
  return true;
}

}  // namespace varnok::test

// In place of QTEST_MAIN.
#define VARNOK_WINDOW_TEST_MAIN(TestObject) \
  QTEST_MAIN_WRAPPER(                       \
      TestObject, QTEST_MAIN_SETUP() if (!varnok::test::StartAsTheProgram(app)) { return 1; })
