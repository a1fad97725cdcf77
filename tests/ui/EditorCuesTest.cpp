// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's cues: pending names, unsaved changes and shared names, what
// a save then writes for them, and the caption's modified mark.
#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QUndoStack>
#include <QtTest>

#include <utility>

#include "EditorTestSupport.h"
#include "UiTestSupport.h"
#include "WindowTestMain.h"
#include "items/ItemTable.h"

using namespace varnok;
using varnok::test::Bytes;
using varnok::test::LooksPending;

namespace {

using Editor = test::EditorOnFile;

}  // namespace

class EditorCuesTest : public QObject {
  Q_OBJECT

 private slots:
  void cuesFollowPicksAppliesAndSaves() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QComboBox* box = e.form->boxEditor(0);  // code 30
    Editor::pick(box, 23);
    QVERIFY(LooksPending(box));
    QVERIFY(box->toolTip().contains(QStringLiteral("未反映")));
    QVERIFY(box->accessibleDescription().contains(QStringLiteral("未反映")));
    Editor::pick(box, 30);
    QVERIFY(!LooksPending(box));
    QCOMPARE(box->toolTip(), QStringLiteral("コード 30 ／ 個数 3\n右クリック：個数など ／ 文字を打つと検索"));
    QCOMPARE(box->accessibleDescription(), QStringLiteral("個数 3"));

    Editor::pick(box, 23);
    e.click("Command2");
    QVERIFY(!LooksPending(box));
    QVERIFY(box->font().bold());
    QCOMPARE(box->toolTip(),
             QStringLiteral(
                 "コード 23 ／ 個数 100\nファイル: コード 30 ／ 個数 3\n右クリック：個数など ／ 文字を打つと検索"));
    QVERIFY(box->accessibleDescription().contains(QStringLiteral("保存していない")));

