// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in English: every text each window shows or says, the item
// names in the slots, their lists, the search and the count window, the
// switch at run time that keeps every edit and writes nothing, Qt's own
// texts following it, and the same bytes saved in either language.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>

#include "UiTestSupport.h"
#include "WindowTestMain.h"
#include "items/ItemTable.h"
#include "ui/BackupsWindow.h"
#include "ui/CountWindow.h"
#include "ui/Form1.h"
#include "ui/Form2.h"
#include "ui/Messages.h"
#include "ui/Notices.h"
#include "ui/QtTranslation.h"
#include "ui/Questions.h"
#include "ui/SharedNameDelegate.h"
#include "ui/SlotEditor.h"

using namespace varnok;

namespace {

QApplication& App() { return *qobject_cast<QApplication*>(QCoreApplication::instance()); }

// Kana, kanji, Japanese punctuation and the full- and half-width forms: a
// text with any of them was left untranslated.
bool HasJapanese(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF01 && u <= 0xFF9F);
  });
}

// Every text of `window` a player reads or a screen reader says, that
// still holds Japanese, named by where it is. The language menu's 日本語
// is Japanese in every language, as the name a Japanese reader looks for.
QStringList JapaneseLeft(QWidget& window) {
  QStringList left;
  const auto check = [&left](const QString& where, const QString& text) {
    if (HasJapanese(text)) {
      left.append(where + QStringLiteral(": ") + text);
    }
  };
  check(window.objectName() + QStringLiteral(" title"), window.windowTitle());
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets.prepend(&window);
  for (QWidget* widget : widgets) {
    const QString where = window.objectName() + QLatin1Char('/') + widget->objectName();
    check(where + QStringLiteral(" tooltip"), widget->toolTip());
    check(where + QStringLiteral(" name"), widget->accessibleName());
    check(where + QStringLiteral(" description"), widget->accessibleDescription());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      check(where, label->text());
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      check(where, button->text());
    } else if (auto* slot = qobject_cast<ui::SlotEditor*>(widget)) {
      check(where, slot->paintedName());
      check(where + QStringLiteral(" count"), slot->countText());
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
      for (int row = 0; row < list->count(); ++row) {
        check(where + QStringLiteral(" entry"), list->item(row)->text());
        check(where + QStringLiteral(" entry tip"), list->item(row)->toolTip());
      }
    }
  }
  for (const QMenu* menu : window.findChildren<QMenu*>()) {
    check(window.objectName() + QLatin1Char('/') + menu->objectName(), menu->title());
    for (const QAction* action : menu->actions()) {
      if (action->objectName() != QLatin1String("LanguageJapanese")) {
        check(window.objectName() + QLatin1Char('/') + action->objectName(), action->text());
      }
    }
  }
  for (const QAction* action : window.findChildren<QAction*>()) {
    if (action->objectName() != QLatin1String("LanguageJapanese")) {
      check(window.objectName() + QLatin1Char('/') + action->objectName(), action->text());
    }
  }
  return left;
}

// The core's distinct English name, as a list entry starts: with a capital.
QString English(unsigned code) {
  QString name = QString::fromStdString(DistinctName(code, Language::English));
  name[0] = name.at(0).toUpper();
  return name;
}

// What a menu entry says, without its mnemonic ("元に戻す(&U)", "&Undo").
QString Words(const QString& text) {
  static const QRegularExpression mnemonic(QStringLiteral("\\(&[A-Za-z0-9]\\)"));
  QString words = text.section(u'\t', 0, 0);
  words.remove(mnemonic);
  words.remove(u'&');
  return words.trimmed();
}

// The entries of `widget`'s context menu as the menu key opens it.
QStringList ContextMenuOf(QWidget* widget) {
  QStringList entries;
  test::ReadContextMenu(widget, [&](const QMenu& menu) {
    for (const QAction* action : menu.actions()) {
      if (!action->isSeparator()) {
        entries.append(Words(action->text()));
      }
    }
  });
  return entries;
}

