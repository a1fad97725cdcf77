// SPDX-License-Identifier: GPL-3.0-or-later
// The windows without a mouse: tab order, names for assistive technology,
// choosing and opening a save with keys, and the slot tooltips.
#include <QAccessible>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "UiTestSupport.h"
#include "WindowTestMain.h"
#include "ui/Form1.h"
#include "ui/Form2.h"

using namespace varnok;

namespace {

// The widgets that Tab visits, in order, starting from `first`.
QList<QWidget*> TabChain(QWidget* first) {
  QList<QWidget*> chain;
  QWidget* widget = first;
  do {
    if ((widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isVisibleTo(widget->window()) && widget->isEnabled()) {
      chain.append(widget);
    }
    widget = widget->nextInFocusChain();
  } while (widget != first && widget != nullptr);
  return chain;
}

QString AccessibleName(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

// What a screen reader announces for a slot editor: its label's name where
// the platform labels editors by relation (Linux), else its own name.
QString SlotName(QWidget* editor) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(editor);
  if (iface == nullptr) {
    return {};
  }
  const auto labels = iface->relations(QAccessible::Label);
  if (labels.isEmpty() || labels.first().first == nullptr) {
    return QStringLiteral("no label: ") + editor->accessibleName();
  }
  const QString labelName = labels.first().first->text(QAccessible::Name);
  return labelName == editor->accessibleName() ? labelName : QStringLiteral("label differs: ") + labelName;
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void slotEditorsFollowSlotOrderAndHaveNames() {
    test::EditorOnFile e;
    ui::Form2& editor = *e.form;
    test::RecordingModalHost& host = e.host;
    QVERIFY(editor.Load().ok());
    editor.show();

    const QList<QWidget*> chain = TabChain(editor.carriedEditor(0));
    QList<QWidget*> editors;
    QStringList buttons;
    for (QWidget* widget : chain) {
      if (qobject_cast<QComboBox*>(widget) != nullptr) {
        editors.append(widget);
      } else if (qobject_cast<QPushButton*>(widget) != nullptr) {
        buttons.append(AccessibleName(widget));
      }
    }
    QCOMPARE(editors.size(), 73);
    for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
      QCOMPARE(editors[static_cast<qsizetype>(i)], editor.carriedEditor(i));
      QCOMPARE(SlotName(editor.carriedEditor(i)), QStringLiteral("所持アイテム %1").arg(i + 1));
    }
    for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
      QCOMPARE(editors[static_cast<qsizetype>(SlotNumber(SlotList::Box, i))], editor.boxEditor(i));
      // The fixture's box slot 3 holds one of the four ﾌｨﾙﾑ: its name says which.
      const QString which = i == 2 ? QStringLiteral("（ﾌｨﾙﾑ 69）") : QString();
      QCOMPARE(SlotName(editor.boxEditor(i)), QStringLiteral("アイテムボックス %1").arg(i + 1) + which);
    }
    buttons.sort();
    QStringList expected = {QStringLiteral("所持アイテム変更"), QStringLiteral("ｱｲﾃﾑﾎﾞｯｸｽ内変更"),
                            QStringLiteral("ﾃﾞｰﾀ保存"), QStringLiteral("戻る")};
    expected.sort();
    QCOMPARE(buttons, expected);

    // F1 opens the about window from anywhere in the editor.
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    editor.carriedEditor(0)->setFocus();
    QTest::keyClick(editor.carriedEditor(0), Qt::Key_F1);
    QCOMPARE(host.shown, QStringList{QStringLiteral("Form5")});
  }

  void aSaveCanBeChosenAndOpenedWithKeysAlone() {
    QTemporaryDir dir;
    test::WriteBytes(dir.filePath(QStringLiteral("SAVE01.BIOHAZARD2")).toStdString(), test::SampleSave());
    ProgramState state;
    auto files = MakePlatformFileAccess();
    test::RecordingModalHost host;
    ui::Form1 chooser(state, *files, host);
    QVERIFY(chooser.SetDirectory(dir.path()));
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));

    auto* saves = chooser.findChild<QListWidget*>(QStringLiteral("File1"));
    QCOMPARE(AccessibleName(saves), QStringLiteral("セーブデータ"));
    QCOMPARE(AccessibleName(chooser.findChild<QListWidget*>(QStringLiteral("Dir1"))), QStringLiteral("フォルダ"));
    saves->setFocus();
    QTest::keyClick(saves, Qt::Key_Home);
    QVERIFY(host.shown.isEmpty());
    // Enter on a save chooses and opens it, as ＯＫ！ does.
    QTest::keyClick(saves, Qt::Key_Return);
    QVERIFY(chooser.chosenPath().endsWith(QDir::toNativeSeparators(QStringLiteral("/SAVE01.BIOHAZARD2"))));
    QCOMPARE(host.shown, QStringList{QStringLiteral("Form2")});
    QCOMPARE(state.savePath, chooser.chosenPath().toStdString());

    // The OK button is next in the tab order once it shows, and Space presses it.
    auto* ok = chooser.findChild<QPushButton*>(QStringLiteral("Command1"));
    const QList<QWidget*> chain = TabChain(saves);
    QVERIFY(chain.size() > 1);
    QCOMPARE(chain[1], ok);
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Space);
    QCOMPARE(host.shown, (QStringList{QStringLiteral("Form2"), QStringLiteral("Form2")}));

    // A double click on a save opens it too; a single click only chooses.
    host.shown.clear();
    QListWidgetItem* item = saves->item(0);
    const QPoint at = saves->visualItemRect(item).center();
    QTest::mouseClick(saves->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(host.shown.isEmpty());
    QTest::mouseDClick(saves->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(host.shown, QStringList{QStringLiteral("Form2")});

    // Esc does not end the program from the chooser.
    QTest::keyClick(&chooser, Qt::Key_Escape);
    QVERIFY(chooser.isVisible());
  }

  void tooltipsShowStoredCodeAndCountAfterApply() {
    test::EditorOnFile e;
    ui::Form2& editor = *e.form;
    ProgramState& state = e.state;
    QVERIFY(editor.Load().ok());
    QCOMPARE(editor.boxEditor(3)->toolTip(),
             QStringLiteral("コード 200 ／ 個数 7\n右クリック：個数など ／ 文字を打つと検索"));
    editor.carriedEditor(5)->setCurrentIndex(7);
    editor.boxEditor(3)->setCurrentIndex(23);
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    // The first line is the stored slot; slots that differ from the file
    // say so on the lines below it.
    QCOMPARE(editor.boxEditor(3)->toolTip().section(QLatin1Char('\n'), 0, 0), QStringLiteral("コード 23 ／ 個数 100"));
    for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
      const ItemSlot slot = state.inventory.carried[i];
      QCOMPARE(editor.carriedEditor(i)->toolTip().section(QLatin1Char('\n'), 0, 0),
               QStringLiteral("コード %1 ／ 個数 %2").arg(slot.code).arg(slot.count));
    }
  }
};

VARNOK_WINDOW_TEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
