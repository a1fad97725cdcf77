// SPDX-License-Identifier: GPL-3.0-or-later
// The questions before work is lost, on leaving and on saving with names
// not applied, and the new windows' texts fitting them.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "EditorTestSupport.h"
#include "UiTestSupport.h"
#include "WindowTestMain.h"
#include "ui/CountWindow.h"
#include "ui/Questions.h"

using namespace varnok;
using varnok::test::Bytes;
using varnok::test::LooksPending;

namespace {

using Editor = test::EditorOnFile;

// Texts that do not fit their label or button, at the pixel ratio the test
// runs with (the suite runs it at 1 and at 2).
QStringList Overflows(QWidget& window) {
  constexpr int kButtonMargin = 4;
  QStringList problems;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    const QRect room = label->contentsRect();
    const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
    if (needed.width() > room.width() || needed.height() > room.height()) {
      problems.append(window.objectName() + QLatin1Char('/') + label->objectName());
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
      if (label->geometry().intersects(button->geometry())) {
        problems.append(label->objectName() + QStringLiteral(" covers ") + button->objectName());
      }
    }
  }
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    const QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (needed.width() + kButtonMargin > button->width() || needed.height() > button->height()) {
      problems.append(window.objectName() + QLatin1Char('/') + button->objectName());
    }
  }
  return problems;
}

}  // namespace

class EditorQuestionsTest : public QObject {
  Q_OBJECT

 private slots:
  void leavingAsksWhenWorkWouldBeLost_data() {
    QTest::addColumn<QString>("button");  // empty: Esc in the question
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("breakPair");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("反映して保存して戻る") << QStringLiteral("Command1") << false << false << true << true;
    QTest::newRow("反映して保存して戻る, save fails") << QStringLiteral("Command1") << true << false << false << false;
    QTest::newRow("反映して保存して戻る, pair refused")
        << QStringLiteral("Command1") << false << true << false << false;
    QTest::newRow("保存せずに戻る") << QStringLiteral("Command2") << false << false << true << false;
    QTest::newRow("キャンセル") << QStringLiteral("Command3") << false << false << false << false;
    QTest::newRow("Esc") << QString() << false << false << false << false;
  }
  void leavingAsksWhenWorkWouldBeLost() {
    QFETCH(QString, button);
    QFETCH(bool, saveFails);
    QFETCH(bool, breakPair);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    Editor::pick(e.form->boxEditor(5), 24);
    e.click("Command2");
    Editor::pick(e.form->boxEditor(6), 24);
    if (breakPair) {
      Editor::pick(e.form->carriedEditor(6), 16);
    }
    const Bytes loaded = test::ReadBytes(e.path);
    Bytes expected = loaded;
    if (saveFails) {
      expected[test::BoxAt(0)] = std::byte{31};
      test::WriteBytes(e.path, expected);
    }
    QString defaultButton;
    e.host.actions[QStringLiteral("CloseQuestion")] = [&](QDialog& window) {
      for (auto* b : window.findChildren<QPushButton*>()) {
        if (b->isDefault()) {
          defaultButton = b->text();
        }
      }
      if (button.isEmpty()) {
        QTest::keyClick(&window, Qt::Key_Escape);
      } else {
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
      }
    };
    e.click("Command3");
    QCOMPARE(e.host.shown.first(), QStringLiteral("CloseQuestion"));
    QCOMPARE(defaultButton, QStringLiteral("キャンセル"));
    QCOMPARE(e.host.firstLabel[QStringLiteral("CloseQuestion")],
             breakPair ? QStringLiteral("保存していない変更が 1\u00A0件、反映していない変更が 2\u00A0件あります。"
                                        "「反映して保存して戻る」は、それらを反映してから保存します。")
                       : QStringLiteral("保存していない変更が 1\u00A0件、反映していない変更が 1\u00A0件あります。"
                                        "「反映して保存して戻る」は、その変更を反映してから保存します。"));
    QCOMPARE(e.form->isVisible(), !closed);
    const Bytes after = test::ReadBytes(e.path);
    // The first answer applies the waiting name before it saves.
    QCOMPARE(after[test::BoxAt(5)], saved ? std::byte{24} : std::byte{0});
    QCOMPARE(after[test::BoxAt(6)], saved ? std::byte{24} : std::byte{0});
    if (saved) {
      QCOMPARE(e.host.shown, (QStringList{QStringLiteral("CloseQuestion"), QStringLiteral("Form4")}));
    } else if (saveFails) {
      QCOMPARE(e.host.shown, (QStringList{QStringLiteral("CloseQuestion"), QStringLiteral("Form8")}));
      QVERIFY(!e.host.firstLabel[QStringLiteral("Form8")].contains(QStringLiteral("終了しました")));
      // The apply happened; the save did not, and nothing was lost.
      QCOMPARE(e.state.inventory.box[6], (ItemSlot{24, 100}));
    } else if (breakPair && button == QStringLiteral("Command1")) {
      QCOMPARE(e.host.shown, (QStringList{QStringLiteral("CloseQuestion"), QStringLiteral("Form6")}));
      QCOMPARE(after, loaded);
      QVERIFY(LooksPending(e.form->boxEditor(6)));
    }
  }

