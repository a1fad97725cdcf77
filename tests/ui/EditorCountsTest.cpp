// SPDX-License-Identifier: GPL-3.0-or-later
// The stored counts and the menus that change them: each slot's context
// menu and the count window, the counts the slots show, the count keys, and
// the list headings' menus.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QUndoStack>
#include <QtTest>

#include "EditorTestSupport.h"
#include "UiTestSupport.h"
#include "WindowTestMain.h"
#include "ui/SlotEditor.h"

using namespace varnok;
using varnok::test::Bytes;
using varnok::test::Choose;
using varnok::test::FirstLine;
using varnok::test::LooksPending;
using varnok::test::MenuAction;
using varnok::test::TypeCount;

namespace {

using Editor = test::EditorOnFile;

}  // namespace

class EditorCountsTest : public QObject {
  Q_OBJECT

 private slots:
  void contextMenuOffersCountsForStoredItemsOnly_data() {
    QTest::addColumn<int>("slot");  // carried 0-7, box 8 on
    QTest::addColumn<int>("pick");  // -2: no pick
    QTest::addColumn<QString>("reason");
    QTest::newRow("stored item") << 2 << -2 << QString();
    QTest::newRow("empty slot") << 6 << -2 << QStringLiteral("空きのスロットに個数はありません");
    QTest::newRow("name not applied") << 8 << 23 << QStringLiteral("名前を反映してから個数を変更できます");
    QTest::newRow("picked away and back") << 8 << -3 << QString();
  }
  void contextMenuOffersCountsForStoredItemsOnly() {
    QFETCH(int, slot);
    QFETCH(int, pick);
    QFETCH(QString, reason);
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QComboBox* editor = slot < 8 ? e.form->carriedEditor(slot) : e.form->boxEditor(slot - 8);
    if (pick >= 0) {
      Editor::pick(editor, pick);
    } else if (pick == -3) {
      const int was = editor->currentIndex();
      Editor::pick(editor, 5);
      Editor::pick(editor, was);
    }
    e.form->OpenContextMenu(editor);
    QVERIFY(e.form->contextMenu() != nullptr);
    QAction* change = MenuAction(*e.form, "ChangeCount");
    QAction* reset = MenuAction(*e.form, "DefaultCount");
    QVERIFY(change != nullptr && reset != nullptr);
    QCOMPARE(change->text(), QStringLiteral("個数を変更…"));
    QCOMPARE(reset->text(), QStringLiteral("標準の個数に戻す"));
    QCOMPARE(change->isEnabled(), reason.isEmpty());
    QCOMPARE(reset->isEnabled(), reason.isEmpty());
    QAction* why = MenuAction(*e.form, "Reason");
    QCOMPARE(why != nullptr, !reason.isEmpty());
    if (why != nullptr) {
      QCOMPARE(why->text(), reason);
      QCOMPARE(change->toolTip(), reason);
    }
    // A disabled entry does nothing even when triggered.
    e.host.actions[QStringLiteral("CountWindow")] = TypeCount(QStringLiteral("9"));
    change->trigger();
    QCOMPARE(e.host.shown.contains(QStringLiteral("CountWindow")), reason.isEmpty());
  }

