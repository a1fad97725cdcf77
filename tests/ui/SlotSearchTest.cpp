// SPDX-License-Identifier: GPL-3.0-or-later
// The slot editors' search: typing and input-method text find an item, keys
// alone pick it, Esc leaves the editor alone, and the open lists tell shared
// names apart and stay beside their editor.
#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include "ItemSearchCases.h"
#include "UiTestSupport.h"
#include "WindowTestMain.h"
#include "cli/SlotText.h"
#include "items/ItemSearch.h"
#include "items/ItemTable.h"
#include "ui/Form2.h"
#include "ui/SlotEditor.h"

using namespace varnok;

namespace {

QString Name(int code) {
  const std::string_view name = ItemTable.at(static_cast<std::size_t>(code));
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Keys as a keyboard without an input method sends them: one press per
// character, to whatever has the focus, each carrying its text.
void Type(const QString& text) {
  for (const QChar c : text) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target != nullptr);
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

void Press(Qt::Key key) {
  QWidget* target = QApplication::focusWidget();
  QVERIFY(target != nullptr);
  QTest::keyClick(target, key);
}

ui::SlotEditor* Slot(const ui::Form2& form, bool carried, int slot) {
  QComboBox* editor =
      carried ? form.carriedEditor(static_cast<std::size_t>(slot)) : form.boxEditor(static_cast<std::size_t>(slot));
  return qobject_cast<ui::SlotEditor*>(editor);
}

QRect GlobalRect(const QWidget* widget) { return {widget->mapToGlobal(QPoint(0, 0)), widget->size()}; }

// The editor window loaded, shown and active, with one editor focused.
struct Session {
  test::EditorOnFile file;
  ui::SlotEditor* editor = nullptr;

  Session(bool carried, int slot) {
    if (!file.form->Load().ok()) {
      return;
    }
    file.form->show();
    file.form->activateWindow();
    if (!QTest::qWaitForWindowActive(file.form.get())) {
      return;
    }
    editor = Slot(*file.form, carried, slot);
    if (editor != nullptr) {
      editor->setFocus(Qt::TabFocusReason);
    }
  }
};

}  // namespace

class SlotSearchTest : public QObject {
  Q_OBJECT

 private slots:
  void keysAlonePickAnItem_data() {
    QTest::addColumn<bool>("carried");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("code");
    QTest::newRow("carried, half-width") << true << 5 << QStringLiteral("ｼｮｯﾄｶﾞﾝ") << 0 << 7;
    QTest::newRow("carried, full-width, second hit") << true << 4 << QStringLiteral("サブマシンガン") << 1 << 27;
    // The slot holds 20, ﾊﾝﾄﾞｶﾞﾝの弾; Enter takes the whole name, as the tool does.
    QTest::newRow("carried, not from the slot's item on") << true << 3 << QStringLiteral("ﾊﾝﾄﾞｶﾞﾝ") << 0 << 19;
    QTest::newRow("box, a whole name before the names it begins")
        << false << 30 << QStringLiteral("ﾊﾝﾄﾞｶﾞﾝ") << 0 << 19;
    QTest::newRow("box, then the names it begins") << false << 30 << QStringLiteral("ﾊﾝﾄﾞｶﾞﾝ") << 1 << 2;
    QTest::newRow("box, a whole reading") << false << 30 << QStringLiteral("しんかん") << 0 << 64;
    QTest::newRow("box, English") << false << 4 << QStringLiteral("diamond") << 0 << 90;
    QTest::newRow("box, hiragana") << false << 64 << QStringLiteral("だいや") << 0 << 90;
    QTest::newRow("box, shared name") << false << 10 << QStringLiteral("FILM") << 3 << 80;
    QTest::newRow("box, the empty slot") << false << 0 << QStringLiteral("empty") << 0 << 0;
  }
  void keysAlonePickAnItem() {
    QFETCH(bool, carried);
    QFETCH(int, slot);
    QFETCH(QString, typed);
    QFETCH(int, downs);
    QFETCH(int, code);
    Session s(carried, slot);
    QVERIFY(s.editor != nullptr);
    QVERIFY(s.editor->hasFocus());
    QSignalSpy changes(s.editor, &QComboBox::currentIndexChanged);

    Type(typed);
    QVERIFY(s.editor->searchPopup() != nullptr && s.editor->searchPopup()->isVisible());
    QCOMPARE(QApplication::focusWidget(), s.editor->searchField());
    QCOMPARE(s.editor->searchField()->text(), typed);
    for (int i = 0; i < downs; ++i) {
      Press(Qt::Key_Down);
    }
    Press(Qt::Key_Return);

    QVERIFY(!s.editor->searchPopup()->isVisible());
    QCOMPARE(s.editor->currentIndex(), code);
    QCOMPARE(s.editor->currentText(), Name(code));
    QVERIFY(s.editor->hasFocus());
    // The window counts it as the user's change: apply takes it (the carried
    // list may move it to another slot as it closes gaps).
    QCOMPARE(changes.count(), 1);
    s.file.click(carried ? "Command1" : "Command2");
    QCOMPARE(s.file.host.shown, QStringList());
    if (carried) {
      const auto& list = s.file.state.inventory.carried;
      QVERIFY(std::any_of(list.begin(), list.end(), [code](const ItemSlot& stored) { return stored.code == code; }));
    } else {
      QCOMPARE(int(s.file.state.inventory.box.at(static_cast<std::size_t>(slot)).code), code);
    }
  }

