// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts inside the windows: the standard menus of the search field
// and of the count window's number field, and the key names the slot menu
// shows, in Japanese as the rest of the windows; and the language switch
// that puts them there.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTranslator>
#include <QtTest>

#include <algorithm>

#include "UiTestSupport.h"
#include "WindowTestMain.h"
#include "ui/CountWindow.h"
#include "ui/Form2.h"
#include "ui/ProgramState.h"
#include "ui/QtTranslation.h"
#include "ui/SlotEditor.h"

using namespace varnok;

namespace {

bool HasAsciiLetter(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); });
}

// What a menu entry says, without its mnemonic: Japanese menus put it after
// the words, as "元に戻す(&U)", and the letter is a key, not a word.
QString Words(const QString& text) {
  static const QRegularExpression mnemonic(QStringLiteral("\\(&[A-Za-z0-9]\\)"));
  QString words = text.section(u'\t', 0, 0);
  words.remove(mnemonic);
  words.remove(u'&');
  return words.trimmed();
}

// The key names of a shortcut as a menu shows it, "Ctrl+Shift+↑". Qt's
// Japanese keeps the modifiers as Japanese keyboards and Windows' own menus
// write them, Ctrl and Shift; a letter or function key is its label. Every
// other key name (Up, Down, Del, PgUp…) must be Japanese.
QStringList EnglishKeyNames(const QString& keys) {
  static const QRegularExpression labelled(QStringLiteral("^(Ctrl|Shift|[A-Z0-9]|F[0-9]{1,2})$"));
  QStringList english;
  for (const QString& name : keys.split(u'+', Qt::SkipEmptyParts)) {
    if (HasAsciiLetter(name) && !labelled.match(name).hasMatch()) {
      english.append(name);
    }
  }
  return english;
}

struct MenuEntry {
  QString text;  // with its mnemonic, and the shortcut after a tab if any
  QString keys;  // the action's own shortcut, as the menu shows it
};

// The entries of `widget`'s context menu as the player sees them.
QList<MenuEntry> ContextMenuOf(QWidget* widget) {
  QList<MenuEntry> entries;
  test::ReadContextMenu(widget, [&](const QMenu& menu) {
    for (const QAction* action : menu.actions()) {
      if (!action->isSeparator()) {
        entries.append({action->text(), action->shortcut().toString(QKeySequence::NativeText)});
      }
    }
  });
  return entries;
}

enum class Field { Search, Count };

QApplication& App() { return *qobject_cast<QApplication*>(QCoreApplication::instance()); }

}  // namespace

Q_DECLARE_METATYPE(Field)

class QtTextsTest : public QObject {
  Q_OBJECT

 private slots:
  // A field's standard menu: every entry Japanese, none missing.
  void fieldMenusAreJapanese_data() {
    QTest::addColumn<Field>("field");
    QTest::addColumn<QStringList>("expected");
    const QStringList lineEdit = {QStringLiteral("元に戻す"),    QStringLiteral("やり直す"), QStringLiteral("切り取り"),
                                  QStringLiteral("コピー"),      QStringLiteral("貼り付け"), QStringLiteral("削除"),
                                  QStringLiteral("すべてを選択")};
    QTest::newRow("slot's search field") << Field::Search << lineEdit;
    // The spin box adds its own select-all in place of the field's, and the
    // two steps.
    QTest::newRow("count window's number")
        << Field::Count << (lineEdit + QStringList{QStringLiteral("上"), QStringLiteral("下")});
  }
  void fieldMenusAreJapanese() {
    QFETCH(Field, field);
    QFETCH(QStringList, expected);

    test::EditorOnFile e;
    QVERIFY(e.form->Load().ok());
    ui::CountWindow count(e.form.get(), QStringLiteral("所持アイテム 1：ﾊﾝﾄﾞｶﾞﾝ"), 15);
    QWidget* target = nullptr;
    if (field == Field::Search) {
      e.form->show();
      e.form->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(e.form.get()));
      auto* slot = qobject_cast<ui::SlotEditor*>(e.form->carriedEditor(0));
      QVERIFY(slot != nullptr);
      slot->setFocus(Qt::TabFocusReason);
      // Typing opens the search, with its field focused.
      QTest::sendKeyEvent(QTest::Click, slot, Qt::Key_unknown, QStringLiteral("ﾊ"), Qt::NoModifier);
      QVERIFY(slot->searchField() != nullptr);
      QTRY_VERIFY(slot->searchField()->isVisible());
      target = slot->searchField();
    } else {
      count.show();
      QVERIFY(QTest::qWaitForWindowExposed(&count));
      target = count.spinBox();
    }

