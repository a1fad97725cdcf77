// SPDX-License-Identifier: GPL-3.0-or-later
// The editor and the system clipboard: a slot or a list copied in one save
// and pasted into another, each paste one undo step; a cut pasted in its
// own window moves; text that is no loadout, or one that cannot be placed,
// changes nothing and the hint line says why.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QUndoStack>
#include <QtTest>

#include "EditorTestSupport.h"
#include "UiTestSupport.h"
#include "loadout/Loadout.h"

using namespace varnok;
using varnok::test::Choose;

namespace {

using Editor = test::EditorOnFile;

// The keys act in the active window: two editors are open, so the one
// pressed in is activated first, as a click into it would.
void Press(QComboBox* editor, Qt::Key key) {
  editor->window()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(editor->window()));
  editor->setFocus();
  QTest::keyClick(editor, key, Qt::ControlModifier);
}

void ChooseInListMenu(ui::Form2& form, bool carried, const char* name) {
  form.OpenListMenu(carried);
  Choose(form, name);
}

// Another save: a shotgun and shells carried, the magnum rounds ×50 in
// box slot 10 and nothing else in the box; every other byte the sample's.
test::Bytes OtherSave() {
  test::Bytes bytes = test::SampleSave();
  const std::uint8_t carried[8][2] = {{7, 15}, {21, 37}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    test::SetSlot(bytes, test::CarriedAt(i), carried[i][0], carried[i][1], 0);
  }
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    test::SetSlot(bytes, test::BoxAt(i), 0, 0, 0);
  }
  test::SetSlot(bytes, test::BoxAt(9), 22, 50, 0);
  return bytes;
}

void Open(Editor& e) {
  QVERIFY(e.form->Load().ok());
  e.form->show();
  QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
}

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

void PutText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

}  // namespace

class EditorClipboardTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QGuiApplication::clipboard()->clear(); }

  // The box of one save copied and pasted into another's: the whole box
  // arrives, counts included, as one step that undo takes back; saved,
  // the other file holds the first one's box and its own carried items.
  void aListCopiedInOneSavePastesIntoAnother() {
    Editor first;
    Open(first);
    Editor second(OtherSave());
    Open(second);
    const Inventory before = second.state.inventory;

    ChooseInListMenu(*first.form, false, "CopyList");
    QCOMPARE(first.form->hintLine()->toolTip(),
             QStringLiteral(
                 "コピー：アイテムボックスの 65 スロット（貼り付けは見出しのメニューの「このリストに貼り付け」）"));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->hasFormat(ui::Form2::LoadoutMimeType()));
    QCOMPARE(data->data(ui::Form2::LoadoutMimeType()), ClipboardText().toUtf8());
    // What the tool reads: the 65 box slots, nothing of the carried list.
    const LoadoutRead read = ReadLoadout(ClipboardText().toStdString());
    QCOMPARE(read.problem, LoadoutProblem::None);
    QCOMPARE(read.entries.size(), kBoxSlotCount);
    QCOMPARE(read.entries.front(), (LoadoutEntry{kFirstBoxSlot, {30, 3}}));

    ChooseInListMenu(*second.form, false, "PasteList");
    QCOMPARE(second.state.inventory.box, first.state.inventory.box);
    QCOMPARE(second.state.inventory.carried, before.carried);
    QCOMPARE(second.form->boxEditor(3)->currentIndex(), -1);  // code 200 has no name
    QCOMPARE(second.form->boxEditor(9)->currentIndex(), 0);
    QCOMPARE(second.form->undoStack()->count(), 1);
    QCOMPARE(second.form->undoStack()->undoText(), QStringLiteral("貼り付け：アイテムボックスの 65 スロット"));
    QCOMPARE(second.form->hintLine()->toolTip(), QStringLiteral("貼り付け：アイテムボックスの 65 スロット"));

    second.form->undoStack()->undo();
    QCOMPARE(second.state.inventory.box, before.box);
    QCOMPARE(second.form->boxEditor(9)->currentIndex(), 22);
    second.form->undoStack()->redo();
    QCOMPARE(second.state.inventory.box, first.state.inventory.box);

    second.click("Command4");
    const Inventory saved = ParseRegion(test::InventoryRegion(test::ReadBytes(second.path)));
    QCOMPARE(saved.box, first.state.inventory.box);
    QCOMPARE(saved.carried, before.carried);

    // The carried list too, its weapon pair with it, but not a name that
    // waits in it; pasted again, nothing changes and no step is made.
    Editor::pick(first.form->carriedEditor(5), 47);
    ChooseInListMenu(*first.form, true, "CopyList");
    QCOMPARE(first.form->hintLine()->toolTip(),
             QStringLiteral("コピー：所持アイテムの 8 スロット（反映していない 1 スロットの名前は入っていません）"));
    QCOMPARE(ReadLoadout(ClipboardText().toStdString()).entries.size(), kCarriedSlotCount);
    ChooseInListMenu(*second.form, true, "PasteList");
    QCOMPARE(second.state.inventory.carried, first.state.inventory.carried);
    QCOMPARE(second.form->undoStack()->undoText(), QStringLiteral("貼り付け：所持アイテムの 8 スロット"));
    const int steps = second.form->undoStack()->count();
    ChooseInListMenu(*second.form, true, "PasteList");
    QCOMPARE(second.form->undoStack()->count(), steps);
    QCOMPARE(second.form->hintLine()->toolTip(), QStringLiteral("貼り付けても何も変わりません"));
  }

  // A slot copied in one save pastes into a slot of another with its count
  // by the move rules; a cut pasted elsewhere is a copy, pasted in its own
  // window it moves, once.
  void aSlotCopiedInOneSavePastesIntoAnother() {
    Editor first;
    Open(first);
    Editor second(OtherSave());
    Open(second);
    const Inventory loaded = first.state.inventory;

    Press(first.form->carriedEditor(3), Qt::Key_C);  // handgun bullets ×60
    const LoadoutRead read = ReadLoadout(ClipboardText().toStdString());
    QCOMPARE(read.problem, LoadoutProblem::None);
    QCOMPARE(read.entries.size(), std::size_t{1});
    QCOMPARE(read.entries.front().slot, std::size_t{3});
    QCOMPARE(read.entries.front().item, (ItemSlot{20, 60}));
    QVERIFY(ClipboardText().startsWith(
        QStringLiteral("{\n  \"version\": 1,\n  \"slots\": [\n    {\n      \"slot\": \"c4\"")));

    Press(second.form->boxEditor(19), Qt::Key_V);
    QCOMPARE(second.state.inventory.box[19], (ItemSlot{20, 60}));
    QCOMPARE(second.form->undoStack()->undoText(), QStringLiteral("貼り付け：ﾊﾝﾄﾞｶﾞﾝの弾 ×60 を ボックス 20 へ"));
    // Onto the carried shells: overwritten, as a copy does, count included.
    Press(second.form->carriedEditor(1), Qt::Key_V);
    QCOMPARE(second.state.inventory.carried[1], (ItemSlot{20, 60}));
    QCOMPARE(second.form->undoStack()->count(), 2);
    second.form->undoStack()->undo();
    QCOMPARE(second.state.inventory.carried[1], (ItemSlot{21, 37}));
    second.form->undoStack()->undo();
    QCOMPARE(second.state.inventory.box[19], (ItemSlot{0, 0}));

    Press(first.form->boxEditor(0), Qt::Key_X);  // 30 ×3
    Press(second.form->boxEditor(0), Qt::Key_V);
    QCOMPARE(second.state.inventory.box[0], (ItemSlot{30, 3}));
    QCOMPARE(first.state.inventory.box[0], (ItemSlot{30, 3}));  // still there until pasted here
    Press(first.form->boxEditor(30), Qt::Key_V);
    QCOMPARE(first.state.inventory.box[30], (ItemSlot{30, 3}));
    QCOMPARE(first.state.inventory.box[0], (ItemSlot{0, 0}));
    QCOMPARE(first.form->undoStack()->undoText(), QStringLiteral("移動：ｲﾝｸﾘﾎﾞﾝ ×3 を ボックス 1 から ボックス 31 へ"));
    // Moved once: nothing is left to paste, here or elsewhere.
    Press(first.form->boxEditor(40), Qt::Key_V);
    Press(second.form->boxEditor(40), Qt::Key_V);
    QCOMPARE(first.state.inventory.box[40], (ItemSlot{0, 0}));
    QCOMPARE(second.state.inventory.box[40], (ItemSlot{0, 0}));
    QCOMPARE(first.form->hintLine()->toolTip(), QStringLiteral("貼り付けるものがありません（先に Ctrl+X か Ctrl+C）"));
    first.form->undoStack()->undo();
    QCOMPARE(first.state.inventory.box, loaded.box);
  }

  // Text that is no loadout, or one that cannot go where it is pasted,
  // changes nothing, and the hint line says why in the tool's words.
  void aPasteThatCannotBeSaysWhy_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("list");  // -1: onto box slot 6; 0: the carried list; 1: the box
    QTest::addColumn<QString>("hint");
    QTest::newRow("nothing") << QString() << -1
                             << QStringLiteral("貼り付けるものがありません（先に Ctrl+X か Ctrl+C）");
    QTest::newRow("words") << QStringLiteral("ﾏｸﾞﾅﾑ 50") << -1
                           << QStringLiteral(
                                  "貼り付けられません：ロードアウトが JSON として読めません（1 行目の 1 文字目）。");
    QTest::newRow("words, into a list")
        << QStringLiteral("shells") << 1
        << QStringLiteral("貼り付けられません：ロードアウトが JSON として読めません（1 行目の 1 文字目）。");
    QTest::newRow("JSON, no loadout") << QStringLiteral("[1, 2]") << 1
                                      << QStringLiteral(
                                             "貼り付けられません：ロードアウトではありません（\"slots\" "
                                             "の一覧がありません）。");
    QTest::newRow("no version") << QStringLiteral(R"({"slots":[{"slot":"b1","code":5,"count":15}]})") << -1
                                << QStringLiteral(
                                       "貼り付けられません：ロードアウトにバージョン（\"version\"）がありません（"
                                       "読めるのはバージョン 1）。");
    QTest::newRow("a code out of range") << QStringLiteral(
                                                R"({"version":1,"slots":[{"slot":"b1","code":256,"count":15}]})")
                                         << 1
                                         << QStringLiteral("貼り付けられません：b1: \"code\" は 0〜255 の整数です。");
    QTest::newRow("a list onto a slot")
        << QStringLiteral(
               R"({"version":1,"slots":[{"slot":"b1","code":5,"count":15},{"slot":"b2","code":22,"count":50}]})")
        << -1
        << QStringLiteral(
               "リストのロードアウトです（2 スロット）。見出しのメニューの「このリストに貼り付け」で貼り付けます");
    QTest::newRow("an empty slot") << QStringLiteral(R"({"version":1,"slots":[{"slot":"b1","code":0,"count":0}]})")
                                   << -1 << QStringLiteral("移すアイテムがありません。");
    QTest::newRow("no slot of the list")
        << QStringLiteral(R"({"version":1,"slots":[{"slot":"b1","code":5,"count":15}]})") << 0
        << QStringLiteral("貼り付けられません：このロードアウトには所持アイテムのスロットがありません");
    QTest::newRow("half a weapon pair")
        << QStringLiteral(R"({"version":1,"slots":[{"slot":"c5","code":17,"count":15}]})") << 0
        << QStringLiteral(
               "貼り付けられません：2 スロットの武器が組の片方にしかないので、所持アイテムは変えられません。");
    QTest::newRow("too large") << QString(static_cast<qsizetype>(kLoadoutMaxBytes) + 1, QLatin1Char('[')) << 1
                               << QStringLiteral(
                                      "貼り付けられません：ロードアウトとしては大きすぎます（1 MiB、1,048,576 "
                                      "バイトまで。ロードアウトは普通 20 KB 未満です）。");
  }
  void aPasteThatCannotBeSaysWhy() {
    QFETCH(QString, text);
    QFETCH(int, list);
    QFETCH(QString, hint);
    Editor e;
    Open(e);
    const Inventory loaded = e.state.inventory;
    PutText(text);
    if (list < 0) {
      Press(e.form->boxEditor(5), Qt::Key_V);
    } else {
      ChooseInListMenu(*e.form, list == 0, "PasteList");
    }
    QCOMPARE(e.form->hintLine()->toolTip(), hint);
    QCOMPARE(e.state.inventory.carried, loaded.carried);
    QCOMPARE(e.state.inventory.box, loaded.box);
    QCOMPARE(e.form->undoStack()->count(), 0);
  }

  // A loadout typed or exported elsewhere and copied from a text editor,
  // with its byte order mark and Windows line ends: its box entries go
  // into the box, exactly as written; the carried one is left out, and the
  // line says so.
  void aLoadoutFromATextEditorPastesIntoAList() {
    Editor e;
    Open(e);
    const Inventory loaded = e.state.inventory;
    PutText(
        QStringLiteral("\uFEFF{\r\n  \"version\": 1,\r\n  \"slots\": [\r\n"
                       "    {\"slot\": \"b2\", \"code\": 22, \"count\": 50.0},\r\n"
                       "    {\"slot\": \"c8\", \"code\": 5, \"count\": 15},\r\n"
                       "    {\"slot\": \"b65\", \"code\": 150, \"count\": 1}\r\n  ]\r\n}\r\n"));
    ChooseInListMenu(*e.form, false, "PasteList");
    Inventory expected = loaded;
    expected.box[1] = {22, 50};
    expected.box[64] = {150, 1};
    QCOMPARE(e.state.inventory.box, expected.box);
    QCOMPARE(e.state.inventory.carried, loaded.carried);
    QCOMPARE(
        e.form->hintLine()->toolTip(),
        QStringLiteral("貼り付け：アイテムボックスの 2 スロット（もう一方のリストの 1 スロットは貼り付けていません）"));
    e.form->undoStack()->undo();
    QCOMPARE(e.state.inventory.box, loaded.box);
  }

  // A drag holds what a copy puts on the clipboard, so that a drop on a
  // text editor is the slot's loadout; so does the slot menu's コピー.
  void aDragAndTheSlotMenuCarryTheSlotsLoadout() {
    Editor e;
    Open(e);
    QComboBox* bullets = e.form->carriedEditor(3);
    const QPoint at(bullets->width() / 4, bullets->height() / 2);
    const QPoint away = at + QPoint(QApplication::startDragDistance() + 2, 0);
    QTest::mousePress(bullets, Qt::LeftButton, {}, at);
    QTest::mouseMove(bullets, away);
    QTest::mouseRelease(bullets, Qt::LeftButton, {}, away);
    QCOMPARE(e.host.drags, 1);
    const QByteArray dragged = e.host.dragged.data(ui::Form2::LoadoutMimeType());
    QCOMPARE(e.host.dragged.text().toUtf8(), dragged);
    const LoadoutRead read = ReadLoadout(dragged.toStdString());
    QCOMPARE(read.entries.size(), std::size_t{1});
    QCOMPARE(read.entries.front(), (LoadoutEntry{3, {20, 60}}));

    e.form->OpenContextMenu(e.form->boxEditor(1));
    Choose(*e.form, "Copy");
    const LoadoutRead copied = ReadLoadout(ClipboardText().toStdString());
    QCOMPARE(copied.entries.size(), std::size_t{1});
    QCOMPARE(copied.entries.front(), (LoadoutEntry{kFirstBoxSlot + 1, {15, 100}}));
    QCOMPARE(e.form->undoStack()->count(), 0);
  }

  // The list menus and each slot's menu offer the list's copy and paste.
  void theMenusOfferTheListsCopyAndPaste() {
    Editor e;
    Open(e);
    for (const bool carried : {true, false}) {
      e.form->OpenListMenu(carried);
      QCOMPARE(test::MenuAction(*e.form, "CopyList")->text(), QStringLiteral("このリストをコピー"));
      QCOMPARE(test::MenuAction(*e.form, "PasteList")->text(), QStringLiteral("このリストに貼り付け"));
      e.form->contextMenu()->close();
    }
    e.form->OpenContextMenu(e.form->boxEditor(2));
    QVERIFY(test::MenuAction(*e.form, "CopyList") != nullptr);
    QVERIFY(test::MenuAction(*e.form, "PasteList") != nullptr);
    e.form->contextMenu()->close();
  }
};

QTEST_MAIN(EditorClipboardTest)
#include "EditorClipboardTest.moc"