  void inputMethodTextDrivesTheSearch() {
    Session s(false, 6);
    QVERIFY(s.editor != nullptr);
    QVERIFY(s.editor->testAttribute(Qt::WA_InputMethodEnabled));
    const int before = s.editor->currentIndex();

    // Composition under way: the search opens and follows the pre-edit,
    // though nothing is committed yet.
    QInputMethodEvent preedit(QStringLiteral("ぶ"), {});
    QApplication::sendEvent(s.editor, &preedit);
    QVERIFY(s.editor->searchPopup() != nullptr && s.editor->searchPopup()->isVisible());
    QCOMPARE(s.editor->searchField()->text(), QString());
    QCOMPARE(s.editor->searchList()->model()->index(0, 0).data().toString(), QStringLiteral("ﾌﾞﾙｰﾊｰﾌﾞ"));
    QCOMPARE(s.editor->currentIndex(), before);

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("だいや"));
    QApplication::sendEvent(s.editor, &commit);
    QCOMPARE(s.editor->searchField()->text(), QStringLiteral("だいや"));
    const QModelIndex first = s.editor->searchList()->model()->index(0, 0);
    QCOMPARE(first.data().toString(), QStringLiteral("ﾀﾞｲﾔのｶｷﾞ"));
    QCOMPARE(s.editor->searchList()->currentIndex(), first);

    Press(Qt::Key_Enter);
    QCOMPARE(s.editor->currentIndex(), 90);
    QCOMPARE(s.editor->currentText(), QStringLiteral("ﾀﾞｲﾔのｶｷﾞ"));
  }

  void inputMethodTextIntoTheOpenList() {
    Session s(true, 5);
    QVERIFY(s.editor != nullptr);
    s.editor->showPopup();
    QVERIFY(s.editor->view()->isVisible());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ダイヤ"));
    QApplication::sendEvent(s.editor->view(), &commit);
    QVERIFY(!s.editor->view()->isVisible());
    QVERIFY(s.editor->searchPopup()->isVisible());
    Press(Qt::Key_Return);
    QCOMPARE(s.editor->currentIndex(), 90);
  }

  void escapeAndDeadEndsLeaveTheEditorAsItWas() {
    Session s(true, 3);  // holds code 20
    QVERIFY(s.editor != nullptr);
    QSignalSpy changes(s.editor, &QComboBox::currentIndexChanged);

    Type(QStringLiteral("ﾀﾞｲﾔ"));
    Press(Qt::Key_Down);
    Press(Qt::Key_Escape);
    QVERIFY(!s.editor->searchPopup()->isVisible());
    QVERIFY(s.editor->hasFocus());
    QCOMPARE(s.editor->currentIndex(), 20);

    // Nothing matches: Enter picks nothing and the search stays open.
    Type(QStringLiteral("xyzzy"));
    QCOMPARE(s.editor->searchList()->model()->rowCount(), 0);
    Press(Qt::Key_Return);
    QVERIFY(s.editor->searchPopup()->isVisible());
    Press(Qt::Key_Escape);
    QCOMPARE(s.editor->currentIndex(), 20);
    QCOMPARE(changes.count(), 0);
    QVERIFY(!s.editor->isEditable());
    QCOMPARE(s.editor->lineEdit(), nullptr);
  }

