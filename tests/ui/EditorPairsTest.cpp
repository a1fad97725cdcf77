// SPDX-License-Identifier: GPL-3.0-or-later
// Two-slot weapon pairs in the editor: where the focus and the hint line
// go after the pair warning, mending a pair from the slot menu, and one
// count for both slots of a carried pair, from every way a count changes.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QUndoStack>
#include <QtTest>

#include <array>
#include <utility>

#include "EditorTestSupport.h"
#include "UiTestSupport.h"
#include "items/ItemTable.h"
#include "ui/SlotEditor.h"

using namespace varnok;
using varnok::test::Choose;
using varnok::test::LooksPending;
using varnok::test::MenuAction;
using varnok::test::TypeCount;

namespace {

using Editor = test::EditorOnFile;

// The sample save (rocket launcher ×15 in carried 1 and 2, handgun, handgun
// bullets ×60, first-aid spray, then empty), with the rocket launcher's
// two counts as given.
test::Bytes WithRocketCounts(int first, int second) {
  test::Bytes bytes = test::SampleSave();
  test::SetSlot(bytes, test::CarriedAt(0), 17, static_cast<std::uint8_t>(first), 1);
  test::SetSlot(bytes, test::CarriedAt(1), 17, static_cast<std::uint8_t>(second), 2);
  return bytes;
}

// Shown and active, so that a click on a button takes the focus as it
// does for a player.
void Show(Editor& e) {
  QVERIFY(e.form->Load().ok());
  e.form->show();
  e.form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(e.form.get()));
}

QString Rocket() { return QString::fromUtf8(NameOf(17).data(), static_cast<qsizetype>(NameOf(17).size())); }

}  // namespace

class EditorPairsTest : public QObject {
  Q_OBJECT

