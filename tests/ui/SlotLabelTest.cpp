// SPDX-License-Identifier: GPL-3.0-or-later
// What a slot paints where its name and count do not both fit: no two items
// ever read alike, in the program's own font and in MS Gothic's widths, and
// the real slots are wide enough for that with their counts whole.
#include <QFontMetrics>
#include <QHash>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>

#include "UiTestSupport.h"
#include "WindowTestMain.h"
#include "items/ItemTable.h"
#include "ui/QtTranslation.h"
#include "ui/SlotEditor.h"
#include "ui/SlotLabel.h"
#include "ui/Toolkit.h"

using namespace varnok;

namespace {

constexpr QChar kEllipsis(0x2026);
constexpr int kCodes = static_cast<int>(kNamedItemCount);
// Screens that Windows draws MS Gothic's metrics for: 96 DPI.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

// MS Gothic as Windows draws it: monospaced, ASCII and the half-width
// katakana half an em wide, everything else (kanji, "×", "…") one em.
ui::TextWidth MsGothic(int em) {
  return [em](const QString& text) {
    int width = 0;
    for (const QChar c : text) {
      const bool half = c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F);
      width += half ? em / 2 : em;
    }
    return width;
  };
}

ui::TextWidth Measured(const QFontMetrics& metrics) {
  return [metrics](const QString& text) { return metrics.horizontalAdvance(text); };
}

// Name, gap and count, as the slot lays them out.
int PaintedWidth(const ui::SlotLabel& label, const ui::TextWidth& width) {
  return width(label.name) + (label.count.isEmpty() ? 0 : width(QStringLiteral(" ")) + width(label.count));
}

// The field width from which on every name is painted whole beside `count`.
int WholeWidth(const QString& count, const ui::TextWidth& width, Language language = Language::Japanese) {
  int widest = 0;
  for (int code = 0; code < kCodes; ++code) {
    widest = std::max(
        widest,
        PaintedWidth({QString::fromStdString(DistinctName(static_cast<unsigned>(code), language)), count}, width));
  }
  return widest;
}

// What goes wrong with the 100 items painted in a field `fieldWidth` wide
// beside `count`: two that read alike, or one that does not fit.
QStringList Faults(const QString& count, int fieldWidth, const ui::TextWidth& width,
                   Language language = Language::Japanese) {
  QStringList faults;
  QHash<QString, int> seen;  // what was painted, and for which code
  for (int code = 0; code < kCodes; ++code) {
    const ui::SlotLabel label = ui::LabelFor(code, count, fieldWidth, width, language);
    const QString painted = label.name + QLatin1Char('\n') + label.count;
    if (const auto other = seen.constFind(painted); other != seen.constEnd()) {
      faults.append(QStringLiteral("width %1: codes %2 and %3 both read \"%4\" \"%5\"")
                        .arg(fieldWidth)
                        .arg(*other)
                        .arg(code)
                        .arg(label.name, label.count));
    }
    seen.insert(painted, code);
    if (PaintedWidth(label, width) > fieldWidth) {
      faults.append(QStringLiteral("width %1: code %2 \"%3\" \"%4\" does not fit")
                        .arg(fieldWidth)
                        .arg(code)
                        .arg(label.name, label.count));
    }
  }
  return faults;
}

QString FirstFew(const QStringList& faults) { return faults.mid(0, 5).join(QLatin1Char('\n')); }

const QStringList& CountTexts() {
  static const QStringList counts{QString(), QStringLiteral("×1"), QStringLiteral("×15"), QStringLiteral("×255")};
  return counts;
}

}  // namespace

Q_DECLARE_METATYPE(varnok::Language)

// Qt Test calls the test functions on an instance, through moc, so none
// of them can be static.
// NOLINTBEGIN(readability-convert-member-functions-to-static)
class SlotLabelTest : public QObject {
  Q_OBJECT