  void otherKeysReachTheEditorAsBefore() {
    Session s(true, 3);  // holds code 20
    QVERIFY(s.editor != nullptr);
    Press(Qt::Key_Down);
    QCOMPARE(s.editor->currentIndex(), 21);
    // Ctrl+Z reaches the window's undo, which takes the pick back.
    QTest::keyClick(s.editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.editor->currentIndex(), 20);
    QTest::keyClick(s.editor, Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(s.editor, Qt::Key_Space);
    // No search was started, so none was even built.
    QCOMPARE(s.editor->searchPopup(), nullptr);
    QVERIFY(s.editor->view()->isVisible());  // Space opened the list, as before
    s.editor->hidePopup();
    QCOMPARE(s.editor->currentIndex(), 20);
  }

  void aSearchOnlyEverOffersTheHundredEntries_data() {
    QTest::addColumn<QString>("query");
    for (const char* query : {"", "ｶｷﾞ", "key", "g+", "(", "ｰ", "ﾌｨﾙﾑ", "a"}) {
      QTest::newRow(query) << QString::fromUtf8(query);
    }
  }
  void aSearchOnlyEverOffersTheHundredEntries() {
    QFETCH(QString, query);
    Session s(false, 20);
    QVERIFY(s.editor != nullptr);
    Type(QStringLiteral("x"));
    s.editor->searchField()->setText(query);
    const QAbstractItemModel* results = s.editor->searchList()->model();
    const QByteArray utf8 = query.toUtf8();
    const std::vector<ItemCode> expected = FindItems(std::string_view(utf8.constData(), utf8.size()));
    QCOMPARE(results->rowCount(), static_cast<int>(expected.size()));
    for (int row = 0; row < results->rowCount(); ++row) {
      QCOMPARE(results->index(row, 0).data().toString(), Name(expected.at(static_cast<std::size_t>(row))));
    }
    if (results->rowCount() == 0) {
      return;
    }
    // A click on the last entry picks exactly that entry.
    QListView* list = s.editor->searchList();
    const QModelIndex last = results->index(results->rowCount() - 1, 0);
    list->scrollTo(last);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(last).center());
    QCOMPARE(s.editor->currentIndex(), int(expected.back()));
    QCOMPARE(s.editor->currentText(), Name(expected.back()));
    QVERIFY(!s.editor->searchPopup()->isVisible());
  }

