// SPDX-License-Identifier: GPL-3.0-or-later
// Moving items in the editor: cut, copy and paste by keys, sending an item
// to the other list from the slot menu, each one undo step with its count
// kept, and the hint line's word when nothing moves.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUndoStack>
#include <QtTest>

#include "EditorTestSupport.h"
#include "UiTestSupport.h"
#include "WindowTestMain.h"
#include "ui/SlotEditor.h"

using namespace varnok;
using varnok::test::Choose;
using varnok::test::MenuAction;

namespace {

using Editor = test::EditorOnFile;

void Press(QComboBox* editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
  editor->setFocus();
  QTest::keyClick(editor, key, modifiers);
}

// Where a player takes hold of a slot: on its name, left of the count.
QPoint Grip(const QComboBox* editor) { return {editor->width() / 4, editor->height() / 2}; }

// The mouse pressed on `editor` and moved past the drag distance.
void DragFrom(QComboBox* editor) {
  const QPoint at = Grip(editor);
  QTest::mousePress(editor, Qt::LeftButton, {}, at);
  QTest::mouseMove(editor, at + QPoint(QApplication::startDragDistance() + 2, 0));
  QTest::mouseRelease(editor, Qt::LeftButton, {}, at + QPoint(QApplication::startDragDistance() + 2, 0));
}

// Lets go of the drag's data over `editor`; whether the slot took it.
bool DropOn(QComboBox* editor, const QMimeData& data, Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPoint at = editor->rect().center();
  QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, modifiers);
  QApplication::sendEvent(editor, &enter);
  if (!enter.isAccepted()) {
    return false;
  }
  if (!static_cast<ui::SlotEditor*>(editor)->dropMark()) {
    return false;
  }
  QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, modifiers);
  QApplication::sendEvent(editor, &drop);
  return drop.isAccepted() && !static_cast<ui::SlotEditor*>(editor)->dropMark();
}

}  // namespace

class EditorMovesTest : public QObject {
  Q_OBJECT

 private slots:
  // The sample carries handgun bullets ×60 in slot 4: cut there and pasted
  // into box slot 12, they arrive with their 60, the carried list is put in
  // order as an apply would, and undo takes both lists back. Saved, the
  // file holds the moved bytes.
  void cutAndPasteMovesTheItemWithItsCount() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    const Inventory loaded{e.state.inventory.carried, e.state.inventory.box};
    Press(e.form->carriedEditor(3), Qt::Key_X);
    QCOMPARE(e.state.inventory.carried[3], (ItemSlot{20, 60}));  // nothing moves before the paste
    Press(e.form->boxEditor(11), Qt::Key_V);
    QCOMPARE(e.state.inventory.box[11], (ItemSlot{20, 60}));
    QCOMPARE(e.state.inventory.carried[2], (ItemSlot{35, 1}));
    QCOMPARE(e.state.inventory.carried[3], (ItemSlot{19, 15}));
    QCOMPARE(e.state.inventory.carried[4], (ItemSlot{0, 0}));
    QCOMPARE(e.form->boxEditor(11)->currentIndex(), 20);
    QCOMPARE(e.form->undoStack()->count(), 1);
    QCOMPARE(e.form->undoStack()->undoText(), QStringLiteral("移動：ﾊﾝﾄﾞｶﾞﾝの弾 ×60 を 所持 4 から ボックス 12 へ"));
    QVERIFY(!e.form->hintLine()->text().isEmpty());  // what the carried order moved

    // The cut is used up: a second paste moves nothing more.
    Press(e.form->boxEditor(20), Qt::Key_V);
    QCOMPARE(e.form->undoStack()->count(), 1);
    QCOMPARE(e.form->hintLine()->text(), QStringLiteral("貼り付けるものがありません（先に Ctrl+X か Ctrl+C）"));

    e.click("Command4");
    const test::Bytes saved = test::ReadBytes(e.path);
    QCOMPARE(std::to_integer<int>(saved[test::BoxAt(11)]), 20);
    QCOMPARE(std::to_integer<int>(saved[test::BoxAt(11) + 1]), 60);