 private slots:
  // Every pair of items reads apart at every width from the narrowest the
  // rule promises it for up to where all names are whole, and what is
  // painted fits. Across all those widths and counts no painted name ever
  // stands for two items either, so slots of one width with different
  // counts read apart too. em 0 stands for the program's own window font.
  void noTwoItemsReadAlike_data() {
    QTest::addColumn<int>("em");
    QTest::addColumn<Language>("language");
    for (const auto& [name, language] :
         {std::pair{"Japanese", Language::Japanese}, std::pair{"English", Language::English}}) {
      QTest::addRow("%s, window font", name) << 0 << language;
      QTest::addRow("%s, MS Gothic 9 pt", name) << 12 << language;
      QTest::addRow("%s, MS Gothic 9 pt at 2x", name) << 24 << language;
    }
  }
  void noTwoItemsReadAlike() {
    QFETCH(int, em);
    QFETCH(Language, language);
    const ui::TextWidth width = em == 0 ? Measured(QFontMetrics(ui::WindowFont())) : MsGothic(em);
    const int narrowest = ui::DistinctFieldWidth(width, language);
    QStringList faults;
    QHash<QString, int> names;  // every name painted, and for which code
    for (const QString& count : CountTexts()) {
      const int whole = WholeWidth(count, width, language);
      QVERIFY2(narrowest < whole, qPrintable(QStringLiteral("%1 to %2").arg(narrowest).arg(whole)));
      for (int fieldWidth = narrowest; fieldWidth <= whole; ++fieldWidth) {
        faults += Faults(count, fieldWidth, width, language);
        for (int code = 0; code < kCodes; ++code) {
          const QString name = ui::LabelFor(code, count, fieldWidth, width, language).name;
          if (names.value(name, code) != code) {
            faults.append(
                QStringLiteral("\"%1\" stands for codes %2 and %3").arg(name).arg(names.value(name)).arg(code));
          }
          names.insert(name, code);
        }
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(FirstFew(faults)));
  }

  // The rule step by step, in MS Gothic's widths (half-width 6 px, others
  // 12): the stem gives way before the distinguishing end, the count before
  // that end, and only where nothing else helps is the name cut at its end.
  void shortensKeepingTheDifference_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("fieldWidth");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shownCount");
    QTest::newRow("both fit") << 11 << "×255" << 200 << "ｸﾞﾚﾈｰﾄﾞﾗﾝﾁｬｰ(硫酸弾)"
                              << "×255";
    // ﾄ is not parted from its ﾞ, so one more kana goes.
    QTest::newRow("the bracket stays whole") << 11 << "×15" << 128 << "ｸﾞﾚﾈｰ…(硫酸弾)"
                                             << "×15";
    QTest::newRow("the least that tells it apart") << 65 << "×255" << 120 << "ﾌﾟ…(信管無し)"
                                                   << "×255";
    QTest::newRow("the count's sign gives way") << 65 << "×255" << 119 << "ﾌﾟﾗ…(信管無し)"
                                                << "255";
    QTest::newRow("the count gives way") << 65 << "×255" << 107 << "ﾌﾟﾗｽﾁ…(信管無し)" << QString();
    QTest::newRow("no room tells it apart") << 65 << "×255" << 83 << "ﾌﾟﾗｽﾁ…"
                                            << "×255";
    // ﾊﾝﾄﾞｶﾞﾝ begins ﾊﾝﾄﾞｶﾞﾝの弾: shortened it could be either.
    QTest::newRow("a name that begins another") << 19 << "×1" << 60 << "ﾊﾝﾄﾞｶﾞﾝ"
                                                << "1";
    QTest::newRow("a shared name keeps its code") << 68 << "×15" << 40 << "ﾌ… 68" << QString();
    QTest::newRow("a kana keeps its mark") << 22 << QString() << 50 << "ﾏ…の弾" << QString();
  }
  void shortensKeepingTheDifference() {
    QFETCH(int, code);
    QFETCH(QString, count);
    QFETCH(int, fieldWidth);
    QFETCH(QString, name);
    QFETCH(QString, shownCount);
    const ui::SlotLabel label = ui::LabelFor(code, count, fieldWidth, MsGothic(12));
    QCOMPARE(label.name, name);
    QCOMPARE(label.count, shownCount);
  }

  // The editor's slots, at the device pixel ratio this test runs with (the
  // suite runs it at 1 and at 2), are wide enough for the rule's promise,
  // with every count whole, in the program's font and in MS Gothic's.
  void realSlotsKeepItemsApartAndCountsWhole() {
    test::EditorOnFile e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    for (std::size_t slot = 0; slot < kCarriedSlotCount + kBoxSlotCount; ++slot) {
      const auto* editor = qobject_cast<const ui::SlotEditor*>(
          IsCarriedSlot(slot) ? e.form->carriedEditor(slot) : e.form->boxEditor(IndexInList(slot)));
      QVERIFY(editor != nullptr);
      const double ratio = editor->devicePixelRatioF();
      const int em = static_cast<int>(std::lround(editor->font().pointSizeF() * kPixelsPerPoint * ratio));
      const int field = editor->textField().width();
      for (const auto& [width, fieldWidth] : {std::pair{Measured(editor->fontMetrics()), field},
                                              {MsGothic(em), static_cast<int>(std::lround(field * ratio))}}) {
        QVERIFY2(ui::DistinctFieldWidth(width) <= fieldWidth,
                 qPrintable(editor->objectName() + QStringLiteral(" %1").arg(fieldWidth)));
        for (const QString& count : CountTexts()) {
          const QStringList faults = Faults(count, fieldWidth, width);
          QVERIFY2(faults.isEmpty(), qPrintable(editor->objectName() + QLatin1Char('\n') + FirstFew(faults)));
          for (int code = 0; code < kCodes; ++code) {
            QCOMPARE(ui::LabelFor(code, count, fieldWidth, width).count, count);
          }
        }
      }
    }
  }

