// SPDX-License-Identifier: GPL-3.0-or-later
// What a player sees beyond the slots themselves: the line that says what
// an apply moved or why a key did nothing, where the focus goes, moving up
// and down the grid, and shared names told apart in tooltips and names.
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>

#include "UiTestSupport.h"
#include "WindowTestMain.h"
#include "editing/EditingRules.h"
#include "editing/MovesLine.h"
#include "items/ItemTable.h"
#include "ui/Form2.h"

using namespace varnok;

namespace {

using Editor = test::EditorOnFile;

// The sample save with its carried list replaced by `carried`.
test::Bytes WithCarried(const std::array<std::pair<int, int>, kCarriedSlotCount>& carried) {
  test::Bytes bytes = test::SampleSave();
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    test::SetSlot(bytes, test::CarriedAt(i), static_cast<std::uint8_t>(carried[i].first),
                  static_cast<std::uint8_t>(carried[i].second), 0);
  }
  return bytes;
}

void Show(Editor& e) {
  QVERIFY(e.form->Load().ok());
  e.form->show();
  QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
}

}  // namespace

class PlayerTest : public QObject {
  Q_OBJECT

 private slots:
  // A pair put in 3+4 goes to 1+2, as the rules want; the player is told,
  // by the line and by the undo step's name, and keeps the item in hand.
  void anApplySaysWhatItMovedAndTheFocusFollows_data() {
    QTest::addColumn<int>("rocketAt");   // the pair's first slot, from 0
    QTest::addColumn<int>("firstItem");  // what slot 1 holds before
    QTest::addColumn<int>("focusFrom");
    QTest::addColumn<int>("focusTo");
    QTest::addColumn<QString>("line");
    // What the line shows beside the menus: the whole line where it fits,
    // else a shorter form of it, never a cut one.
    QTest::addColumn<QString>("shown");
    const QString toFront = QStringLiteral("ﾛｹｯﾄﾗﾝﾁｬｰ を 3・4 番から 1・2 番へ移しました。空きを詰めました。");
    QTest::newRow("pair to the front, focus on it") << 2 << 0 << 3 << 1 << toFront << toFront;
    QTest::newRow("pair to the front, focus on a slot nothing moved from") << 2 << 0 << 5 << 5 << toFront << toFront;
    // The longest line: two names in full, the longest name among them. The
    // language menu beside Orlund leaves room for its shorter form.
    QTest::newRow("an item makes way for the pair, focus on the item")
        << 2 << 11 << 0 << 2
        << QStringLiteral(
               "ﾛｹｯﾄﾗﾝﾁｬｰ を 3・4 番から 1・2 番へ、ｸﾞﾚﾈｰﾄﾞﾗﾝﾁｬｰ(硫酸弾) を 1 番から 3 "
               "番へ移しました。空きを詰めました。")
        << QStringLiteral("ﾛｹｯﾄﾗﾝﾁｬｰ を 3・4 番から 1・2 番へ、ほか 1 個を移しました。空きを詰めました。");
    QTest::newRow("pair already in front: nothing to say") << 0 << 0 << 1 << 1 << QString() << QString();
  }
  void anApplySaysWhatItMovedAndTheFocusFollows() {
    QFETCH(int, rocketAt);
    QFETCH(int, firstItem);
    QFETCH(int, focusFrom);
    QFETCH(int, focusTo);
    QFETCH(QString, line);
    QFETCH(QString, shown);
    Editor e(WithCarried({{{firstItem, 15}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}));
    Show(e);
    const auto first = static_cast<std::size_t>(rocketAt);
    Editor::pick(e.form->carriedEditor(first), 17);
    Editor::pick(e.form->carriedEditor(first + 1), 17);
    QComboBox* focused = e.form->carriedEditor(static_cast<std::size_t>(focusFrom));
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(e.state.inventory.carried[0].code, ItemCode{17});
    QCOMPARE(e.state.inventory.carried[1].code, ItemCode{17});
    QCOMPARE(e.form->hintLine()->text(), shown);
    QCOMPARE(e.form->hintLine()->toolTip(), line);
    QCOMPARE(QApplication::focusWidget(), e.form->carriedEditor(static_cast<std::size_t>(focusTo)));
    QCOMPARE(e.form->undoStack()->undoText(),
             line.isEmpty() ? QStringLiteral("所持アイテム変更") : QStringLiteral("所持アイテム変更：") + line);
    // The next change or an undo ends what the line said.
    e.form->undoStack()->undo();
    QCOMPARE(e.form->hintLine()->text(), QString());
  }

  // Many moves make a line longer than the room beside the menu: the line
  // shows the longest form that fits there at the window's font, uncut, and
  // the tooltip and the undo step keep every name.
  void aLongMovesLineShowsTheLongestFormThatFits_data() {
    QTest::addColumn<QList<int>>("codes");  // carried slots 2, 4, 6 and 8
    QTest::newRow("two moves") << QList<int>{9, 10, 0, 0};
    QTest::newRow("four long names") << QList<int>{11, 10, 66, 85};
    QTest::newRow("four short names") << QList<int>{38, 47, 35, 23};
  }
  void aLongMovesLineShowsTheLongestFormThatFits() {
    QFETCH(QList<int>, codes);
    std::array<std::pair<int, int>, kCarriedSlotCount> carried{};
    for (qsizetype i = 0; i < codes.size(); ++i) {
      carried.at(static_cast<std::size_t>(2 * i + 1)) = {codes[i], codes[i] == 0 ? 0 : 1};
    }
    Editor e(WithCarried(carried));
    Show(e);
    CarriedList expected = e.state.inventory.carried;
    CarriedEdits edits;
    for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
      edits.at(i) = {std::string(NameOf(expected.at(i).code)), false};
    }
    const CarriedApplyResult applied = ApplyCarried(expected, edits);
    QStringList forms;
    for (const std::string& form : MovesLineForms(applied.moves, expected, Language::Japanese)) {
      forms.append(QString::fromStdString(form));
    }
    QVERIFY(!forms.front().isEmpty());

    e.form->carriedEditor(0)->setFocus();
    QTest::keyClick(e.form->carriedEditor(0), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(e.state.inventory.carried, expected);
    const QLabel* hint = e.form->hintLine();
    QCOMPARE(hint->toolTip(), forms.front());
    QCOMPARE(e.form->undoStack()->undoText(), QStringLiteral("所持アイテム変更：") + forms.front());
    const QFontMetrics metrics = hint->fontMetrics();
    const auto fits = [&](const QString& form) { return metrics.horizontalAdvance(form) <= hint->width(); };
    const auto longest = std::find_if(forms.begin(), forms.end(), fits);
    QVERIFY2(longest != forms.end(), "even the shortest form must fit beside the menu");
    QCOMPARE(hint->text(), *longest);
    QVERIFY(fits(hint->text()));
  }

  // The count keys on a slot whose new name waits, or on an empty slot,
  // change nothing and say why, in the words of the slot menu.
  void countKeysThatCannotActSayWhy() {
    Editor e;
    Show(e);
    QComboBox* ammo = e.form->carriedEditor(3);  // 20, 60
    Editor::pick(ammo, 21);
    e.form->hintLine()->clear();
    const int steps = e.form->undoStack()->count();
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Up, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                         std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                         std::pair{Qt::Key_F2, Qt::KeyboardModifiers()}}) {
      ammo->setFocus();
      e.form->hintLine()->clear();
      QTest::keyClick(ammo, key, modifiers);
      QCOMPARE(e.form->hintLine()->text(), QStringLiteral("名前を反映してから個数を変更できます"));
    }
    QCOMPARE(e.state.inventory.carried[3], (ItemSlot{20, 60}));
    QCOMPARE(e.form->undoStack()->count(), steps);
    QVERIFY(!e.host.shown.contains(QStringLiteral("CountWindow")));