void Type(const QString& text) {
  for (const QChar c : text) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target != nullptr);
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

QAction* LanguageAction(const QMenuBar* bar, const char* name) {
  return bar->findChild<QAction*>(QString::fromUtf8(name));
}

// The chosen slot's menu entry, from the menu a right click opens.
void TriggerSlotMenu(ui::Form2& form, QComboBox* editor, const char* action) {
  form.OpenContextMenu(editor);
  QMenu* menu = form.contextMenu();
  QVERIFY(menu != nullptr);
  auto* entry = menu->findChild<QAction*>(QString::fromUtf8(action));
  QVERIFY2(entry != nullptr, action);
  menu->close();
  entry->trigger();
}

}  // namespace

Q_DECLARE_METATYPE(varnok::Language)

class EnglishWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    ProgramState state;
    ui::UseLanguage(App(), state, Language::Japanese);
  }

  // Every window, built or switched to English, says nothing in Japanese:
  // its texts, tooltips, accessible names and descriptions, its menus, the
  // editor's slot and list menus, its hint line after a move, the chooser's
  // summary of a save.
  void everyWindowSpeaksEnglish() {
    test::EditorOnFile e;
    QVERIFY(ui::UseLanguage(App(), e.state, Language::English));
    ui::Form1 chooser(e.state, *e.files, e.host, ui::DriveEntries{{QStringLiteral("/")}, 0});
    QVERIFY(chooser.SetDirectory(e.dir.path()));
    chooser.ChooseFile(e.dir.path(), QStringLiteral("SAVE01.BIOHAZARD2"));
    auto* saves = chooser.findChild<QListWidget*>(QStringLiteral("File1"));
    QVERIFY(saves != nullptr && saves->count() == 1);
    saves->setCurrentRow(0);
    QVERIFY(saves->item(0)->toolTip().startsWith(QStringLiteral("Saved: ")));
    QVERIFY2(saves->item(0)->toolTip().contains(QStringLiteral("Item box: ")), qPrintable(saves->item(0)->toolTip()));

    QVERIFY(e.form->Load().ok());
    ui::Form2& editor = *e.form;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // A pair put in 3 and 4 goes to 1 and 2, and the line says so.
    test::EditorOnFile::pick(editor.carriedEditor(0), 0);
    test::EditorOnFile::pick(editor.carriedEditor(1), 0);
    test::EditorOnFile::pick(editor.carriedEditor(2), 17);
    test::EditorOnFile::pick(editor.carriedEditor(3), 17);
    e.click("Command1");
    QVERIFY(!editor.hintLine()->text().isEmpty());
    // A name waiting, with its tooltip.
    test::EditorOnFile::pick(editor.boxEditor(0), 68);
    QStringList left = JapaneseLeft(chooser) + JapaneseLeft(editor);
    for (QComboBox* slot : {editor.carriedEditor(0), editor.boxEditor(0)}) {
      editor.OpenContextMenu(slot);
      QVERIFY(editor.contextMenu() != nullptr);
      left += JapaneseLeft(*editor.contextMenu());
      editor.contextMenu()->close();
    }
    for (const bool carried : {true, false}) {
      editor.OpenListMenu(carried);
      QVERIFY(editor.contextMenu() != nullptr);
      left += JapaneseLeft(*editor.contextMenu());
      editor.contextMenu()->close();
    }

    const SaveResult tooShort{SaveError::TooShort, {}};
    ui::Form4 saved(&editor);
    ui::Form5 about(&editor);
    ui::Form6 warning(&editor);
    ui::Form7 loadFailed(&chooser, ui::LoadFailureMessage(tooShort, Language::English),
                         ui::FailureDetail(tooShort, Language::English));
    const SaveResult denied{SaveError::AccessDenied, "open: Permission denied"};
    ui::Form8 saveFailed(&editor, ui::SaveFailureMessage(denied, Language::English),
                         ui::FailureDetail(denied, Language::English));
    ui::CountWindow count(&editor, QStringLiteral("carried 1: combat knife"), 1);
    ui::CloseQuestion closeQuestion(&editor, 2, 1);
    ui::CloseQuestion closeSaved(&editor, 2, 0);
    ui::SaveQuestion saveQuestion(&editor, 2);
    ui::BackupChoice choice;
    choice.time = QStringLiteral("2026-12-15 01:02:03");
    choice.inventory = Inventory{};
    choice.differing = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    ui::BackupsWindow backups(&editor, {choice, ui::BackupChoice{}}, QStringLiteral("/tmp/backups"));
    ui::BackupsWindow noBackups(&editor, {}, QStringLiteral("/tmp/backups"));
    for (QWidget* window :
         std::initializer_list<QWidget*>{&saved, &about, &warning, &loadFailed, &saveFailed, &count, &closeQuestion,
                                         &closeSaved, &saveQuestion, &backups, &noBackups}) {
      left += JapaneseLeft(*window);
    }
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
    // And the words are the English ones, not merely not Japanese.
    QCOMPARE(editor.findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("Apply carried"));
    QCOMPARE(editor.findChild<QPushButton*>(QStringLiteral("Command2"))->text(), QStringLiteral("Apply box"));
    QCOMPARE(chooser.findChild<QPushButton*>(QStringLiteral("Command2"))->text(), QStringLiteral("Quit"));
    QCOMPARE(saved.windowTitle(), QStringLiteral("Saved"));
    QCOMPARE(LanguageAction(editor.menuBar(), "Language")->text(), QStringLiteral("Language"));
  }

  // The slots, their lists, the search and the count window name items in
  // English; the search still finds them by Japanese, kana, reading and
  // English alike.
  void itemNamesInEnglish_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("English") << QStringLiteral("shotgun shells");
    QTest::newRow("Japanese, half-width") << QStringLiteral("ｼｮｯﾄｶﾞﾝの弾");
    QTest::newRow("kana reading") << QStringLiteral("しょっとがんのたま");
  }
  void itemNamesInEnglish() {
    QFETCH(QString, typed);
    test::EditorOnFile e;
    QVERIFY(ui::UseLanguage(App(), e.state, Language::English));
    QVERIFY(e.form->Load().ok());
    e.form->show();
    e.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(e.form.get()));
    auto* slot = qobject_cast<ui::SlotEditor*>(e.form->carriedEditor(4));
    QVERIFY(slot != nullptr);
    // The list: the distinct English names, by code.
    for (const unsigned code : {0U, 9U, 21U, 68U, 80U}) {
      QCOMPARE(slot->itemText(static_cast<int>(code)), English(code));
    }
    QCOMPARE(slot->itemText(68), QStringLiteral("Film 68"));
    // The list paints no second code beside a name that carries it.
    QCOMPARE(ui::SharedNameDelegate::ListText(slot->model()->index(68, 0)), QStringLiteral("Film 68"));
    QCOMPARE(ui::SharedNameDelegate::ListText(slot->model()->index(21, 0)), QStringLiteral("Shotgun shells"));

    slot->setFocus(Qt::TabFocusReason);
    Type(typed);
    QVERIFY(slot->searchList() != nullptr);
    QTRY_VERIFY(slot->searchList()->isVisible());
    const QModelIndex best = slot->searchList()->model()->index(0, 0);
    QCOMPARE(best.data().toString(), QStringLiteral("Shotgun shells"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(slot->currentIndex(), 21);
    QCOMPARE(slot->paintedName(), QStringLiteral("Shotgun shells"));

    // Applied (the carried list closes up around it), its count changes in
    // a window that names it in English.
    e.click("Command1");
    const auto held = std::find_if(e.state.inventory.carried.begin(), e.state.inventory.carried.end(),
                                   [](const ItemSlot& item) { return item.code == 21; });
    QVERIFY(held != e.state.inventory.carried.end());
    const auto at = static_cast<std::size_t>(held - e.state.inventory.carried.begin());
    e.host.press(QStringLiteral("CountWindow"), "Command2");
    TriggerSlotMenu(*e.form, e.form->carriedEditor(at), "ChangeCount");
    QCOMPARE(e.host.firstLabel.value(QStringLiteral("CountWindow")),
             QStringLiteral("carried %1: Shotgun shells").arg(at + 1));
  }

  // The language menu switches while a name waits, a count was changed and
  // undo holds both: everything stays, nothing is written, and both windows
  // speak the new language; back again, the Japanese windows are as before
  // and undo goes on where it was.
  void switchKeepsEveryEdit() {
    test::EditorOnFile e;
    ui::Form1 chooser(e.state, *e.files, e.host, ui::DriveEntries{{QStringLiteral("/")}, 0});
    QVERIFY(e.form->Load().ok());
    const test::Bytes before = test::ReadBytes(e.path);
    ui::Form2& editor = *e.form;
    e.host.actions[QStringLiteral("CountWindow")] = [](QDialog& window) {
      window.findChild<QSpinBox*>(QStringLiteral("Count"))->setValue(9);
      QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    };
    TriggerSlotMenu(editor, editor.carriedEditor(0), "ChangeCount");
    QCOMPARE(e.state.inventory.carried[0].count, std::uint8_t{9});
    const int original = editor.carriedEditor(1)->currentIndex();
    test::EditorOnFile::pick(editor.carriedEditor(1), 21);
    const auto* slot = qobject_cast<const ui::SlotEditor*>(editor.carriedEditor(1));
    QVERIFY(slot->pendingMark());
    const int steps = editor.undoStack()->count();
    QCOMPARE(steps, 2);
    const QString japaneseApply = editor.findChild<QPushButton*>(QStringLiteral("Command1"))->text();
    const QString japaneseTip = editor.carriedEditor(1)->toolTip();
    const QString japaneseChooser = chooser.findChild<QLabel*>(QStringLiteral("Label1"))->text();

    QAction* toEnglish = LanguageAction(editor.menuBar(), "LanguageEnglish");
    QVERIFY(toEnglish != nullptr);
    toEnglish->trigger();
    QCOMPARE(e.state.language, Language::English);
    QVERIFY(toEnglish->isChecked());
    QCOMPARE(editor.findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("Apply carried"));
    QCOMPARE(chooser.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Choose a BIOHAZARD save file."));
    QCOMPARE(editor.carriedEditor(1)->currentIndex(), 21);
    QVERIFY(slot->pendingMark());
    QCOMPARE(slot->paintedName(), QStringLiteral("Shotgun shells"));
    QVERIFY2(editor.carriedEditor(1)->toolTip().startsWith(QStringLiteral("Once applied: Shotgun shells")),
             qPrintable(editor.carriedEditor(1)->toolTip()));
    QCOMPARE(e.state.inventory.carried[0].count, std::uint8_t{9});
    QCOMPARE(editor.undoStack()->count(), steps);
    // The steps already made are named in English too, in the undo menu.
    QCOMPARE(editor.undoStack()->undoText(), QStringLiteral("Pick a name (carried 2)"));
    QCOMPARE(editor.undoStack()->text(0), QStringLiteral("Change count (carried 1 and 2)"));
    QCOMPARE(editor.findChild<QAction*>(QStringLiteral("Undo"))->text(),
             QStringLiteral("Undo Pick a name (carried 2)"));

    LanguageAction(editor.menuBar(), "LanguageJapanese")->trigger();
    QCOMPARE(e.state.language, Language::Japanese);
    QCOMPARE(editor.findChild<QPushButton*>(QStringLiteral("Command1"))->text(), japaneseApply);
    QCOMPARE(editor.carriedEditor(1)->toolTip(), japaneseTip);
    QCOMPARE(chooser.findChild<QLabel*>(QStringLiteral("Label1"))->text(), japaneseChooser);
    QVERIFY(slot->pendingMark());
    QCOMPARE(slot->paintedName(), QStringLiteral("ｼｮｯﾄｶﾞﾝの弾"));
    QCOMPARE(editor.undoStack()->undoText(), QStringLiteral("名前の選択（所持アイテム 2）"));
    QCOMPARE(editor.findChild<QAction*>(QStringLiteral("Undo"))->text(),
             QStringLiteral("元に戻す 名前の選択（所持アイテム 2）"));
    // Undo takes the pick back, then the count.
    editor.undoStack()->undo();
    QCOMPARE(editor.carriedEditor(1)->currentIndex(), original);
    QVERIFY(!slot->pendingMark());
    editor.undoStack()->undo();
    QCOMPARE(e.state.inventory.carried[0].count, std::uint8_t{15});
    QCOMPARE(test::ReadBytes(e.path), before);
  }

  // Qt's own texts follow the switch: the search field's menu in English
  // after it, in Japanese again after switching back.
  void qtTextsFollowTheSwitch() {
    test::EditorOnFile e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    e.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(e.form.get()));
    auto* slot = qobject_cast<ui::SlotEditor*>(e.form->carriedEditor(0));
    slot->setFocus(Qt::TabFocusReason);
    Type(QStringLiteral("h"));
    QTRY_VERIFY(slot->searchField() != nullptr && slot->searchField()->isVisible());
    QLineEdit* field = slot->searchField();
    LanguageAction(e.form->menuBar(), "LanguageEnglish")->trigger();
    const QStringList english = ContextMenuOf(field);
    for (const char* entry : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}) {
      QVERIFY2(english.contains(QString::fromUtf8(entry)), qPrintable(english.join(u'|')));
    }
    QCOMPARE(field->accessibleName(), QStringLiteral("Search items"));
    LanguageAction(e.form->menuBar(), "LanguageJapanese")->trigger();
    const QStringList japanese = ContextMenuOf(field);
    for (const char* entry : {"元に戻す", "やり直す", "切り取り", "コピー", "貼り付け", "削除", "すべてを選択"}) {
      QVERIFY2(japanese.contains(QString::fromUtf8(entry)), qPrintable(japanese.join(u'|')));
    }
    QCOMPARE(field->accessibleName(), QStringLiteral("アイテムを検索"));
  }

  // One player's session in each language gives the same file: the name
  // picked by the text each language shows, applied, a count changed, an
  // item sent to the box, saved.
  void sameBytesInBothLanguages() {
    QList<test::Bytes> saved;
    for (const Language language : {Language::Japanese, Language::English}) {
      test::EditorOnFile e;
      QVERIFY(ui::UseLanguage(App(), e.state, language));
      // The editor was made before the switch, and follows it.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
      QVERIFY(e.form->Load().ok());
      ui::Form2& editor = *e.form;
      QComboBox* slot = editor.carriedEditor(2);
      const int found = slot->findText(language == Language::English ? QStringLiteral("Shotgun shells")
                                                                     : QStringLiteral("ｼｮｯﾄｶﾞﾝの弾"));
      QCOMPARE(found, 21);
      slot->setCurrentIndex(found);
      e.click("Command1");
      e.host.actions[QStringLiteral("CountWindow")] = [](QDialog& window) {
        window.findChild<QSpinBox*>(QStringLiteral("Count"))->setValue(42);
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
      };
      TriggerSlotMenu(editor, slot, "ChangeCount");
      TriggerSlotMenu(editor, editor.carriedEditor(4), "Send");
      e.click("Command4");
      QCOMPARE(e.host.shown.last(), QStringLiteral("Form4"));
      saved.append(test::ReadBytes(e.path));
    }
    QCOMPARE(saved.size(), 2);
    QVERIFY(saved.at(0) != test::SampleSave());
    QVERIFY(saved.at(0) == saved.at(1));
  }
};

VARNOK_WINDOW_TEST_MAIN(EnglishWindowsTest)
#include "EnglishWindowsTest.moc"
