// SPDX-License-Identifier: GPL-3.0-or-later
// The editor on a screen too small for it (200 % on 1280×1024): the slots
// scroll inside a window that fits, and every control can still be reached.
// Where it fits, nothing differs from the fixed layout. The suite runs this
// with VARNOK_EXPECT_SCROLL saying which of the two the screen calls for.
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include "UiTestSupport.h"
#include "WindowTestMain.h"
#include "ui/Form2.h"
#include "ui/Toolkit.h"

using namespace varnok;

class ScreenFitTest : public QObject {
  Q_OBJECT

 private slots:
  void theEditorFitsTheScreen() {
    const bool expectScroll = qEnvironmentVariableIntValue("VARNOK_EXPECT_SCROLL") != 0;
    test::EditorOnFile e;
    ui::Form2& form = *e.form;
    QVERIFY(form.Load().ok());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* client = form.findChild<QWidget*>(QStringLiteral("client"));
    QVERIFY(client != nullptr);
    // The client area keeps its fixed size either way.
    QCOMPARE(client->size(), QSize(ui::TwipsToPixels(10740), ui::TwipsToPixels(7710)));
    const QRect available = form.screen()->availableGeometry();
    if (!expectScroll) {
      QVERIFY(form.clientScroll() == nullptr);
      QCOMPARE(client->parentWidget(), &form);
      QCOMPARE(client->pos(), QPoint(0, form.menuBar()->height()));
      QCOMPARE(form.size(), QSize(client->width(), client->height() + form.menuBar()->height()));
      return;
    }
    QScrollArea* scroll = form.clientScroll();
    QVERIFY(scroll != nullptr);
    QVERIFY2(available.contains(form.frameGeometry()), qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                                                      .arg(form.frameGeometry().width())
                                                                      .arg(form.frameGeometry().height())
                                                                      .arg(available.width())
                                                                      .arg(available.height())));
    // Every slot and button comes into sight when the keyboard reaches it.
    QList<QWidget*> controls;
    for (QComboBox* editor : client->findChildren<QComboBox*>()) {
      controls.append(editor);
    }
    for (QPushButton* button : client->findChildren<QPushButton*>()) {
      controls.append(button);
    }
    QCOMPARE(controls.size(), 73 + 4);
    for (QWidget* control : controls) {
      control->setFocus(Qt::TabFocusReason);
      QCoreApplication::processEvents();
      const QRect seen(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
      QVERIFY2(scroll->viewport()->rect().contains(seen), qPrintable(control->objectName()));
    }
  }
};

VARNOK_WINDOW_TEST_MAIN(ScreenFitTest)
#include "ScreenFitTest.moc"
