// SPDX-License-Identifier: GPL-3.0-or-later
// The editor from the keyboard, and the wheel: moving through the slots,
// the focus ring, a whole edit with keys alone, and the wheel turning only
// the focused slot.
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QUndoStack>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>

#include "EditorTestSupport.h"
#include "UiTestSupport.h"
#include "WindowTestMain.h"
#include "ui/FocusRing.h"
#include "ui/Form1.h"
#include "ui/SlotEditor.h"

using namespace varnok;
using varnok::test::Bytes;
using varnok::test::Choose;
using varnok::test::LooksPending;
using varnok::test::TypeCount;

namespace {

using Editor = test::EditorOnFile;

// How many pixels of the widget's outermost two-pixel border are in the
// highlight colour, as drawn now.
int RingPixels(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  const QRgb ring = widget->palette().color(QPalette::Active, QPalette::Highlight).rgb();
  const int w = image.width();
  const int h = image.height();
  int count = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool border = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
      if (border && image.pixel(x, y) == ring) {
        ++count;
      }
    }
  }
  return count;
}

}  // namespace

class EditorKeysTest : public QObject {
  Q_OBJECT

 private slots:
  // Each button's tooltip says what it does and a key that does it: the
  // key named is one the editor binds for that very action, and pressing
  // it there does what the button does.
  void theButtonsTellTheirKeys_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");  // the shortcut's action; none for Esc
    QTest::addColumn<QString>("says");
    QTest::newRow("所持アイテム変更") << "Command1"
                                      << "ApplyFocused"
                                      << "所持アイテムに反映";
    QTest::newRow("ｱｲﾃﾑﾎﾞｯｸｽ内変更") << "Command2"
                                     << "ApplyFocused"
                                     << "アイテムボックスに反映";
    QTest::newRow("ﾃﾞｰﾀ保存") << "Command4"
                              << "Save"
                              << "保存";
    QTest::newRow("戻る") << "Command3"
                          << ""
                          << "戻る";
  }
  void theButtonsTellTheirKeys() {
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(QString, says);
    Editor e;
    QVERIFY(e.form->Load().ok());
    const QString tip = e.form->findChild<QPushButton*>(button)->toolTip();
    QVERIFY2(tip.contains(says), qPrintable(tip));
    // The key is written last, in the parentheses.
    const qsizetype open = std::max(tip.lastIndexOf(QLatin1Char(' ')), tip.lastIndexOf(QStringLiteral("（")));
    const qsizetype close = tip.lastIndexOf(QStringLiteral("）"));
    QVERIFY2(open > 0 && close == tip.size() - 1, qPrintable(tip));
    const QKeySequence named = QKeySequence::fromString(tip.mid(open + 1, close - open - 1), QKeySequence::NativeText);
    QVERIFY2(!named.isEmpty(), qPrintable(tip));
    if (action.isEmpty()) {
      QCOMPARE(named, QKeySequence(QKeySequence::Cancel));
    } else {
      const auto* bound = e.form->findChild<QAction*>(action);
      QVERIFY(bound != nullptr);
      QVERIFY2(bound->shortcuts().contains(named), qPrintable(tip));
    }

    // Pressed where the tooltip says, the key does what the button does.
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    e.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(e.form.get()));
    QComboBox* slot = button == QStringLiteral("Command2") ? e.form->boxEditor(4) : e.form->carriedEditor(4);
    slot->setFocus();
    const bool applies = action == QStringLiteral("ApplyFocused");
    if (applies) {
      slot->setCurrentIndex(slot->currentIndex() == 21 ? 22 : 21);  // ammunition, waiting to be applied
      QVERIFY(LooksPending(slot));
    }
    const QKeyCombination keys = named[0];
    QTest::keyClick(slot, keys.key(), keys.keyboardModifiers());
    if (applies) {
      QVERIFY(!LooksPending(slot));
    } else if (action == QStringLiteral("Save")) {
      QCOMPARE(e.host.shown, QStringList{QStringLiteral("Form4")});
    } else {
      QVERIFY(!e.form->isVisible());
    }
  }

  // Ctrl with ← → Home End moves the focus through the slots in order.
  void controlArrowsMoveThroughTheGrid() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    e.form->carriedEditor(7)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), e.form->boxEditor(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), e.form->carriedEditor(7));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), e.form->boxEditor(64));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), e.form->boxEditor(64));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), e.form->carriedEditor(0));
    // Nothing was picked on the way.
    QCOMPARE(e.form->undoStack()->count(), 0);
  }

  void focusRingShowsOnSlotEditorsAndChooserLists() {
    ui::InstallFocusRing();
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    e.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(e.form.get()));
    QComboBox* first = e.form->carriedEditor(0);
    QComboBox* second = e.form->boxEditor(0);
    first->setFocus();
    QVERIFY(first->hasFocus());
    const int focused = RingPixels(first);
    second->setFocus();
    QCOMPARE(RingPixels(first), 0);
    // Most of the border: the ring goes all the way round.
    QVERIFY2(focused > first->width() + first->height(), qPrintable(QString::number(focused)));
    QVERIFY(RingPixels(second) > second->width() + second->height());
    e.form->hide();

    ProgramState state;
    auto files = MakePlatformFileAccess();
    test::RecordingModalHost host;
    ui::Form1 chooser(state, *files, host);
    chooser.show();
    chooser.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&chooser));
    const QList<QWidget*> lists = {chooser.findChild<QComboBox*>(),
                                   chooser.findChild<QListWidget*>(QStringLiteral("Dir1")),
                                   chooser.findChild<QListWidget*>(QStringLiteral("File1"))};
    for (QWidget* list : lists) {
      QVERIFY(list != nullptr);
      list->setFocus();
      QVERIFY2(RingPixels(list) > list->width() + list->height(), qPrintable(list->objectName()));
    }
    lists.first()->setFocus();
    QCOMPARE(RingPixels(lists.last()), 0);
  }

  void keyboardAlone() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    e.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(e.form.get()));
    QComboBox* carried = e.form->carriedEditor(5);
    QComboBox* box = e.form->boxEditor(0);
    Editor::pick(carried, 7);
    Editor::pick(box, 23);

    // Enter in a box slot presses nothing; Ctrl+Enter applies the box only.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(LooksPending(carried));
    QVERIFY(LooksPending(box));
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(e.state.inventory.box[0], (ItemSlot{23, 100}));
    QVERIFY(LooksPending(carried));
    for (const char* name : {"Command1", "Command2", "Command3", "Command4"}) {
      auto* button = e.form->findChild<QPushButton*>(QString::fromUtf8(name));
      QVERIFY(!button->autoDefault() && !button->isDefault());
    }

    // Ctrl+Z and Ctrl+Y; Ctrl+Shift+Z redoes as well.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.state.inventory.box[0], (ItemSlot{30, 3}));
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(e.state.inventory.box[0], (ItemSlot{23, 100}));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(e.state.inventory.box[0], (ItemSlot{23, 100}));

    // Shift+F10 opens the slot's menu; its count entry opens the count
    // window.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(e.form->contextMenu() != nullptr);
    QVERIFY(e.form->contextMenu()->isVisible());
    e.form->contextMenu()->close();
    QTest::keyClick(box, Qt::Key_Menu);
    QVERIFY(e.form->contextMenu() != nullptr);
    e.host.actions[QStringLiteral("CountWindow")] = TypeCount(QStringLiteral("12"));
    Choose(*e.form, "ChangeCount");
    QCOMPARE(e.state.inventory.box[0], (ItemSlot{23, 12}));

    // Ctrl+S saves through the question: the carried pick is pending.
    e.host.press(QStringLiteral("SaveQuestion"), "Command1");
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(e.host.shown,
             (QStringList{QStringLiteral("CountWindow"), QStringLiteral("SaveQuestion"), QStringLiteral("Form4")}));
    const Bytes after = test::ReadBytes(e.path);
    QCOMPARE(after[test::BoxAt(0) + 1], std::byte{12});
    QCOMPARE(after[test::CarriedAt(3)], std::byte{7});

    // Esc with a pick pending asks; Esc in the question stays, Space on
    // "保存せずに戻る" leaves.
    Editor::pick(box, 24);
    e.host.actions[QStringLiteral("CloseQuestion")] = [](QDialog& window) { QTest::keyClick(&window, Qt::Key_Escape); };
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(e.form->isVisible());
    e.host.actions[QStringLiteral("CloseQuestion")] = [](QDialog& window) {
      auto* leave = window.findChild<QPushButton*>(QStringLiteral("Command2"));
      leave->setFocus();
      QTest::keyClick(leave, Qt::Key_Space);
    };
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!e.form->isVisible());
    QCOMPARE(e.host.shown.count(QStringLiteral("CloseQuestion")), 2);
    QCOMPARE(test::ReadBytes(e.path)[test::BoxAt(0)], std::byte{23});
  }
  void theWheelChangesOnlyTheFocusedSlot() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    QComboBox* other = e.form->boxEditor(10);
    QComboBox* focused = e.form->boxEditor(11);
    focused->setFocus();
    QVERIFY(focused->hasFocus());
    auto turn = [](QComboBox* editor) {
      const QPointF at(editor->width() / 2.0, editor->height() / 2.0);
      QWheelEvent wheel(at, editor->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(editor, &wheel);
    };
    turn(other);
    QCOMPARE(other->currentIndex(), 0);
    QVERIFY(!other->hasFocus());
    QCOMPARE(e.form->undoStack()->count(), 0);
    turn(focused);
    QCOMPARE(focused->currentIndex(), 1);
    QCOMPARE(e.form->undoStack()->count(), 1);
  }
};

VARNOK_WINDOW_TEST_MAIN(EditorKeysTest)
#include "EditorKeysTest.moc"