    QComboBox* empty = e.form->carriedEditor(6);
    empty->setFocus();
    QTest::keyClick(empty, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(e.form->hintLine()->text(), QStringLiteral("空きのスロットに個数はありません"));
    QCOMPARE(e.state.inventory.carried[6], (ItemSlot{0, 0}));

    // A key that works says nothing.
    QComboBox* spray = e.form->carriedEditor(4);
    spray->setFocus();
    QTest::keyClick(spray, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(e.state.inventory.carried[4], (ItemSlot{35, 2}));
    QCOMPARE(e.form->hintLine()->text(), QString());
  }

  // Ctrl+PgDn and Ctrl+PgUp walk a column of the grid as it stands on the
  // screen, the box heading's two cells skipped, and change no item.
  void pageKeysMoveUpAndDownTheGrid() {
    Editor e;
    Show(e);
    const Inventory before = e.state.inventory;
    struct Walk {
      std::size_t from;
      Qt::Key key;
      std::size_t to;  // 0..7 carried, 8.. box
    };
    const auto box = [](std::size_t i) { return SlotNumber(SlotList::Box, i); };
    const Walk walks[] = {
        {0, Qt::Key_PageDown, 4},              // carried 1 → carried 5
        {4, Qt::Key_PageDown, box(2)},         // carried 5 → box 3, under the heading
        {box(2), Qt::Key_PageUp, 4},           // and back
        {6, Qt::Key_PageDown, box(0)},         // carried 7 → box 1
        {box(0), Qt::Key_PageDown, box(4)},    // box 1 → box 5
        {box(64), Qt::Key_PageDown, box(64)},  // box 65: the last row
        {1, Qt::Key_PageUp, 1},                // carried 2: the first row
    };
    auto editorAt = [&e](std::size_t slot) {
      return IsCarriedSlot(slot) ? e.form->carriedEditor(slot) : e.form->boxEditor(IndexInList(slot));
    };
    for (const Walk& walk : walks) {
      QComboBox* from = editorAt(walk.from);
      from->setFocus();
      QTest::keyClick(from, walk.key, Qt::ControlModifier);
      QCOMPARE(QApplication::focusWidget(), editorAt(walk.to));
    }
    QCOMPARE(e.state.inventory, before);
    QCOMPARE(e.form->undoStack()->count(), 0);
  }

  // A slot waiting for one of the four ﾌｨﾙﾑ says which, in its tooltip and
  // in the name a screen reader reads; other names stay as they were.
  void sharedNamesAreToldApartInTooltipsAndNames() {
    Editor e;
    Show(e);
    QComboBox* slot = e.form->carriedEditor(5);
    QCOMPARE(slot->accessibleName(), QStringLiteral("所持アイテム 6"));
    Editor::pick(slot, 68);
    QVERIFY(slot->toolTip().startsWith(QStringLiteral("反映すると：ﾌｨﾙﾑ 68 ／ 個数 1\n")));
    QCOMPARE(slot->accessibleName(), QStringLiteral("所持アイテム 6（ﾌｨﾙﾑ 68）"));
    Editor::pick(slot, 87);
    QVERIFY(slot->toolTip().startsWith(QStringLiteral("反映すると：写真 87 ／ 個数 1\n")));
    QCOMPARE(slot->accessibleName(), QStringLiteral("所持アイテム 6（写真 87）"));
    Editor::pick(slot, 38);
    QCOMPARE(slot->accessibleName(), QStringLiteral("所持アイテム 6"));
  }
};

VARNOK_WINDOW_TEST_MAIN(PlayerTest)
#include "PlayerTest.moc"