    const QList<MenuEntry> entries = ContextMenuOf(target);
    QVERIFY(!entries.isEmpty());
    QStringList words;
    for (const MenuEntry& entry : entries) {
      const QString shown = Words(entry.text);
      words.append(shown);
      QVERIFY2(!HasAsciiLetter(shown), qPrintable(entry.text));
      for (const QString& keys : {entry.text.section(u'\t', 1), entry.keys}) {
        QVERIFY2(EnglishKeyNames(keys).isEmpty(), qPrintable(entry.text + QStringLiteral(" / ") + keys));
      }
    }
    for (const QString& text : expected) {
      QVERIFY2(words.contains(text), qPrintable(text + QStringLiteral(" not in ") + words.join(u'|')));
    }
  }

  // The keys the slot menu names beside its entries, as QMenu draws them.
  void slotMenuKeyNames_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("keys");
    QTest::newRow("count window") << QStringLiteral("ChangeCount") << QStringLiteral("F2");
    QTest::newRow("one more") << QStringLiteral("MenuCountUp") << QStringLiteral("Ctrl+↑");
    QTest::newRow("one less") << QStringLiteral("MenuCountDown") << QStringLiteral("Ctrl+↓");
    QTest::newRow("ten more") << QStringLiteral("MenuCountUp10") << QStringLiteral("Ctrl+Shift+↑");
    QTest::newRow("ten less") << QStringLiteral("MenuCountDown10") << QStringLiteral("Ctrl+Shift+↓");
    QTest::newRow("cut") << QStringLiteral("Cut") << QStringLiteral("Ctrl+X");
    QTest::newRow("send") << QStringLiteral("Send") << QStringLiteral("Ctrl+B");
  }
  void slotMenuKeyNames() {
    QFETCH(QString, action);
    QFETCH(QString, keys);
    test::EditorOnFile e;
    QVERIFY(e.form->Load().ok());
    e.form->OpenContextMenu(e.form->carriedEditor(0));
    QMenu* menu = e.form->contextMenu();
    QVERIFY(menu != nullptr);
    const auto* entry = menu->findChild<QAction*>(action);
    QVERIFY(entry != nullptr);
    QVERIFY(entry->isShortcutVisibleInContextMenu());
    QCOMPARE(entry->shortcut().toString(QKeySequence::NativeText), keys);
    // And no entry of the menu names a key in English.
    for (const QAction* shown : menu->actions()) {
      const QString names = shown->shortcut().toString(QKeySequence::NativeText);
      QVERIFY2(EnglishKeyNames(names).isEmpty(), qPrintable(names));
    }
    menu->close();
  }

  // The one switch a later language choice goes through: a language the
  // program carries replaces the one before, English takes Qt's own texts
  // back, and one it does not carry changes nothing.
  void switchingLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<int>("translators");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<QString>("up");
    QTest::newRow("ja") << QStringLiteral("ja") << true << 1 << QStringLiteral("元に戻す(&U)") << QStringLiteral("↑");
    QTest::newRow("ja_JP") << QStringLiteral("ja_JP") << true << 1 << QStringLiteral("元に戻す(&U)")
                           << QStringLiteral("↑");
    QTest::newRow("en") << QStringLiteral("en") << true << 0 << QStringLiteral("&Undo") << QStringLiteral("Up");
    QTest::newRow("en_GB") << QStringLiteral("en_GB") << true << 0 << QStringLiteral("&Undo") << QStringLiteral("Up");
    QTest::newRow("not carried") << QStringLiteral("fr") << false << 1 << QStringLiteral("元に戻す(&U)")
                                 << QStringLiteral("↑");
    QTest::newRow("none") << QString() << false << 1 << QStringLiteral("元に戻す(&U)") << QStringLiteral("↑");
  }
  void switchingLanguage() {
    QFETCH(QString, language);
    QFETCH(bool, installed);
    QFETCH(int, translators);
    QFETCH(QString, undo);
    QFETCH(QString, up);
    // Back to where the program starts, whatever the row did.
    const auto restore = qScopeGuard([] { ui::InstallQtTranslation(App(), QStringLiteral("ja")); });
    // Twice, as a switch back and forth would: the second must not add a
    // translator beside the first.
    for (int round = 0; round < 2; ++round) {
      QCOMPARE(ui::InstallQtTranslation(App(), language), installed);
      QCOMPARE(App().findChildren<QTranslator*>(Qt::FindDirectChildrenOnly).size(), translators);
      QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), undo);
      QCOMPARE(QKeySequence(Qt::CTRL | Qt::Key_Up).toString(QKeySequence::NativeText), QStringLiteral("Ctrl+") + up);
    }
  }

  // The windows' language as the program sets it: the program's own
  // translation, carried inside it, and Qt's, together, from any language
  // to any other, and recorded in the state; Japanese has no translation
  // of its own, being the language the windows are written in.
  void usingLanguage_data() {
    QTest::addColumn<QList<int>>("languages");
    QTest::addColumn<int>("translators");
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QString>("undo");
    const int ja = static_cast<int>(Language::Japanese);
    const int en = static_cast<int>(Language::English);
    QTest::newRow("ja") << QList<int>{ja} << 1 << QStringLiteral("ドライブ") << QStringLiteral("元に戻す(&U)");
    QTest::newRow("en") << QList<int>{en} << 1 << QStringLiteral("Drive") << QStringLiteral("&Undo");
    QTest::newRow("en twice") << QList<int>{en, en} << 1 << QStringLiteral("Drive") << QStringLiteral("&Undo");
    QTest::newRow("en, ja") << QList<int>{en, ja} << 1 << QStringLiteral("ドライブ") << QStringLiteral("元に戻す(&U)");
    QTest::newRow("ja, en") << QList<int>{ja, en} << 1 << QStringLiteral("Drive") << QStringLiteral("&Undo");
  }
  void usingLanguage() {
    QFETCH(QList<int>, languages);
    QFETCH(int, translators);
    QFETCH(QString, drive);
    QFETCH(QString, undo);
    ProgramState state;
    const auto restore = qScopeGuard([&state] { ui::UseLanguage(App(), state, Language::Japanese); });
    for (const int language : languages) {
      QVERIFY(ui::UseLanguage(App(), state, static_cast<Language>(language)));
      QCOMPARE(state.language, static_cast<Language>(language));
    }
    QCOMPARE(App().findChildren<QTranslator*>(Qt::FindDirectChildrenOnly).size(), translators);
    QCOMPARE(QCoreApplication::translate("varnok::ui::Form1", "ドライブ"), drive);
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), undo);
  }
};

VARNOK_WINDOW_TEST_MAIN(QtTextsTest)
#include "QtTextsTest.moc"
