// SPDX-License-Identifier: GPL-3.0-or-later
// The search key's own NFKC against Qt's full one, over every name and every
// character a player can type into the search: a wrong table entry shows here.
#include <QString>
#include <QtTest>

#include <string>

#include "WindowTestMain.h"
#include "items/ItemSearch.h"
#include "items/ItemTable.h"

using namespace varnok;

namespace {

QString Ours(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const std::string key = NfkcForSearch(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  return QString::fromStdString(key);
}

QString Qts(const QString& text) { return text.normalized(QString::NormalizationForm_KC); }

QString Folded(const QString& nfkc) {
  const QByteArray utf8 = nfkc.toUtf8();
  return QString::fromStdString(
      FoldForSearch(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
}

QString FromTable(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void AddRange(QStringList& texts, char32_t first, char32_t last) {
  for (char32_t cp = first; cp <= last; ++cp) {
    texts << QString::fromUcs4(&cp, 1);
  }
}

}  // namespace

class SearchKeyNfkcTest : public QObject {
  Q_OBJECT

 private slots:
  void agreesWithQt() {
    QStringList texts;
    for (std::size_t code = 0; code < kNamedItemCount; ++code) {
      texts << FromTable(ItemTable.at(code)) << FromTable(ItemEnglishNames.at(code));
    }
    AddRange(texts, 0x20, 0x7E);
    AddRange(texts, 0x3000, 0x3000);
    AddRange(texts, 0x3041, 0x30FF);
    AddRange(texts, 0xFF01, 0xFFEF);
    // Every kana, half- or full-width, followed by each sound mark: the
    // compositions.
    QStringList kana;
    AddRange(kana, 0x3041, 0x30FF);
    AddRange(kana, 0xFF66, 0xFF9D);
    for (const QString& base : kana) {
      for (const char16_t mark : {u'\uFF9E', u'\uFF9F', u'\u3099', u'\u309A'}) {
        texts << base + QChar(mark);
      }
    }
    int checked = 0;
    for (const QString& text : texts) {
      const QString ours = Ours(text);
      const QString qts = Qts(text);
      if (ours != qts) {
        QFAIL(qPrintable(QStringLiteral("U+%1…: ours %2, Qt's %3")
                             .arg(text.toUcs4().first(), 4, 16, QLatin1Char('0'))
                             .arg(ours, qts)));
      }
      QCOMPARE(Folded(ours), Folded(qts));
      ++checked;
    }
    QVERIFY(checked > 1000);
  }
};

VARNOK_WINDOW_TEST_MAIN(SearchKeyNfkcTest)
#include "SearchKeyNfkcTest.moc"
