// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo: what each step brings back, and where a step ends.
#include <QComboBox>
#include <QUndoStack>
#include <QtTest>

#include "EditorTestSupport.h"
#include "UiTestSupport.h"
#include "WindowTestMain.h"

using namespace varnok;
using varnok::test::Bytes;
using varnok::test::Choose;
using varnok::test::LooksPending;
using varnok::test::TypeCount;

namespace {

using Editor = test::EditorOnFile;

}  // namespace

class EditorUndoTest : public QObject {
  Q_OBJECT

 private slots:
  void undoRestoresCodesTextsAndCues() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    Editor::pick(e.form->carriedEditor(5), 7);
    Editor::pick(e.form->boxEditor(4), 23);
    e.click("Command1");
    const CarriedList applied = e.state.inventory.carried;
    // The apply moved items: the step's name says what, in full, as the hint
    // line's tooltip does (the line itself may show a shorter form).
    QVERIFY(!e.form->hintLine()->text().isEmpty());
    QCOMPARE(e.form->undoStack()->undoText(), QStringLiteral("所持アイテム変更：") + e.form->hintLine()->toolTip());
    e.form->undoStack()->undo();
    QCOMPARE(e.form->hintLine()->text(), QString());
    QCOMPARE(e.state.inventory.carried,
             (CarriedList{{{17, 15}, {17, 15}, {19, 15}, {20, 60}, {35, 1}, {0, 0}, {0, 0}, {0, 0}}}));
    QCOMPARE(e.form->carriedEditor(5)->currentText(), QStringLiteral("ｼｮｯﾄｶﾞﾝ"));
    QVERIFY(LooksPending(e.form->carriedEditor(5)));
    // The box pick was not part of the step and stays as it is.
    QCOMPARE(e.form->boxEditor(4)->currentText(), QStringLiteral("燃料"));
    QVERIFY(LooksPending(e.form->boxEditor(4)));
    e.form->undoStack()->redo();
    QCOMPARE(e.state.inventory.carried, applied);
    QVERIFY(!LooksPending(e.form->carriedEditor(5)));
    // Two picks, the carried apply, and the box apply; applying again
    // changes nothing and is no step.
    e.click("Command2");
    QCOMPARE(e.form->undoStack()->count(), 4);
    e.click("Command2");
    QCOMPARE(e.form->undoStack()->count(), 4);
  }

  // Picks, applies in both lists, a count change and a save, walked all the
  // way back with Ctrl+Z and forward with Ctrl+Y: at every step all 73
  // editors, their pending cues and the bytes a save would write are what
  // they were when that step was first reached.
  void undoAndRedoWalkAMixedHistoryExactly() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    const RegionBytes loaded = test::InventoryRegion(test::ReadBytes(e.path));
    struct Screen {
      QList<int> shown;
      QList<bool> pending;
      RegionBytes bytes;
      bool operator==(const Screen&) const = default;
    };
    auto screen = [&] {
      Screen now;
      for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
        now.shown.append(e.form->carriedEditor(i)->currentIndex());
        now.pending.append(LooksPending(e.form->carriedEditor(i)));
      }
      for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
        now.shown.append(e.form->boxEditor(i)->currentIndex());
        now.pending.append(LooksPending(e.form->boxEditor(i)));
      }
      now.bytes = ComposeRegion(loaded, Inventory{e.state.inventory.carried, e.state.inventory.box});
      return now;
    };
    QList<Screen> seen = {screen()};
    auto record = [&] {
      QCOMPARE(e.form->undoStack()->index(), seen.size());
      seen.append(screen());
    };
    Editor::pick(e.form->boxEditor(2), 24);  // waits across the carried steps
    record();
    Editor::pick(e.form->carriedEditor(5), 7);
    Editor::pick(e.form->carriedEditor(5), 21);  // the same slot: one step
    seen.append(screen());
    QCOMPARE(e.form->undoStack()->index(), 2);
    e.click("Command1");
    record();
    e.host.actions[QStringLiteral("CountWindow")] = TypeCount(QStringLiteral("9"));
    e.form->OpenContextMenu(e.form->carriedEditor(2));
    Choose(*e.form, "ChangeCount");
    record();
    Editor::pick(e.form->carriedEditor(6), 38);
    record();
    Editor::pick(e.form->boxEditor(9), 68);
    record();
    e.click("Command2");
    record();
    // Saved with the carried pick still waiting.
    e.host.press(QStringLiteral("SaveQuestion"), "Command2");
    e.click("Command4");
    QCOMPARE(e.host.shown.last(), QStringLiteral("Form4"));
    Editor::pick(e.form->boxEditor(9), 69);
    record();
    e.click("Command1");
    record();
    QCOMPARE(seen.size(), 10);

    QWidget* focus = e.form->boxEditor(30);
    focus->setFocus();
    for (qsizetype k = seen.size() - 1; k > 0; --k) {
      QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
      QVERIFY2(screen() == seen[k - 1], qPrintable(QStringLiteral("undo to %1").arg(k - 1)));
    }
    QVERIFY(!e.form->undoStack()->canUndo());
    for (qsizetype k = 1; k < seen.size(); ++k) {
      QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
      QVERIFY2(screen() == seen[k], qPrintable(QStringLiteral("redo to %1").arg(k)));
    }
  }

  // Presses of the count keys, and picks, in one slot are one step, but not
  // across a save: undo after the save lands on what was saved, then on
  // what was loaded.
  void aSaveEndsAStep_data() {
    QTest::addColumn<int>("slot");    // carried 0-7, box 8 on
    QTest::addColumn<bool>("nudge");  // Ctrl+↑; otherwise the picks below
    QTest::addColumn<int>("firstPick");
    QTest::addColumn<int>("secondPick");
    QTest::newRow("count keys, carried") << 3 << true << 0 << 0;
    QTest::newRow("count keys, box") << 9 << true << 0 << 0;
    // Saved without applying: the picked name waits across the save.
    QTest::newRow("picks, carried") << 5 << false << 7 << 21;
    QTest::newRow("picks, box") << 8 << false << 23 << 24;
  }
  void aSaveEndsAStep() {
    QFETCH(int, slot);
    QFETCH(bool, nudge);
    QFETCH(int, firstPick);
    QFETCH(int, secondPick);
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    const auto at = static_cast<std::size_t>(slot);
    QComboBox* editor = IsCarriedSlot(at) ? e.form->carriedEditor(at) : e.form->boxEditor(IndexInList(at));
    const auto stored = [&] { return SlotIn(e.state.inventory, at); };
    struct Shown {
      int index;
      ItemSlot slot;
      bool pending;
      bool operator==(const Shown&) const = default;
    };
    const auto shown = [&] { return Shown{editor->currentIndex(), stored(), LooksPending(editor)}; };
    const auto change = [&](int pick) {
      if (nudge) {
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Up, Qt::ControlModifier);
      } else {
        Editor::pick(editor, pick);
      }
    };
    const Shown loaded = shown();
    change(firstPick);
    e.host.press(QStringLiteral("SaveQuestion"), "Command2");
    e.click("Command4");
    QCOMPARE(e.host.shown.last(), QStringLiteral("Form4"));
    const Shown saved = shown();
    QVERIFY(!(saved == loaded));
    change(secondPick);
    QVERIFY(!(shown() == saved));
    QCOMPARE(e.form->undoStack()->count(), 2);
    e.form->undoStack()->undo();
    QVERIFY2(shown() == saved, "one undo lands on what was saved");
    e.form->undoStack()->undo();
    QVERIFY2(shown() == loaded, "the next on what was loaded");
  }
};

VARNOK_WINDOW_TEST_MAIN(EditorUndoTest)
#include "EditorUndoTest.moc"