  void countWindowSetsTheStoredCount_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("count");
    QTest::newRow("a count") << QStringLiteral("42") << false << 42;
    QTest::newRow("the largest") << QStringLiteral("255") << false << 255;
    QTest::newRow("past 255 cannot be typed") << QStringLiteral("300") << false << 30;
    QTest::newRow("letters cannot be typed") << QStringLiteral("7x") << false << 7;
    QTest::newRow("zero") << QStringLiteral("0") << false << 0;
    QTest::newRow("cancel") << QStringLiteral("42") << true << 15;
  }
  void countWindowSetsTheStoredCount() {
    QFETCH(QString, typed);
    QFETCH(bool, cancel);
    QFETCH(int, count);
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QComboBox* editor = e.form->carriedEditor(2);  // code 19, count 15
    QString label;
    e.host.actions[QStringLiteral("CountWindow")] = [&](QDialog& window) {
      label = window.findChild<QLabel*>(QStringLiteral("Label1"))->text();
      QCOMPARE(window.windowTitle(), QStringLiteral("個数の変更"));
      QCOMPARE(window.findChild<QSpinBox*>(QStringLiteral("Count"))->value(), 15);
      if (cancel) {
        QTest::keyClicks(window.findChild<QSpinBox*>(QStringLiteral("Count")), typed);
        QTest::keyClick(&window, Qt::Key_Escape);
      } else {
        TypeCount(typed)(window);
      }
    };
    e.form->OpenContextMenu(editor);
    Choose(*e.form, "ChangeCount");
    QCOMPARE(label, QStringLiteral("所持アイテム 3：ﾊﾝﾄﾞｶﾞﾝ"));
    QCOMPARE(e.state.inventory.carried[2], (ItemSlot{19, static_cast<std::uint8_t>(count)}));
    QCOMPARE(FirstLine(editor->toolTip()), QStringLiteral("コード 19 ／ 個数 %1").arg(count));
    QCOMPARE(editor->font().bold(), !cancel);
    QCOMPARE(editor->toolTip().contains(QStringLiteral("ファイル: コード 19 ／ 個数 15")), !cancel);
    QCOMPARE(e.form->undoStack()->count(), cancel ? 0 : 1);
    QCOMPARE(editor->currentText(), QStringLiteral("ﾊﾝﾄﾞｶﾞﾝ"));

    // The count is saved like any applied change, and the cue goes.
    e.click("Command4");
    QCOMPARE(test::ReadBytes(e.path)[test::CarriedAt(2) + 1], std::byte(static_cast<unsigned char>(count)));
    QVERIFY(!editor->font().bold());
  }

  void defaultCountUndoAndRedo() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QComboBox* editor = e.form->carriedEditor(3);  // bullets, 60
    e.form->OpenContextMenu(editor);
    Choose(*e.form, "DefaultCount");
    QCOMPARE(e.state.inventory.carried[3], (ItemSlot{20, 100}));
    e.form->OpenContextMenu(editor);
    QAction* undo = MenuAction(*e.form, "Undo");
    QAction* redo = MenuAction(*e.form, "Redo");
    QVERIFY(undo != nullptr && redo != nullptr);
    QCOMPARE(undo->text(), QStringLiteral("元に戻す 標準の個数（所持アイテム 4）"));
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    undo->trigger();
    QCOMPARE(e.state.inventory.carried[3], (ItemSlot{20, 60}));
    QVERIFY(!editor->font().bold());
    QCOMPARE(redo->text(), QStringLiteral("やり直す 標準の個数（所持アイテム 4）"));
    redo->trigger();
    QCOMPARE(e.state.inventory.carried[3], (ItemSlot{20, 100}));
    QVERIFY(editor->font().bold());
    // Already the default: no step.
    Choose(*e.form, "DefaultCount");
    QCOMPARE(e.form->undoStack()->count(), 1);
  }

  // Every filled slot shows its count; an empty slot none; a slot waiting
  // for an apply shows what applying will give, marked as pending, and its
  // tooltip says so first.
  void countsAreShownInTheSlots() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    auto* ammo = qobject_cast<ui::SlotEditor*>(e.form->carriedEditor(3));  // 20, 60
    auto* empty = qobject_cast<ui::SlotEditor*>(e.form->carriedEditor(6));
    auto* box = qobject_cast<ui::SlotEditor*>(e.form->boxEditor(0));  // 30, 3
    QVERIFY(ammo != nullptr && empty != nullptr && box != nullptr);
    QCOMPARE(ammo->countText(), QStringLiteral("×60"));
    QCOMPARE(empty->countText(), QString());
    QVERIFY(ammo->accessibleDescription().contains(QStringLiteral("個数 60")));
    Editor::pick(box, 90);  // diamond key: one
    QCOMPARE(box->countText(), QStringLiteral("×1"));
    QVERIFY(box->pendingMark());
    QCOMPARE(FirstLine(box->toolTip()), QStringLiteral("反映すると：ﾀﾞｲﾔのｶｷﾞ ／ 個数 1"));
    QVERIFY(box->toolTip().contains(QStringLiteral("ファイル: コード 30 ／ 個数 3")));
    QVERIFY(box->toolTip().endsWith(QStringLiteral("右クリック：個数など ／ 文字を打つと検索")));
    Editor::pick(box, 0);
    QCOMPARE(box->countText(), QString());
    Editor::pick(box, 30);
    QVERIFY(!box->pendingMark());
    QCOMPARE(box->countText(), QStringLiteral("×3"));

    // A name that several items share shows which one: as stored, and as
    // picked while it waits.
    auto* film = qobject_cast<ui::SlotEditor*>(e.form->boxEditor(2));  // 69, 1
    QCOMPARE(film->paintedName(), QStringLiteral("ﾌｨﾙﾑ 69"));
    Editor::pick(film, 80);
    QCOMPARE(film->paintedName(), QStringLiteral("ﾌｨﾙﾑ 80"));
    Editor::pick(film, 87);
    QCOMPARE(film->paintedName(), QStringLiteral("写真 87"));
    Editor::pick(film, 38);
    QCOMPARE(film->paintedName(), QStringLiteral("ｸﾞﾘｰﾝﾊｰﾌﾞ"));

    // A long name gives way to the count: the name is elided, the count
    // stays whole, and the full name is in the tooltip and accessible name.
    Editor::pick(box, 10);  // ｸﾞﾚﾈｰﾄﾞﾗﾝﾁｬｰ(火炎弾)
    e.click("Command2");
    box->setFixedWidth(box->width() / 2);
    const QString painted = box->paintedName();
    QVERIFY2(painted.endsWith(QChar(0x2026)), qPrintable(painted));
    QCOMPARE(box->countText(), QStringLiteral("×15"));
    QVERIFY(box->countRect().width() >= box->fontMetrics().horizontalAdvance(QStringLiteral("×15")));
    QVERIFY(box->toolTip().startsWith(QStringLiteral("コード 10 ／ 個数 15")));
    QCOMPARE(box->currentText(), QStringLiteral("ｸﾞﾚﾈｰﾄﾞﾗﾝﾁｬｰ(火炎弾)"));
  }

  // Ctrl+↑/↓ by one, with Shift by ten, within 0..255; repeated presses in
  // one slot are one undo step; F2 opens the count window; none of it works
  // where the slot menu's count entries are disabled.
  void countKeys() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    QComboBox* ammo = e.form->carriedEditor(3);  // 20, 60
    ammo->setFocus();
    QTest::keyClick(ammo, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(ammo, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(ammo, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(e.state.inventory.carried[3], (ItemSlot{20, 72}));
    QCOMPARE(ammo->currentIndex(), 20);
    QCOMPARE(e.form->undoStack()->count(), 1);
    QTest::keyClick(ammo, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(e.state.inventory.carried[3].count, 62);
    e.form->undoStack()->undo();
    QCOMPARE(e.state.inventory.carried[3].count, 60);
    for (int i = 0; i < 30; ++i) {
      QTest::keyClick(ammo, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QCOMPARE(e.state.inventory.carried[3].count, 255);

    e.host.actions[QStringLiteral("CountWindow")] = TypeCount(QStringLiteral("7"));
    QTest::keyClick(ammo, Qt::Key_F2);
    QCOMPARE(e.host.shown.last(), QStringLiteral("CountWindow"));
    QCOMPARE(e.state.inventory.carried[3].count, 7);
    // The focus comes back to the slot once the window has closed.
    QCOMPARE(QApplication::focusWidget(), ammo);

    // An empty slot and a slot whose new name is not applied take no count.
    QComboBox* empty = e.form->carriedEditor(6);
    empty->setFocus();
    QTest::keyClick(empty, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(e.state.inventory.carried[6], (ItemSlot{0, 0}));
    Editor::pick(ammo, 21);
    ammo->setFocus();
    const int steps = e.form->undoStack()->count();
    QTest::keyClick(ammo, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(ammo, Qt::Key_F2);
    QCOMPARE(e.state.inventory.carried[3].count, 7);
    QCOMPARE(e.form->undoStack()->count(), steps);
    QCOMPARE(e.host.shown.count(QStringLiteral("CountWindow")), 1);
  }

  // Right-clicking a list's heading offers the list-wide actions; each is
  // one undo step.
  void listWideActionsAreSingleSteps() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    const Inventory loaded{e.state.inventory.carried, e.state.inventory.box};
    e.form->OpenListMenu(true);
    QVERIFY(MenuAction(*e.form, "EmptyBox") == nullptr);
    Choose(*e.form, "AllDefaultCounts");
    QCOMPARE(e.state.inventory.carried[3], (ItemSlot{20, 100}));
    QCOMPARE(e.state.inventory.carried[0], (ItemSlot{17, 15}));
    QCOMPARE(e.state.inventory.box, loaded.box);
    QCOMPARE(e.form->undoStack()->count(), 1);

    Editor::pick(e.form->boxEditor(5), 24);  // a waiting name is replaced too
    e.form->OpenListMenu(false);
    Choose(*e.form, "EmptyBox");
    for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
      QCOMPARE(e.state.inventory.box[i].code, ItemCode{0});
      QCOMPARE(e.form->boxEditor(i)->currentIndex(), 0);
    }
    QCOMPARE(e.form->undoStack()->count(), 3);
    e.form->undoStack()->undo();
    QCOMPARE(e.state.inventory.box, loaded.box);
    QCOMPARE(e.form->boxEditor(5)->currentIndex(), 24);
    QVERIFY(LooksPending(e.form->boxEditor(5)));
    e.form->undoStack()->undo();
    e.form->undoStack()->undo();
    QCOMPARE(e.state.inventory.carried, loaded.carried);

    // The same actions stand in every slot's menu.
    e.form->OpenContextMenu(e.form->boxEditor(3));
    QVERIFY(MenuAction(*e.form, "EmptyBox") != nullptr);
    QVERIFY(MenuAction(*e.form, "AllDefaultCounts") != nullptr);
    QCOMPARE(MenuAction(*e.form, "MenuCountUp")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Up));
    QCOMPARE(MenuAction(*e.form, "ChangeCount")->shortcut(), QKeySequence(Qt::Key_F2));
    e.form->contextMenu()->close();
  }

  // After a list-wide action the hint line says how many slots it changed,
  // whole, or that nothing needed it; the next step clears it.
  void listWideActionsSayHowManySlotsChanged_data() {
    QTest::addColumn<bool>("carried");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("waitingBoxSlot");  // a name picked in this box slot first; -1 none
    QTest::addColumn<bool>("twice");
    QTest::addColumn<QString>("line");
    QTest::newRow("carried counts") << true << "AllDefaultCounts" << -1 << false
                                    << QStringLiteral("所持アイテムの 1 つのスロットの個数を標準に戻しました。");
    QTest::newRow("carried counts again")
        << true << "AllDefaultCounts" << -1 << true << QStringLiteral("所持アイテムに、標準に戻す個数はありません。");
    QTest::newRow("box counts") << false << "AllDefaultCounts" << -1 << false
                                << QStringLiteral("アイテムボックスの 2 つのスロットの個数を標準に戻しました。");
    QTest::newRow("box emptied, a waiting name among them")
        << false << "EmptyBox" << 10 << false << QStringLiteral("アイテムボックスの 5 つのスロットを空にしました。");
    QTest::newRow("box emptied again") << false << "EmptyBox" << -1 << true
                                       << QStringLiteral("アイテムボックスはもう空です。");
  }
  void listWideActionsSayHowManySlotsChanged() {
    QFETCH(bool, carried);
    QFETCH(QString, action);
    QFETCH(int, waitingBoxSlot);
    QFETCH(bool, twice);
    QFETCH(QString, line);
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    if (waitingBoxSlot >= 0) {
      Editor::pick(e.form->boxEditor(static_cast<std::size_t>(waitingBoxSlot)), 24);
    }
    const QByteArray name = action.toUtf8();
    for (int round = twice ? 0 : 1; round < 2; ++round) {
      e.form->OpenListMenu(carried);
      Choose(*e.form, name.constData());
    }
    QCOMPARE(e.form->hintLine()->text(), line);
    QCOMPARE(e.form->hintLine()->toolTip(), line);
    if (!twice) {
      e.form->undoStack()->undo();
      QCOMPARE(e.form->hintLine()->text(), QString());
    }
  }
};

VARNOK_WINDOW_TEST_MAIN(EditorCountsTest)
#include "EditorCountsTest.moc"
