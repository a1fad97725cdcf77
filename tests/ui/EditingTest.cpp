// SPDX-License-Identifier: GPL-3.0-or-later
// The editor beyond its buttons: each slot's context menu and the count
// window, the pending, unsaved and pair cues, undo and redo, the questions
// before work is lost, and all of it from the keyboard.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QUndoStack>
#include <QWheelEvent>
#include <QtTest>

#include "UiTestSupport.h"
#include "items/ItemTable.h"
#include "ui/CountWindow.h"
#include "ui/FocusRing.h"
#include "ui/Form1.h"
#include "ui/Form2.h"
#include "ui/Questions.h"
#include "ui/SlotEditor.h"

using namespace varnok;
using varnok::test::Bytes;

namespace {

using Editor = test::EditorOnFile;

QAction* MenuAction(ui::Form2& form, const char* name) {
  QMenu* menu = form.contextMenu();
  if (menu == nullptr) {
    return nullptr;
  }
  for (QAction* action : menu->actions()) {
    if (action->objectName() == QString::fromUtf8(name)) {
      return action;
    }
  }
  return nullptr;
}

// Chooses an entry of the open context menu as a click would: the menu
// closes, then the entry acts.
void Choose(ui::Form2& form, const char* name) {
  QAction* action = MenuAction(form, name);
  QVERIFY2(action != nullptr, name);
  form.contextMenu()->close();
  action->trigger();
}

QString FirstLine(const QString& text) { return text.section(QLatin1Char('\n'), 0, 0); }

bool LooksPending(const QComboBox* editor) {
  return editor->palette().color(QPalette::Button) != editor->parentWidget()->palette().color(QPalette::Button);
}

// The count window's answer: `keys` typed into its spin box, then Enter,
// which presses its default button, OK.
std::function<void(QDialog&)> TypeCount(const QString& keys) {
  return [keys](QDialog& window) {
    auto* spin = window.findChild<QSpinBox*>(QStringLiteral("Count"));
    QVERIFY(spin != nullptr);
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 255);
    spin->selectAll();
    QTest::keyClicks(spin, keys);
    QTest::keyClick(spin, Qt::Key_Return);
  };
}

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

class EditingTest : public QObject {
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

  void undoRestoresCodesTextsAndCues() {
    Editor e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    Editor::pick(e.form->carriedEditor(5), 7);
    Editor::pick(e.form->boxEditor(4), 23);
    e.click("Command1");
    const CarriedList applied = e.state.inventory.carried;
    // The apply moved items: the step's name says what, as the hint line does.
    QVERIFY(!e.form->hintLine()->text().isEmpty());
    QCOMPARE(e.form->undoStack()->undoText(), QStringLiteral("所持アイテム変更：") + e.form->hintLine()->text());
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
};

QTEST_MAIN(EditingTest)
#include "EditingTest.moc"
