// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window through its real widgets: load, apply, the pair
// warning, untouched slots, save and its failures.
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "FaultyFileAccess.h"
#include "UiTestSupport.h"
#include "WindowTestMain.h"
#include "items/ItemTable.h"
#include "ui/Form2.h"

using namespace varnok;
using varnok::test::Bytes;

class Form2Test : public QObject {
  Q_OBJECT

  using Editor = test::EditorOnFile;

 private slots:
  void loadShowsNamesOfTheStoredCodes() {
    Bytes bytes = test::SampleSave();
    test::SetSlot(bytes, test::CarriedAt(5), 2, 15, 0);
    Editor e(bytes);
    QVERIFY(e.form->Load().ok());
    e.form->show();
    // The keyboard starts on slot 1, so typing a name searches there.
    e.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(e.form.get()));
    QCOMPARE(e.form->focusWidget(), e.form->carriedEditor(0));
    QCOMPARE(e.form->carriedEditor(2)->currentText(), QStringLiteral("ﾊﾝﾄﾞｶﾞﾝ"));         // code 19
    QCOMPARE(e.form->carriedEditor(5)->currentText(), QStringLiteral("ﾊﾝﾄﾞｶﾞﾝ(ﾚｵﾝ用)"));  // code 2
    QCOMPARE(e.form->boxEditor(3)->currentText(), QString());                             // code 200
    QCOMPARE(e.form->boxEditor(2)->currentText(), QStringLiteral("ﾌｨﾙﾑ"));
    QCOMPARE(e.form->carriedEditor(0)->count(), 100);
    QCOMPARE(e.form->boxEditor(64)->itemText(99), QStringLiteral("ﾎｰﾑのｶｷﾞ"));
    QVERIFY(e.form->boxEditor(64)->isEnabled());
    QVERIFY(!e.form->boxEditor(0)->isEditable());
    QCOMPARE(e.form->carriedEditor(0)->toolTip(),
             QStringLiteral("コード 17 ／ 個数 15\n右クリック：個数など ／ 文字を打つと検索"));
  }

  void applyCarriedGroupsAndSaveWritesTheFile() {
    const Bytes before = test::SampleSave();
    Editor e(before);
    QVERIFY(e.form->Load().ok());
    e.form->show();
    // Carried: rocket launcher pair, handgun, bullets, spray. Empty slot 6
    // gets a shotgun; the spray is replaced by the unnamed empty entry.
    Editor::pick(e.form->carriedEditor(6), 7);
    Editor::pick(e.form->carriedEditor(4), 0);
    e.click("Command1");
    QVERIFY(e.host.shown.isEmpty());
    // The ordinary pairs travel behind the weapon pair, then gaps close.
    const CarriedList expected = {{{17, 15}, {17, 15}, {7, 15}, {19, 15}, {20, 60}, {0, 0}, {0, 0}, {0, 0}}};
    QCOMPARE(e.state.inventory.carried, expected);
    QCOMPARE(e.form->carriedEditor(2)->currentText(), QStringLiteral("ｼｮｯﾄｶﾞﾝ"));
    QCOMPARE(e.form->carriedEditor(7)->currentText(), QStringLiteral("未所持"));

    Editor::pick(e.form->boxEditor(40), 23);
    e.click("Command2");
    QCOMPARE(e.state.inventory.box[40], (ItemSlot{23, 100}));
    QCOMPARE(e.form->boxEditor(40)->currentText(), QStringLiteral("燃料"));

    e.click("Command4");
    QCOMPARE(e.host.shown, QStringList{QStringLiteral("Form4")});
    const Bytes after = test::ReadBytes(e.path);
    QCOMPARE(after[test::CarriedAt(2)], std::byte{7});
    QCOMPARE(after[test::CarriedAt(2) + 1], std::byte{15});
    QCOMPARE(after[test::CarriedAt(4)], std::byte{20});
    QCOMPARE(after[test::BoxAt(40)], std::byte{23});
    QCOMPARE(after[test::BoxAt(40) + 1], std::byte{100});
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (!IsSlotByte(i)) {
        QCOMPARE(after[i], before[i]);
      }
    }
  }

  void brokenPairShowsTheWarningAndChangesNothing() {
    Editor e(test::SampleSave());
    QVERIFY(e.form->Load().ok());
    e.form->show();
    const CarriedList before = e.state.inventory.carried;
    Editor::pick(e.form->carriedEditor(2), 17);  // rocket launcher in slot 3 only
    e.click("Command1");
    QCOMPARE(e.host.shown, QStringList{QStringLiteral("Form6")});
    QCOMPARE(e.state.inventory.carried, before);
    QCOMPARE(e.form->carriedEditor(2)->currentText(), QStringLiteral("ﾛｹｯﾄﾗﾝﾁｬｰ"));
    QCOMPARE(e.form->carriedEditor(3)->currentText(), QStringLiteral("ﾊﾝﾄﾞｶﾞﾝの弾"));
  }

  void untouchedSharedNamesAndUnnamedCodesSurvive() {
    Bytes bytes = test::SampleSave();
    test::SetSlot(bytes, test::CarriedAt(4), 68, 1, 0);   // film, shown as "ﾌｨﾙﾑ"
    test::SetSlot(bytes, test::CarriedAt(5), 150, 9, 0);  // no name, shown empty
    test::SetSlot(bytes, test::BoxAt(10), 49, 1, 0);      // photo, shown as "写真"
    Editor e(bytes);
    QVERIFY(e.form->Load().ok());
    e.form->show();
    e.click("Command1");
    e.click("Command2");
    e.click("Command4");
    // The apply moves their pair ahead of the handgun pair; the codes stay.
    const Bytes after = test::ReadBytes(e.path);
    QCOMPARE(after[test::CarriedAt(2)], std::byte{68});
    QCOMPARE(after[test::CarriedAt(3)], std::byte{150});
    QCOMPARE(after[test::CarriedAt(3) + 1], std::byte{9});
    QCOMPARE(after[test::BoxAt(10)], std::byte{49});
    QCOMPARE(after[test::BoxAt(3)], std::byte{200});
  }

  // Saving past the question without applying writes the box as it was
  // loaded: only the markers are rewritten, as for a save with no change.
  void textsChosenButNotAppliedAreNotSaved() {
    const Bytes before = test::SampleSave();
    Editor e(before);
    QVERIFY(e.form->Load().ok());
    e.form->show();
    Editor::pick(e.form->boxEditor(0), 23);
    e.host.press(QStringLiteral("SaveQuestion"), "Command2");  // 反映せずに保存
    e.click("Command4");
    QCOMPARE(e.host.shown, (QStringList{QStringLiteral("SaveQuestion"), QStringLiteral("Form4")}));
    QCOMPARE(
        e.host.firstLabel[QStringLiteral("SaveQuestion")],
        QStringLiteral("反映していない変更が 1\u00A0件あります。反映せずに保存すると、その変更は保存されません。"));
    Bytes expected = before;
    const RegionBytes region = ComposeRegion(test::InventoryRegion(before), ParseRegion(test::InventoryRegion(before)));
    PutRegion(expected, region);
    QCOMPARE(test::ReadBytes(e.path), expected);
    QCOMPARE(e.form->boxEditor(0)->currentText(), QStringLiteral("燃料"));
  }

  void failedSaveShowsItsNoticeAndKeepsTheEditor() {
    Editor e(test::SampleSave());
    QVERIFY(e.form->Load().ok());
    e.form->show();
    Editor::pick(e.form->boxEditor(5), 24);
    e.click("Command2");
    // The game saves meanwhile.
    Bytes newer = test::ReadBytes(e.path);
    newer[test::BoxAt(0)] = std::byte{31};
    test::WriteBytes(e.path, newer);

    e.click("Command4");
    QCOMPARE(e.host.shown, QStringList{QStringLiteral("Form8")});
    QVERIFY(e.host.firstLabel[QStringLiteral("Form8")].contains(QStringLiteral("ファイルは変更されていません")));
    QCOMPARE(test::ReadBytes(e.path), newer);
    QVERIFY(e.form->isVisible());
    QCOMPARE(e.state.inventory.box[5], (ItemSlot{24, 100}));
  }

  // The carried list's write reaches the file, then the system fails it
  // with no byte counted, and so does putting the original back: the
  // notice may not call the file unchanged, and once the system works
  // again the same edit saves over our own bytes.
  void aWriteThatLandsAndFailsIsNotCalledHarmless() {
    test::Faults landsAndFails;
    landsAndFails.failWritesAfter = 0;
    landsAndFails.failingWriteLands = true;
    landsAndFails.failLaterWrites = true;
    test::FaultyFileAccess faulty(landsAndFails);  // outlives the window that uses it
    Editor e(test::SampleSave());
    e.form = std::make_unique<ui::Form2>(nullptr, e.state, faulty, e.host);
    QVERIFY(e.form->Load().ok());
    e.form->show();
    Editor::pick(e.form->carriedEditor(6), 7);
    e.click("Command1");
    const CarriedList carried = e.state.inventory.carried;
    QVERIFY(carried != ParseRegion(test::InventoryRegion(test::SampleSave())).carried);

    e.click("Command4");
    QCOMPARE(e.host.shown, QStringList{QStringLiteral("Form8")});
    const QString notice = e.host.firstLabel[QStringLiteral("Form8")];
    QVERIFY2(!notice.contains(QStringLiteral("ファイルは変更されていません")), qPrintable(notice));
    QVERIFY2(notice.contains(QStringLiteral("確認できません")), qPrintable(notice));
    // Not a harmless failure: the carried list did reach the file.
    QCOMPARE(ParseRegion(test::InventoryRegion(test::ReadBytes(e.path))).carried, carried);

    faulty.Rearm({});
    e.click("Command4");
    QCOMPARE(e.host.shown, (QStringList{QStringLiteral("Form8"), QStringLiteral("Form4")}));
    const Bytes after = test::ReadBytes(e.path);
    QCOMPARE(ParseRegion(test::InventoryRegion(after)).carried, carried);
    QCOMPARE(after[test::BoxAt(0)], std::byte{30});
  }

  void menuOpensTheAboutWindow() {
    Editor e(test::SampleSave());
    QVERIFY(e.form->Load().ok());
    const QList<QAction*> actions = e.form->menuBar()->actions();
    // Orlund, and beside it the language menu.
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions.first()->text(), QStringLiteral("Orlund"));
    QCOMPARE(actions.last()->text(), QStringLiteral("言語"));
    QVERIFY(actions.last()->menu() != nullptr);
    actions.first()->trigger();
    QCOMPARE(e.host.shown, QStringList{QStringLiteral("Form5")});
  }

  void slotEditorsStandOnTheGrid() {
    Editor e(test::SampleSave());
    QWidget* client = e.form->findChild<QWidget*>(QStringLiteral("client"));
    QVERIFY(client != nullptr);
    QCOMPARE(client->size(), QSize(716, 514));
    QCOMPARE(e.form->carriedEditor(0)->geometry(), QRect(24, 40, 153, 20));
    QCOMPARE(e.form->carriedEditor(7)->geometry(), QRect(552, 72, 153, 20));
    QCOMPARE(e.form->boxEditor(0)->geometry().topLeft(), QPoint(376, 104));
    QCOMPARE(e.form->boxEditor(2)->geometry().topLeft(), QPoint(24, 128));
    QCOMPARE(e.form->boxEditor(64)->geometry().topLeft(), QPoint(376, 488));
    for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      QVERIFY2(client->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }
    const QLabel* first = client->findChild<QLabel*>(QStringLiteral("Number Combo2(0)"));
    QVERIFY(first != nullptr);
    QCOMPARE(first->text(), QStringLiteral("1:"));
    QCOMPARE(client->findChild<QLabel*>(QStringLiteral("Number Combo3(64)"))->text(), QStringLiteral("65"));
  }
};

VARNOK_WINDOW_TEST_MAIN(Form2Test)
#include "Form2Test.moc"