    // A refused carried apply marks the broken pair and leaves it pending.
    QComboBox* third = e.form->carriedEditor(2);
    Editor::pick(third, 17);
    e.click("Command1");
    QCOMPARE(e.host.shown, QStringList{QStringLiteral("Form6")});
    QVERIFY(LooksPending(third));
    for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
      QCOMPARE(e.form->carriedEditor(i)->font().underline(), i == 2 || i == 3);
    }
    QVERIFY(e.form->carriedEditor(3)->toolTip().contains(
        QStringLiteral("２マス必要なアイテムは 3・4 番のように組で設定してください")));
    Editor::pick(e.form->carriedEditor(3), 17);
    QVERIFY(!third->font().underline());
    // Undoing that pick breaks the pair again, and its mark comes back;
    // redoing it mends the pair and clears the mark again.
    e.form->undoStack()->undo();
    for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
      QCOMPARE(e.form->carriedEditor(i)->font().underline(), i == 2 || i == 3);
      QCOMPARE(e.form->carriedEditor(i)->accessibleDescription().contains(QStringLiteral("組の設定が必要")),
               i == 2 || i == 3);
    }
    e.form->undoStack()->redo();
    QVERIFY(!third->font().underline());
    QVERIFY(!e.form->carriedEditor(3)->font().underline());

    // A save that fails keeps the unsaved cue; one that succeeds clears it.
    const Bytes onDisk = test::ReadBytes(e.path);
    Bytes newer = onDisk;
    newer[test::BoxAt(5)] = std::byte{31};
    test::WriteBytes(e.path, newer);
    e.host.press(QStringLiteral("SaveQuestion"), "Command2");
    e.click("Command4");
    QVERIFY(box->font().bold());
    test::WriteBytes(e.path, onDisk);
    e.click("Command4");
    QVERIFY(!box->font().bold());
    QCOMPARE(box->toolTip(), QStringLiteral("コード 23 ／ 個数 100\n右クリック：個数など ／ 文字を打つと検索"));
    // The carried picks are still pending: the save did not apply them.
    QVERIFY(LooksPending(third));
  }

  void pickingAwayAndBackLeavesASharedNameAlone() {
    Bytes bytes = test::SampleSave();
    test::SetSlot(bytes, test::CarriedAt(4), 68, 1, 0);  // film, shown as "ﾌｨﾙﾑ"
    Editor e(bytes);
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QComboBox* film = e.form->carriedEditor(4);
    Editor::pick(film, 7);
    Editor::pick(film, 68);
    e.click("Command1");
    e.click("Command4");
    QCOMPARE(test::ReadBytes(e.path)[test::CarriedAt(2)], std::byte{68});
  }

  // Every entry of a shared name, picked over another code of that name,
  // is what the file gets, and what the editor shows afterwards.
  void aPickedSharedNameIsSavedAsItsOwnCode_data() {
    QTest::addColumn<int>("picked");
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("carried");
    const int cases[][2] = {{68, 69}, {69, 80}, {70, 68}, {80, 70}, {49, 87}, {87, 49}};
    for (const auto& c : cases) {
      for (const bool carried : {true, false}) {
        QTest::addRow("%d over %d, %s", c[0], c[1], carried ? "carried" : "box") << c[0] << c[1] << carried;
      }
    }
  }
  void aPickedSharedNameIsSavedAsItsOwnCode() {
    QFETCH(int, picked);
    QFETCH(int, held);
    QFETCH(bool, carried);
    Bytes bytes = test::SampleSave();
    const std::size_t at = carried ? test::CarriedAt(5) : test::BoxAt(20);
    test::SetSlot(bytes, at, static_cast<std::uint8_t>(held), 2, 0);
    Editor e(bytes);
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QComboBox* editor = carried ? e.form->carriedEditor(5) : e.form->boxEditor(20);
    QCOMPARE(editor->currentIndex(), held);
    Editor::pick(editor, picked);
    e.click(carried ? "Command1" : "Command2");
    // The carried apply regroups the list: find where the item went.
    std::size_t slot = 20;
    if (carried) {
      slot = 0;
      while (slot < kCarriedSlotCount && e.state.inventory.carried[slot].code != picked) {
        ++slot;
      }
      QVERIFY(slot < kCarriedSlotCount);
      editor = e.form->carriedEditor(slot);
    }
    QCOMPARE(editor->currentIndex(), picked);
    QVERIFY(!LooksPending(editor));
    e.click("Command4");
    QCOMPARE(e.host.shown, QStringList{QStringLiteral("Form4")});
    const Bytes after = test::ReadBytes(e.path);
    const std::size_t stored = carried ? test::CarriedAt(slot) : at;
    QCOMPARE(std::to_integer<int>(after[stored]), picked);
    QCOMPARE(std::to_integer<int>(after[stored + 1]), int(DefaultCount(static_cast<ItemCode>(picked))));
  }

  // A cue marks the slot, not the items it offers: the open list of a slot
  // underlined for its broken pair, or bold for an unsaved count, paints
  // every entry exactly as it did before the slot was marked.
  void aSlotsCuesStayOutOfItsOpenList_data() {
    QTest::addColumn<bool>("pair");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("underlined") << true << false;
    QTest::newRow("bold") << false << true;
    QTest::newRow("both") << true << true;
  }
  void aSlotsCuesStayOutOfItsOpenList() {
    QFETCH(bool, pair);
    QFETCH(bool, unsaved);
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    QComboBox* bullets = e.form->carriedEditor(3);  // handgun bullets ×60, beside slot 3
    auto openList = [bullets] {
      bullets->showPopup();
      QAbstractItemView* list = bullets->view();
      const QImage image = list->grab().toImage();
      const QFont font = list->font();
      bullets->hidePopup();
      return std::pair{image, font};
    };
    const auto [plain, plainFont] = openList();
    QVERIFY(!plainFont.underline() && !plainFont.bold());
    if (pair) {
      Editor::pick(e.form->carriedEditor(2), 17);
      e.click("Command1");
    }
    if (unsaved) {
      bullets->setFocus();
      QTest::keyClick(bullets, Qt::Key_Up, Qt::ControlModifier);
    }
    QCOMPARE(bullets->font().underline(), pair);
    QCOMPARE(bullets->font().bold(), unsaved);
    const auto [marked, markedFont] = openList();
    QVERIFY(!markedFont.underline());
    QVERIFY(!markedFont.bold());
    QCOMPARE(marked.size(), plain.size());
    QVERIFY(marked == plain);
    // The slot itself keeps its marks while its list is open and after.
    QCOMPARE(bullets->font().underline(), pair);
  }

  // The caption names the open file and carries the modified mark while
  // anything differs from the file or waits to be applied.
  void captionNamesTheFileAndMarksChanges() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QCOMPARE(e.form->windowTitle(), QStringLiteral("Varnok Ver1.00 - SAVE01.BIOHAZARD2[*]"));
    QVERIFY(!e.form->isWindowModified());
    Editor::pick(e.form->boxEditor(0), 23);
    QVERIFY(e.form->isWindowModified());
    Editor::pick(e.form->boxEditor(0), 30);
    QVERIFY(!e.form->isWindowModified());
    Editor::pick(e.form->boxEditor(0), 23);
    e.click("Command2");
    QVERIFY(e.form->isWindowModified());
    e.click("Command4");
    QVERIFY(!e.form->isWindowModified());
    e.form->undoStack()->undo();
    QVERIFY(e.form->isWindowModified());
  }
};

VARNOK_WINDOW_TEST_MAIN(EditorCuesTest)
#include "EditorCuesTest.moc"