  // A code typed on the number keys is found first and Enter picks it:
  // 68 is that film, though three other codes share its name.
  void aCodeTypedOnTheKeysIsPickedByEnter_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");
    QTest::newRow("68, a film") << QStringLiteral("68") << 68;
    QTest::newRow("24, inside 薬品AC-W24's name too") << QStringLiteral("24") << 24;
    QTest::newRow("0, the empty slot") << QStringLiteral("0") << 0;
  }
  void aCodeTypedOnTheKeysIsPickedByEnter() {
    QFETCH(QString, typed);
    QFETCH(int, code);
    Session s(false, 1);  // holds code 15
    QVERIFY(s.editor != nullptr);
    QTest::keyClicks(s.editor, typed);
    QVERIFY(s.editor->searchPopup() != nullptr && s.editor->searchPopup()->isVisible());
    QCOMPARE(s.editor->searchField()->text(), typed);
    const auto* results = qobject_cast<const ui::ItemSearchModel*>(s.editor->searchList()->model());
    QVERIFY(results != nullptr);
    QCOMPARE(results->CodeAt(0), code);
    QTest::keyClick(s.editor->searchField(), Qt::Key_Return);
    QVERIFY(!s.editor->searchPopup()->isVisible());
    QCOMPARE(s.editor->currentIndex(), code);
  }

  // Every query of the search's table, typed into a slot, lists what the
  // tool would take first and Enter picks what the tool's `set` would
  // store: one ranking behind both.
  void theWindowAndTheToolAnswerAlike() {
    Session s(false, 20);
    QVERIFY(s.editor != nullptr);
    std::vector<const char*> queries;
    const auto add = [&queries](const auto& table) {
      for (const test::SearchCase& c : table) {
        queries.push_back(c.query);
      }
    };
    add(test::kBestFirstSearches);
    add(test::kPunctuationSearches);
    add(test::kReadingSearches);
    QVERIFY(queries.size() > 100);
    for (const char* query : queries) {
      const QString typed = QString::fromUtf8(query);
      Type(typed);
      QCOMPARE(s.editor->searchField()->text(), typed);
      const auto* results = qobject_cast<const ui::ItemSearchModel*>(s.editor->searchList()->model());
      QVERIFY(results != nullptr);
      std::vector<ItemCode> listed;
      for (int row = 0; row < results->rowCount(); ++row) {
        listed.push_back(static_cast<ItemCode>(results->CodeAt(row)));
      }
      const std::vector<ItemCode> tool = cli::ItemCandidates(query);
      QVERIFY2(tool.size() <= listed.size() && std::equal(tool.begin(), tool.end(), listed.begin()), query);
      QVERIFY2(tool.empty() == listed.empty(), query);
      Press(Qt::Key_Return);
      if (tool.empty()) {
        QVERIFY2(s.editor->searchPopup()->isVisible(), query);  // nothing to pick
        Press(Qt::Key_Escape);
      } else {
        QVERIFY2(!s.editor->searchPopup()->isVisible(), query);
        QVERIFY2(s.editor->currentIndex() == tool.front(), query);
      }
    }
  }

  void theSearchFieldIsNamed() {
    Session s(true, 0);
    QVERIFY(s.editor != nullptr);
    Type(QStringLiteral("a"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(s.editor->searchField());
    QVERIFY(iface != nullptr);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("アイテムを検索"));
    QCOMPARE(iface->role(), QAccessible::EditableText);
  }

  void openListsTellSharedNamesApart() {
    Session s(false, 2);  // holds code 69
    QVERIFY(s.editor != nullptr);
    s.editor->showPopup();
    auto* delegate = qobject_cast<ui::SharedNameDelegate*>(s.editor->view()->itemDelegate());
    QVERIFY(delegate != nullptr);
    const QAbstractItemModel* names = s.editor->view()->model();
    const QStyleOptionViewItem option;
    const QList<QPair<int, QString>> rows = {
        {68, QStringLiteral("ﾌｨﾙﾑ  68")}, {69, QStringLiteral("ﾌｨﾙﾑ  69")}, {80, QStringLiteral("ﾌｨﾙﾑ  80")},
        {49, QStringLiteral("写真  49")}, {87, QStringLiteral("写真  87")}, {7, QStringLiteral("ｼｮｯﾄｶﾞﾝ")},
        {0, QStringLiteral("未所持")},
    };
    for (const auto& [code, text] : rows) {
      QCOMPARE(ui::SharedNameDelegate::ListText(names->index(code, 0)), text);
    }
    // The code takes room of its own beside the name.
    QVERIFY(delegate->sizeHint(option, names->index(68, 0)).width() >
            QStyledItemDelegate().sizeHint(option, names->index(68, 0)).width());
    s.editor->hidePopup();
    QCOMPARE(s.editor->currentText(), QStringLiteral("ﾌｨﾙﾑ"));

    Type(QStringLiteral("film"));
    const QAbstractItemModel* results = s.editor->searchList()->model();
    QVERIFY(qobject_cast<ui::SharedNameDelegate*>(s.editor->searchList()->itemDelegate()) != nullptr);
    QStringList shown;
    for (int row = 0; row < results->rowCount(); ++row) {
      shown << ui::SharedNameDelegate::ListText(results->index(row, 0));
    }
    QCOMPARE(shown, QStringList({QStringLiteral("ﾌｨﾙﾑ  68"), QStringLiteral("ﾌｨﾙﾑ  69"), QStringLiteral("ﾌｨﾙﾑ  70"),
                                 QStringLiteral("ﾌｨﾙﾑ  80")}));
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    QCOMPARE(s.editor->currentIndex(), 69);
    QCOMPARE(s.editor->currentText(), QStringLiteral("ﾌｨﾙﾑ"));
  }

  void openListsStayBesideTheEditorAndOnTheScreen_data() {
    QTest::addColumn<bool>("carried");
    QTest::addColumn<int>("slot");
    QTest::newRow("first carried") << true << 0;
    QTest::newRow("top box") << false << 0;
    QTest::newRow("middle box") << false << 30;
    QTest::newRow("last box") << false << 64;
  }
  void openListsStayBesideTheEditorAndOnTheScreen() {
    QFETCH(bool, carried);
    QFETCH(int, slot);
    Session s(carried, slot);
    QVERIFY(s.editor != nullptr);
    const QRect screen = s.editor->screen()->availableGeometry();
    const QRect editor = GlobalRect(s.editor);

    s.editor->showPopup();
    QWidget* list = s.editor->view()->window();
    QVERIFY(list->isVisible());
    QVERIFY2(!list->geometry().intersects(editor), "the open list covers its editor");
    QVERIFY(screen.contains(list->geometry()));
    const int rowHeight = s.editor->view()->sizeHintForRow(0);
    const int room = std::max(screen.bottom() - editor.bottom(), editor.top() - screen.top());
    QVERIFY(s.editor->maxVisibleItems() >= 1);
    QVERIFY(s.editor->maxVisibleItems() <= 20);  // the window's own limit
    QVERIFY(s.editor->maxVisibleItems() * rowHeight <= room);
    s.editor->hidePopup();

    Type(QStringLiteral("a"));
    const QRect search = s.editor->searchPopup()->geometry();
    QVERIFY2(!search.intersects(editor), "the search covers its editor");
    QVERIFY(screen.contains(search));
  }
};

VARNOK_WINDOW_TEST_MAIN(SlotSearchTest)
#include "SlotSearchTest.moc"