 private slots:
  // However the carried apply was asked for, after the pair warning the
  // focus is on the first slot of the first broken pair and the hint line
  // names that pair, uncut; the keys work there at once.
  void afterThePairWarningTheFocusIsOnThePairToMend_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QList<int>>("picks");  // slot, code, slot, code...
    QTest::addColumn<int>("focus");
    QTest::addColumn<QString>("line");
    const QString rocket78 = QStringLiteral("ﾛｹｯﾄﾗﾝﾁｬｰ は 2 枠を使います：7・8 番にそろえてください");
    QTest::newRow("the button") << QStringLiteral("button") << QList<int>{6, 17} << 6 << rocket78;
    QTest::newRow("Ctrl+Enter in a slot") << QStringLiteral("keys") << QList<int>{6, 17} << 6 << rocket78;
    QTest::newRow("applied before saving") << QStringLiteral("save") << QList<int>{6, 17} << 6 << rocket78;
    QTest::newRow("applied before leaving") << QStringLiteral("close") << QList<int>{6, 17} << 6 << rocket78;
    // The longest weapon name, shown in the second slot of its pair.
    QTest::newRow("a weapon in the second slot")
        << QStringLiteral("button") << QList<int>{7, 18} << 6
        << QStringLiteral("ｶﾞﾄﾘﾝｸﾞｶﾞﾝ は 2 枠を使います：7・8 番にそろえてください");
    QTest::newRow("two broken pairs: the first")
        << QStringLiteral("button") << QList<int>{6, 16, 3, 15} << 2
        << QStringLiteral("ｻﾌﾞﾏｼﾝｶﾞﾝ は 2 枠を使います：3・4 番にそろえてください");
  }
  void afterThePairWarningTheFocusIsOnThePairToMend() {
    QFETCH(QString, how);
    QFETCH(QList<int>, picks);
    QFETCH(int, focus);
    QFETCH(QString, line);
    Editor e;
    Show(e);
    for (qsizetype i = 0; i + 1 < picks.size(); i += 2) {
      Editor::pick(e.form->carriedEditor(static_cast<std::size_t>(picks[i])), picks[i + 1]);
    }
    const Inventory before = e.state.inventory;
    if (how == QStringLiteral("button")) {
      e.click("Command1");
      // The click gave the button the focus, as it does for a player.
    } else if (how == QStringLiteral("keys")) {
      QComboBox* spray = e.form->carriedEditor(4);
      spray->setFocus();
      QTest::keyClick(spray, Qt::Key_Return, Qt::ControlModifier);
    } else if (how == QStringLiteral("save")) {
      e.host.press(QStringLiteral("SaveQuestion"), "Command1");
      e.click("Command4");
    } else {
      e.host.press(QStringLiteral("CloseQuestion"), "Command1");
      e.click("Command3");
      QVERIFY(e.form->isVisible());
    }
    QVERIFY(e.host.shown.contains(QStringLiteral("Form6")));
    QCOMPARE(e.state.inventory, before);
    QCOMPARE(QApplication::focusWidget(), e.form->carriedEditor(static_cast<std::size_t>(focus)));
    QCOMPARE(e.form->hintLine()->text(), line);
    QCOMPARE(e.form->hintLine()->toolTip(), line);
    // Ctrl+→ goes on to the other slot of the pair at once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), e.form->carriedEditor(static_cast<std::size_t>(focus) + 1));
  }

  // The whole mend of the player's case: the warning, then the slot menu's
  // 組をそろえる in the slot the focus went to, then Ctrl+Enter.
  void aPairIsMendedInOneActionAfterTheWarning() {
    Editor e;
    Show(e);
    Editor::pick(e.form->carriedEditor(6), 17);
    e.click("Command1");
    QCOMPARE(e.host.shown, QStringList{QStringLiteral("Form6")});
    auto* focused = qobject_cast<QComboBox*>(QApplication::focusWidget());
    QCOMPARE(focused, e.form->carriedEditor(6));
    e.form->OpenContextMenu(focused);
    QAction* match = MenuAction(*e.form, "MatchPair");
    QVERIFY(match != nullptr);
    QCOMPARE(match->text(), QStringLiteral("組をそろえる"));
    // The mend comes first in the menu, where the player looks.
    QCOMPARE(e.form->contextMenu()->actions().first(), match);
    Choose(*e.form, "MatchPair");
    QCOMPARE(e.form->carriedEditor(7)->currentText(), Rocket());
    QVERIFY(!e.form->carriedEditor(6)->font().underline());
    QCOMPARE(e.form->hintLine()->text(), QString());
    QCOMPARE(e.form->undoStack()->undoText(), QStringLiteral("組をそろえる（所持アイテム 7・8）"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(e.host.shown, QStringList{QStringLiteral("Form6")});
    // The new pair joins the first one at the front, with its standard count.
    QCOMPARE(e.state.inventory.carried[2], (ItemSlot{17, 15}));
    QCOMPARE(e.state.inventory.carried[3], (ItemSlot{17, 15}));
  }

  // 組をそろえる is in the menu of a slot whose pair breaks the rule in what
  // the slots show, whether an apply was refused or not, and only there; it
  // gives the slot that lacks the weapon the one shown beside it, as one
  // undo step, replacing a name that waited there.
  void theSlotMenuMatchesABrokenPair_data() {
    QTest::addColumn<QList<int>>("picks");  // slot (box from 8), code, ...
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QList<int>>("shown");  // the pair's two slots afterwards
    QTest::newRow("a weapon in slot 7") << QList<int>{6, 17} << 6 << true << QList<int>{17, 17};
    QTest::newRow("a weapon in slot 7, from slot 8") << QList<int>{6, 17} << 7 << true << QList<int>{17, 17};
    QTest::newRow("a weapon in slot 8") << QList<int>{7, 14} << 6 << true << QList<int>{14, 14};
    QTest::newRow("two weapons, from the first") << QList<int>{6, 16, 7, 18} << 6 << true << QList<int>{16, 16};
    QTest::newRow("two weapons, from the second") << QList<int>{6, 16, 7, 18} << 7 << true << QList<int>{18, 18};
    QTest::newRow("beside a waiting name") << QList<int>{3, 35, 2, 17} << 2 << true << QList<int>{17, 17};
    QTest::newRow("a stored half waiting for another name") << QList<int>{1, 19} << 1 << true << QList<int>{17, 17};
    QTest::newRow("a pair that keeps the rule") << QList<int>{} << 0 << false << QList<int>{17, 17};
    QTest::newRow("an ordinary pair") << QList<int>{4, 7} << 4 << false << QList<int>{7, 0};
    QTest::newRow("a weapon in the box") << QList<int>{9, 17} << 9 << false << QList<int>{30, 17};
  }
  void theSlotMenuMatchesABrokenPair() {
    QFETCH(QList<int>, picks);
    QFETCH(int, slot);
    QFETCH(bool, offered);
    QFETCH(QList<int>, shown);
    Editor e;
    Show(e);
    auto editorAt = [&e](int i) {
      const auto at = static_cast<std::size_t>(i);
      return at < kCarriedSlotCount ? e.form->carriedEditor(at) : e.form->boxEditor(at - kCarriedSlotCount);
    };
    for (qsizetype i = 0; i + 1 < picks.size(); i += 2) {
      Editor::pick(editorAt(picks[i]), picks[i + 1]);
    }
    const int steps = e.form->undoStack()->count();
    e.form->OpenContextMenu(editorAt(slot));
    QCOMPARE(MenuAction(*e.form, "MatchPair") != nullptr, offered);
    if (offered) {
      Choose(*e.form, "MatchPair");
      QCOMPARE(e.form->undoStack()->count(), steps + 1);
    }
    const int first = slot / 2 * 2;
    QCOMPARE(editorAt(first)->currentIndex(), shown[0]);
    QCOMPARE(editorAt(first + 1)->currentIndex(), shown[1]);
    if (!offered) {
      return;
    }
    QCOMPARE(e.form->undoStack()->undoText(),
             QStringLiteral("組をそろえる（所持アイテム %1・%2）").arg(first + 1).arg(first + 2));
    // Nothing is stored before an apply; undo puts back what the pair
    // showed, a waiting name included.
    QCOMPARE(e.state.inventory, ParseRegion(e.state.loaded->region));
    e.form->undoStack()->undo();
    for (qsizetype i = 0; i + 1 < picks.size(); i += 2) {
      QCOMPARE(editorAt(picks[i])->currentIndex(), picks[i + 1]);
    }
    e.form->undoStack()->redo();
    e.click("Command1");
    QVERIFY(!e.host.shown.contains(QStringLiteral("Form6")));
  }

  // Every count change on either slot of the carried rocket launcher pair
  // changes both, as one step that undo takes back whole; a loaded pair
  // with two counts counts from its first slot's.
  void aWeaponPairHasOneCount_data() {
    QTest::addColumn<int>("firstCount");
    QTest::addColumn<int>("secondCount");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("count");
    QTest::newRow("Ctrl+↑ on slot 1") << 15 << 15 << QStringLiteral("up") << 0 << 16;
    QTest::newRow("Ctrl+↑ on slot 2") << 15 << 15 << QStringLiteral("up") << 1 << 16;
    QTest::newRow("Ctrl+Shift+↓ on slot 2") << 15 << 15 << QStringLiteral("down10") << 1 << 5;
    QTest::newRow("Ctrl+↑ on an uneven pair's slot 2") << 16 << 15 << QStringLiteral("up") << 1 << 17;
    QTest::newRow("the count window on slot 2") << 15 << 15 << QStringLiteral("window") << 1 << 40;
    QTest::newRow("the count window on an uneven pair") << 16 << 15 << QStringLiteral("window") << 1 << 40;
    QTest::newRow("標準の個数に戻す on slot 2") << 30 << 20 << QStringLiteral("default") << 1 << 15;
    QTest::newRow("the list's standard counts") << 30 << 20 << QStringLiteral("all") << 0 << 15;
  }
  void aWeaponPairHasOneCount() {
    QFETCH(int, firstCount);
    QFETCH(int, secondCount);
    QFETCH(QString, how);
    QFETCH(int, slot);
    QFETCH(int, count);
    Editor e(WithRocketCounts(firstCount, secondCount));
    Show(e);
    auto* editor = qobject_cast<ui::SlotEditor*>(e.form->carriedEditor(static_cast<std::size_t>(slot)));
    QVERIFY(editor != nullptr);
    editor->setFocus();
    QString label;
    int offered = -1;
    e.host.actions[QStringLiteral("CountWindow")] = [&](QDialog& window) {
      label = window.findChild<QLabel*>(QStringLiteral("Label1"))->text();
      offered = window.findChild<QSpinBox*>(QStringLiteral("Count"))->value();
      TypeCount(QString::number(count))(window);
    };
    if (how == QStringLiteral("up")) {
      QTest::keyClick(editor, Qt::Key_Up, Qt::ControlModifier);
    } else if (how == QStringLiteral("down10")) {
      QTest::keyClick(editor, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    } else if (how == QStringLiteral("window")) {
      QTest::keyClick(editor, Qt::Key_F2);
      // The window names the pair and shows its count: the first slot's.
      QCOMPARE(label, QStringLiteral("所持アイテム 1・2：ﾛｹｯﾄﾗﾝﾁｬｰ"));
      QCOMPARE(offered, firstCount);
    } else {
      e.form->OpenContextMenu(editor);
      Choose(*e.form, how == QStringLiteral("default") ? "DefaultCount" : "AllDefaultCounts");
    }
    for (std::size_t i = 0; i < 2; ++i) {
      QCOMPARE(e.state.inventory.carried.at(i), (ItemSlot{17, static_cast<std::uint8_t>(count)}));
      auto* half = qobject_cast<ui::SlotEditor*>(e.form->carriedEditor(i));
      QCOMPARE(half->countText(), QStringLiteral("×%1").arg(count));
      QVERIFY(half->font().bold());
    }
    QCOMPARE(e.form->undoStack()->count(), 1);
    if (how != QStringLiteral("all")) {
      QVERIFY(e.form->undoStack()->undoText().endsWith(QStringLiteral("（所持アイテム 1・2）")));
    }
    e.form->undoStack()->undo();
    QCOMPARE(e.state.inventory.carried[0], (ItemSlot{17, static_cast<std::uint8_t>(firstCount)}));
    QCOMPARE(e.state.inventory.carried[1], (ItemSlot{17, static_cast<std::uint8_t>(secondCount)}));
    // A save writes the one count into both slots.
    e.form->undoStack()->redo();
    e.click("Command4");
    const test::Bytes after = test::ReadBytes(e.path);
    QCOMPARE(after[test::CarriedAt(0) + 1], std::byte(static_cast<unsigned char>(count)));
    QCOMPARE(after[test::CarriedAt(1) + 1], std::byte(static_cast<unsigned char>(count)));
  }

  // An ordinary slot beside the pair, and a box weapon, keep counts of
  // their own.
  void otherSlotsKeepTheirOwnCounts() {
    Editor e;
    Show(e);
    QComboBox* handgun = e.form->carriedEditor(2);
    handgun->setFocus();
    QTest::keyClick(handgun, Qt::Key_Up, Qt::ControlModifier);
    QComboBox* boxWeapon = e.form->boxEditor(1);  // submachine gun ×100
    boxWeapon->setFocus();
    QTest::keyClick(boxWeapon, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(e.state.inventory.carried[1], (ItemSlot{17, 15}));
    QCOMPARE(e.state.inventory.carried[2], (ItemSlot{19, 16}));
    QCOMPARE(e.state.inventory.carried[3], (ItemSlot{20, 60}));
    QCOMPARE(e.state.inventory.box[1], (ItemSlot{15, 99}));
    QCOMPARE(e.state.inventory.box[2], (ItemSlot{69, 1}));
    QVERIFY(!LooksPending(boxWeapon));
  }
};

QTEST_MAIN(EditorPairsTest)
#include "EditorPairsTest.moc"