    e.form->undoStack()->undo();
    QCOMPARE(e.state.inventory.carried, loaded.carried);
    QCOMPARE(e.state.inventory.box, loaded.box);
    QCOMPARE(e.form->carriedEditor(3)->currentIndex(), 20);
    QCOMPARE(e.form->boxEditor(11)->currentIndex(), 0);
  }

  void copyAndPasteLeavesTheSourceAndOverwritesTheTarget() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    Press(e.form->boxEditor(0), Qt::Key_C);  // 30 ×3
    Press(e.form->boxEditor(3), Qt::Key_V);  // 200 ×7, overwritten
    Press(e.form->boxEditor(5), Qt::Key_V);  // a copy can be pasted again
    QCOMPARE(e.state.inventory.box[0], (ItemSlot{30, 3}));
    QCOMPARE(e.state.inventory.box[3], (ItemSlot{30, 3}));
    QCOMPARE(e.state.inventory.box[5], (ItemSlot{30, 3}));
    QCOMPARE(e.form->undoStack()->count(), 2);
  }

  // The slot menu names the keys and sends to the first empty slot of the
  // other list, the handgun with its 15.
  void theSlotMenuSendsToTheOtherList() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    e.form->OpenContextMenu(e.form->carriedEditor(2));
    QAction* send = MenuAction(*e.form, "Send");
    QVERIFY(send != nullptr);
    QCOMPARE(send->text(), QStringLiteral("ボックスへ送る"));
    QCOMPARE(send->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    for (const char* name : {"Cut", "Copy", "Paste"}) {
      QVERIFY2(MenuAction(*e.form, name) != nullptr, name);
    }
    Choose(*e.form, "Send");
    QCOMPARE(e.state.inventory.box[4], (ItemSlot{19, 15}));
    QCOMPARE(e.state.inventory.carried[2], (ItemSlot{35, 1}));
    QCOMPARE(e.state.inventory.carried[3], (ItemSlot{20, 60}));

    e.form->OpenContextMenu(e.form->boxEditor(4));
    QCOMPARE(MenuAction(*e.form, "Send")->text(), QStringLiteral("所持アイテムへ送る"));
    e.form->contextMenu()->close();
    Press(e.form->boxEditor(4), Qt::Key_B);  // and back, by the key
    QCOMPARE(e.state.inventory.box[4], (ItemSlot{0, 0}));
    QCOMPARE(e.state.inventory.carried[2], (ItemSlot{19, 15}));
    QCOMPARE(e.state.inventory.carried[4], (ItemSlot{20, 60}));
    QCOMPARE(e.form->undoStack()->count(), 2);
  }

  // A press that moves the mouse starts a drag instead of opening the
  // slot's list; let go over box slot 12, the bullets arrive with their 60,
  // and with Ctrl held a copy stays behind. A click alone opens the list.
  void draggingASlotMovesOrCopiesItsItem() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    QComboBox* bullets = e.form->carriedEditor(3);
    DragFrom(bullets);
    QCOMPARE(e.host.drags, 1);
    QVERIFY(!bullets->view()->isVisible());
    QCOMPARE(e.state.inventory.carried[3], (ItemSlot{20, 60}));
    QVERIFY(DropOn(e.form->boxEditor(11), e.host.dragged));
    QCOMPARE(e.state.inventory.box[11], (ItemSlot{20, 60}));
    QCOMPARE(e.form->undoStack()->count(), 1);
    QCOMPARE(e.form->undoStack()->undoText(), QStringLiteral("移動：ﾊﾝﾄﾞｶﾞﾝの弾 ×60 を 所持 4 から ボックス 12 へ"));

    DragFrom(e.form->boxEditor(0));  // 30 ×3
    QVERIFY(DropOn(e.form->boxEditor(7), e.host.dragged, Qt::CopyAction, Qt::ControlModifier));
    QCOMPARE(e.state.inventory.box[0], (ItemSlot{30, 3}));
    QCOMPARE(e.state.inventory.box[7], (ItemSlot{30, 3}));
    QCOMPARE(e.form->undoStack()->count(), 2);

    // Dropped where it came from: nothing.
    DragFrom(e.form->boxEditor(7));
    QVERIFY(DropOn(e.form->boxEditor(7), e.host.dragged));
    QCOMPARE(e.form->undoStack()->count(), 2);

    QComboBox* empty = e.form->boxEditor(20);
    QTest::mouseClick(empty, Qt::LeftButton, {}, Grip(empty));
    QTRY_VERIFY(empty->view()->isVisible());
    empty->hidePopup();
    QCOMPARE(e.host.drags, 3);
  }

  // A drop that cannot be changes nothing and says why; another window's
  // slot is not taken for one of this window's.
  void aDropThatCannotBeSaysWhy() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    const Inventory loaded{e.state.inventory.carried, e.state.inventory.box};
    DragFrom(e.form->boxEditor(30));  // empty: no drag
    QCOMPARE(e.host.drags, 0);
    QCOMPARE(e.form->hintLine()->text(), QStringLiteral("移すアイテムがありません。"));

    Editor::pick(e.form->boxEditor(6), 47);
    DragFrom(e.form->boxEditor(0));
    QVERIFY(DropOn(e.form->boxEditor(6), e.host.dragged));
    QCOMPARE(e.form->hintLine()->text(),
             QStringLiteral(
                 "ボックス 7 の名前がまだ反映されていないので、移せません。先に反映するか、元に戻してください。"));

    Editor other;
    QVERIFY(other.form->Load().ok());
    other.form->show();
    DragFrom(other.form->boxEditor(1));
    QVERIFY(!DropOn(e.form->boxEditor(12), other.host.dragged));
    QCOMPARE(e.state.inventory.carried, loaded.carried);
    QCOMPARE(e.state.inventory.box, loaded.box);
  }

  // Nothing moves, and the line says why: an empty slot cut, a name that
  // waits to be applied in the target.
  void aMoveThatCannotBeSaysWhy() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    const Inventory loaded{e.state.inventory.carried, e.state.inventory.box};
    Press(e.form->boxEditor(30), Qt::Key_X);
    QCOMPARE(e.form->hintLine()->text(), QStringLiteral("移すアイテムがありません。"));
    Editor::pick(e.form->boxEditor(6), 47);
    Press(e.form->boxEditor(0), Qt::Key_X);
    Press(e.form->boxEditor(6), Qt::Key_V);
    QCOMPARE(e.form->hintLine()->text(),
             QStringLiteral(
                 "ボックス 7 の名前がまだ反映されていないので、移せません。先に反映するか、元に戻してください。"));
    QCOMPARE(e.state.inventory.carried, loaded.carried);
    QCOMPARE(e.state.inventory.box, loaded.box);
  }
};

VARNOK_WINDOW_TEST_MAIN(EditorMovesTest)
#include "EditorMovesTest.moc"