  void nothingToLoseMeansNoQuestion() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    // Picked away and back: nothing pending.
    Editor::pick(e.form->boxEditor(0), 3);
    Editor::pick(e.form->boxEditor(0), 30);
    e.click("Command4");
    QCOMPARE(e.host.shown, QStringList{QStringLiteral("Form4")});
    e.click("Command3");
    QCOMPARE(e.host.shown, QStringList{QStringLiteral("Form4")});
    QVERIFY(!e.form->isVisible());
    QCOMPARE(e.form->result(), int(QDialog::Accepted));
  }

  void savingWithPendingNamesAsks_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("breakPair");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("boxCode");      // box slot 0 in the file afterwards
    QTest::addColumn<int>("carriedCode");  // carried slot 3 afterwards
    QTest::newRow("反映して保存") << QStringLiteral("Command1") << false
                                  << QStringList{QStringLiteral("SaveQuestion"), QStringLiteral("Form4")} << 23 << 7;
    QTest::newRow("反映して保存, pair refused")
        << QStringLiteral("Command1") << true << QStringList{QStringLiteral("SaveQuestion"), QStringLiteral("Form6")}
        << 30 << 19;
    QTest::newRow("反映せずに保存") << QStringLiteral("Command2") << false
                                    << QStringList{QStringLiteral("SaveQuestion"), QStringLiteral("Form4")} << 30 << 19;
    QTest::newRow("キャンセル") << QStringLiteral("Command3") << false << QStringList{QStringLiteral("SaveQuestion")}
                                << 30 << 19;
  }
  void savingWithPendingNamesAsks() {
    QFETCH(QString, button);
    QFETCH(bool, breakPair);
    QFETCH(QStringList, shown);
    QFETCH(int, boxCode);
    QFETCH(int, carriedCode);
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    Editor::pick(e.form->boxEditor(0), 23);
    Editor::pick(e.form->carriedEditor(4), 7);
    if (breakPair) {
      Editor::pick(e.form->carriedEditor(6), 16);
    }
    const Bytes before = test::ReadBytes(e.path);
    e.host.press(QStringLiteral("SaveQuestion"), qPrintable(button));
    e.click("Command4");
    QCOMPARE(e.host.shown, shown);
    QVERIFY(e.host.firstLabel[QStringLiteral("SaveQuestion")].startsWith(
        QStringLiteral("反映していない変更が %1\u00A0件あります。").arg(breakPair ? 3 : 2)));
    const Bytes after = test::ReadBytes(e.path);
    QCOMPARE(after[test::BoxAt(0)], std::byte(static_cast<unsigned char>(boxCode)));
    // The carried apply puts the new shotgun behind the rocket launcher pair.
    QCOMPARE(after[test::CarriedAt(2)], std::byte(static_cast<unsigned char>(carriedCode)));
    if (shown.size() == 1 || breakPair) {
      QCOMPARE(after, before);
    }
    // Names not applied stay on screen, pending, unless they were applied.
    QCOMPARE(LooksPending(e.form->boxEditor(0)), boxCode == 30);
    QCOMPARE(e.form->boxEditor(0)->currentText(), QStringLiteral("燃料"));
  }

  void newWindowsFitTheirTexts() {
    ui::CountWindow count(nullptr, QStringLiteral("アイテムボックス 65：ﾛｹｯﾄﾗﾝﾁｬｰ"), 255);
    ui::CloseQuestion closeQuestion(nullptr, 73, 73);
    ui::SaveQuestion saveQuestion(nullptr, 73);
    for (QWidget* window : std::initializer_list<QWidget*>{&count, &closeQuestion, &saveQuestion}) {
      window->show();
      const QStringList problems = Overflows(*window);
      QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral(", "))));
      QCOMPARE(window->font().family(), ui::WindowFont().family());
      QVERIFY(!window->windowIcon().isNull());
      window->hide();
    }
    QCOMPARE(closeQuestion.windowTitle(), QStringLiteral("確認"));
    // Enter presses the safe answer: the default button is キャンセル.
    closeQuestion.show();
    QTest::keyClick(&closeQuestion, Qt::Key_Return);
    QCOMPARE(closeQuestion.result(), int(QDialog::Rejected));
    QVERIFY(!closeQuestion.isVisible());
  }
};

VARNOK_WINDOW_TEST_MAIN(EditorQuestionsTest)
#include "EditorQuestionsTest.moc"