  // In English the names are longer than the slots: every one still reads
  // apart from every other and fits, in the program's font and in MS
  // Gothic's, where a long name beside a long count gives up some of the
  // count as the rule says. The slots themselves paint the English names.
  void realSlotsKeepEnglishItemsApart() {
    test::EditorOnFile e;
    auto& app = *qobject_cast<QApplication*>(QCoreApplication::instance());
    QVERIFY(ui::UseLanguage(app, e.state, Language::English));
    const auto restore = qScopeGuard([&] { ui::UseLanguage(app, e.state, Language::Japanese); });
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    auto* first = qobject_cast<ui::SlotEditor*>(e.form->carriedEditor(0));
    QVERIFY(first != nullptr);
    test::EditorOnFile::pick(first, 9);
    QVERIFY2(first->paintedName().endsWith(QStringLiteral(" standard rounds")), qPrintable(first->paintedName()));
    QVERIFY(first->paintedName().contains(kEllipsis));
    for (std::size_t slot = 0; slot < kCarriedSlotCount + kBoxSlotCount; ++slot) {
      const auto* editor = qobject_cast<const ui::SlotEditor*>(
          IsCarriedSlot(slot) ? e.form->carriedEditor(slot) : e.form->boxEditor(IndexInList(slot)));
      QVERIFY(editor != nullptr);
      const double ratio = editor->devicePixelRatioF();
      const int em = static_cast<int>(std::lround(editor->font().pointSizeF() * kPixelsPerPoint * ratio));
      const int field = editor->textField().width();
      for (const auto& [width, fieldWidth] : {std::pair{Measured(editor->fontMetrics()), field},
                                              {MsGothic(em), static_cast<int>(std::lround(field * ratio))}}) {
        QVERIFY2(ui::DistinctFieldWidth(width, Language::English) <= fieldWidth,
                 qPrintable(editor->objectName() + QStringLiteral(" %1").arg(fieldWidth)));
        for (const QString& count : CountTexts()) {
          const QStringList faults = Faults(count, fieldWidth, width, Language::English);
          QVERIFY2(faults.isEmpty(), qPrintable(editor->objectName() + QLatin1Char('\n') + FirstFew(faults)));
        }
      }
    }
  }

  // A real slot holding the acid rounds shows them, and what it reports
  // as its count is what it paints, down to no count at all.
  void slotShowsWhichRounds() {
    test::Bytes bytes = test::SampleSave();
    test::SetSlot(bytes, test::BoxAt(4), 11, 255, 0);
    test::EditorOnFile e(bytes);
    QVERIFY(e.form->Load().ok());
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    auto* slot = qobject_cast<ui::SlotEditor*>(e.form->boxEditor(4));
    QVERIFY(slot != nullptr);
    QCOMPARE(slot->currentText(), QStringLiteral("ｸﾞﾚﾈｰﾄﾞﾗﾝﾁｬｰ(硫酸弾)"));
    const QFontMetrics metrics = slot->fontMetrics();
    const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
    const int frame = slot->width() - slot->textField().width();

    // The name is too long to go whole beside "×255": shortened, it still
    // ends in what tells the three grenade rounds apart.
    QCOMPARE(slot->countText(), QStringLiteral("×255"));
    QString painted = slot->paintedName();
    QVERIFY2(painted.contains(kEllipsis), qPrintable(painted));
    QVERIFY2(painted.endsWith(QStringLiteral("(硫酸弾)")), qPrintable(painted));
    QCOMPARE(slot->countRect().width(), metrics.horizontalAdvance(QStringLiteral("×255")));
    QVERIFY(metrics.horizontalAdvance(painted) + gap <= slot->countRect().left() - slot->textField().left());

    // Narrowed until the count gives way: first its sign, then all of it,
    // and a double click on what is left of it still opens the count.
    const ui::TextWidth width = Measured(metrics);
    for (const QString& expected : {QStringLiteral("255"), QString()}) {
      int fieldWidth = slot->textField().width();
      while (fieldWidth > 0 && ui::LabelFor(11, QStringLiteral("×255"), fieldWidth, width).count != expected) {
        --fieldWidth;
      }
      slot->setFixedWidth(fieldWidth + frame);
      QCOMPARE(slot->countText(), expected);
      painted = slot->paintedName();
      QVERIFY2(painted.endsWith(QStringLiteral("(硫酸弾)")), qPrintable(painted));
      QCOMPARE(slot->countRect().width(), expected.isEmpty() ? 0 : metrics.horizontalAdvance(expected));
      if (!expected.isEmpty()) {
        QSignalSpy opened(slot, &ui::SlotEditor::countActivated);
        QTest::mouseDClick(slot, Qt::LeftButton, Qt::NoModifier, slot->countRect().center());
        QCOMPARE(opened.count(), 1);
      }
    }
  }
};
// NOLINTEND(readability-convert-member-functions-to-static)

VARNOK_WINDOW_TEST_MAIN(SlotLabelTest)
#include "SlotLabelTest.moc"
