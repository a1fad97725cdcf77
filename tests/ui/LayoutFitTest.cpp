// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of every window fits inside its control, at the device pixel
// ratio this test runs with (the suite runs it at 1 and at 2).
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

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
#include "ui/SlotEditor.h"
#include "ui/SlotLabel.h"
#include "ui/Toolkit.h"

using namespace varnok;

namespace {

// Room a style needs around a button's text and beside a combo box's text.
constexpr int kButtonMargin = 4;
constexpr int kComboArrowRoom = 24;

// In English the lists' names are longer than a slot: the slot paints each
// shortened by the rule that keeps it apart from every other (SlotLabel),
// and what it paints must fit beside its count.
QStringList SlotOverflows(QWidget& window, const ui::SlotEditor& editor) {
  QStringList problems;
  const QFontMetrics metrics = editor.fontMetrics();
  const QRect field = editor.textField();
  const int painted = metrics.horizontalAdvance(editor.paintedName()) +
                      (editor.countText().isEmpty() ? 0
                                                    : metrics.horizontalAdvance(QLatin1Char(' ')) +
                                                          metrics.horizontalAdvance(editor.countText()));
  if (painted > field.width()) {
    problems.append(QStringLiteral("%1/%2 paints %3 in %4")
                        .arg(window.objectName(), editor.objectName())
                        .arg(painted)
                        .arg(field.width()));
  }
  const int apart = ui::DistinctFieldWidth([&metrics](const QString& text) { return metrics.horizontalAdvance(text); },
                                           Language::English);
  if (apart > field.width()) {
    problems.append(QStringLiteral("%1/%2 cannot tell the names apart: %3 in %4")
                        .arg(window.objectName(), editor.objectName())
                        .arg(apart)
                        .arg(field.width()));
  }
  return problems;
}

QStringList Overflows(QWidget& window, Language language) {
  QStringList problems;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty() || !label->isVisibleTo(&window)) {
      continue;
    }
    const QRect room = label->contentsRect();
    const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
    if (needed.width() > room.width() || needed.height() > room.height()) {
      problems.append(QStringLiteral("%1/%2 needs %3x%4 in %5x%6")
                          .arg(window.objectName(), label->objectName())
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(room.width())
                          .arg(room.height()));
    }
  }
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    const QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (needed.width() + kButtonMargin > button->width() || needed.height() > button->height()) {
      problems.append(window.objectName() + QLatin1Char('/') + button->objectName());
    }
  }
  for (QComboBox* editor : window.findChildren<QComboBox*>()) {
    if (const auto* slot = qobject_cast<const ui::SlotEditor*>(editor);
        slot != nullptr && language == Language::English) {
      problems += SlotOverflows(window, *slot);
      continue;
    }
    // An unsaved slot shows its name in bold, which may be wider.
    const QFontMetrics boldMetrics(ui::CueFont(editor->font(), true, false), editor);
    int widest = 0;
    for (int i = 0; i < editor->count(); ++i) {
      widest = std::max({widest, editor->fontMetrics().horizontalAdvance(editor->itemText(i)),
                         boldMetrics.horizontalAdvance(editor->itemText(i))});
    }
    if (widest + kComboArrowRoom > editor->width()) {
      problems.append(QStringLiteral("%1/%2 needs %3").arg(window.objectName(), editor->objectName()).arg(widest));
    }
  }
  return problems;
}

// MS Gothic as Windows draws it at 96 DPI, which the English layout must
// fit as well as the font it is measured in here: monospaced, ASCII half an
// em wide, everything else one em.
int MsGothicWidth(const QString& text, const QFont& font) {
  const int em = static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
  int width = 0;
  for (const QChar c : text) {
    const bool half = c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F);
    // An odd em gives the half-width glyphs the larger half.
    width += half ? (em + 1) / 2 : em;
  }
  return width;
}

// The lines a word-wrapped label takes in MS Gothic, breaking at spaces as
// English wraps and, as Qt's labels do, inside a word (a path) that is
// wider than the room.
int MsGothicLines(const QString& text, const QFont& font, int room) {
  const int space = MsGothicWidth(QStringLiteral(" "), font);
  int lines = 0;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    ++lines;
    int line = 0;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      int width = MsGothicWidth(word, font);
      if (line > 0 && line + space + width <= room) {
        line += space + width;
        continue;
      }
      if (width > room) {
        // Broken anywhere, it starts where the line is.
        width += line > 0 ? line + space : 0;
      } else if (line > 0) {
        ++lines;
      }
      while (width > room) {
        ++lines;
        width -= room;
      }
      line = width;
    }
  }
  return lines;
}

// The labels and buttons again, in MS Gothic's widths: the English texts
// were chosen to fit the Windows font as well as this machine's.
QStringList MsGothicOverflows(QWidget& window) {
  QStringList problems;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    // The chosen path and a notice's detail line hold a path or the
    // system's words, the same in either language; the check in the font
    // at hand measures them.
    const bool pathOrSystemWords =
        label->objectName() == QStringLiteral("Label2") &&
        (window.objectName() == QStringLiteral("Form1") || window.objectName() == QStringLiteral("Form7") ||
         window.objectName() == QStringLiteral("Form8"));
    if (label->text().isEmpty() || !label->isVisibleTo(&window) || pathOrSystemWords) {
      continue;
    }
    const QRect room = label->contentsRect();
    const QFont& font = label->font();
    const int lineHeight = static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
    const bool fits = label->wordWrap() ? MsGothicLines(label->text(), font, room.width()) * lineHeight <= room.height()
                                        : MsGothicWidth(label->text(), font) <= room.width();
    if (!fits) {
      problems.append(QStringLiteral("%1/%2 does not fit in MS Gothic").arg(window.objectName(), label->objectName()) +
                      QStringLiteral(" [%1] %2x%3 pt=%4 lines=%5")
                          .arg(label->text())
                          .arg(room.width())
                          .arg(room.height())
                          .arg(font.pointSizeF())
                          .arg(MsGothicLines(label->text(), font, room.width())));
    }
  }
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    if (MsGothicWidth(text, button->font()) + kButtonMargin > button->width()) {
      problems.append(QStringLiteral("%1/%2 does not fit in MS Gothic").arg(window.objectName(), button->objectName()));
    }
  }
  return problems;
}
}  // namespace

Q_DECLARE_METATYPE(varnok::Language)

class LayoutFitTest : public QObject {
  Q_OBJECT

 private slots:
  // Japanese as the layout was drawn for, and English as the language menu
  // or --lang puts it in place; the texts filled in by the windows are the
  // longest each language has.
  void everyTextFitsItsControl_data() {
    QTest::addColumn<Language>("language");
    QTest::newRow("Japanese") << Language::Japanese;
    QTest::newRow("English") << Language::English;
  }
  void everyTextFitsItsControl() {
    QFETCH(Language, language);
    const bool english = language == Language::English;
    auto& app = *qobject_cast<QApplication*>(QCoreApplication::instance());
    test::EditorOnFile e;
    QVERIFY(ui::UseLanguage(app, e.state, language));
    const auto restore = qScopeGuard([&] { ui::UseLanguage(app, e.state, Language::Japanese); });
    // Fixed drives: this machine's mount points are no measure of the
    // layout, and a long one would fail the test wherever it happens to be.
#ifdef Q_OS_WIN
    const ui::DriveEntries drives{{QStringLiteral("C:\\"), QStringLiteral("D:\\")}, 0};
#else
    const ui::DriveEntries drives{{QStringLiteral("/"), QStringLiteral("/home"), QStringLiteral("/media/player/USB")},
                                  0};
#endif
    ui::Form1 chooser(e.state, *e.files, e.host, drives);
    QCOMPARE(chooser.findChild<QComboBox*>(QStringLiteral("Drive1"))->count(), drives.volumes.size());
    chooser.ChooseFile(e.dir.path(), QStringLiteral("SAVE01.BIOHAZARD2"));
    ui::Form2& editor = *e.form;
    QVERIFY(editor.Load().ok());
    ui::Form4 saved(nullptr);
    ui::Form5 about(nullptr);
    ui::Form6 warning(nullptr);
    const SaveResult notFound{SaveError::NotFound, "stat: No such file or directory"};
    ui::Form7 loadFailed(nullptr,
                         english ? ui::LoadFailureMessage(notFound, language)
                                 : QStringLiteral("ファイルを開けませんでした。ファイルが見つかりません。"),
                         QStringLiteral("stat: No such file or directory"));
    const SaveResult changed{SaveError::ChangedOnDisk, {}};
    ui::Form8 saveFailed(
        nullptr,
        english ? ui::SaveFailureMessage(changed, language)
                : QStringLiteral("データを保存できませんでした。読み込んだ後でファイルのアイテムが書き換えられています"
                                 "（ゲームか別のツールで保存されました）。ファイルを開き直してください。ファイルは変更"
                                 "されていません。"),
        QString());
    ui::CountWindow count(nullptr,
                          english ? QStringLiteral("box 65: grenade launcher, standard rounds")
                                  : QStringLiteral("アイテムボックス 65：ｸﾞﾚﾈｰﾄﾞﾗﾝﾁｬｰ(通常弾)"),
                          255);
    // A backup failure, with the catalogue's longest reason, and its folder
    // on the detail line: a long one, under a home folder.
    SaveResult noBackup;
    noBackup.error = SaveError::BackupFailed;
    noBackup.backup.problem = BackupProblem::TooLarge;
    noBackup.backup.folder = "/home/player/.local/share/varnok/backups/BIOHAZARD 2 SOURCENEXT 3f2a9c01";
    noBackup.reason = "open: Not a directory";
    ui::Form8 backupFailed(nullptr, ui::SaveFailureMessage(noBackup, language), ui::FailureDetail(noBackup, language));
    ui::BackupChoice fullest;
    fullest.time = QStringLiteral("2026-12-15 01:02:03");
    fullest.carried =
        english
            ? QStringLiteral(
                  "Carried: 1. grenade launcher, standard rounds ×255, 2. grenade launcher, standard rounds ×255, "
                  "3. grenade launcher, flame rounds ×255, 4. grenade launcher, acid rounds ×255, 5. plastic bomb, "
                  "detonator fitted ×255, 6. plastic bomb, no detonator ×255, 7. submachine-gun bullets ×255, "
                  "8. nothing held, empty slot ×255")
            : QStringLiteral(
                  "所持アイテム: 1. ｸﾞﾚﾈｰﾄﾞﾗﾝﾁｬｰ(通常弾) ×255、2. ｸﾞﾚﾈｰﾄﾞﾗﾝﾁｬｰ(通常弾) ×255、3. ﾊﾝﾄﾞｶﾞﾝ(ﾚｵﾝ用) ×255、"
                  "4. ｸﾞﾚﾈｰﾄﾞﾗﾝﾁｬｰ(硫酸弾) ×255、5. ｸﾞﾚﾈｰﾄﾞﾗﾝﾁｬｰ(火炎弾) ×255、6. ﾊﾝﾄﾞｶﾞﾝ(ｸﾚｱ用) ×255、"
                  "7. ｽﾍﾟｰﾄﾞのｶｷﾞ ×255、8. ﾀﾞｲﾔのｶｷﾞ ×255");
    fullest.inventory = Inventory{};
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
      fullest.differing.push_back(slot);
    }
    ui::BackupsWindow backups(nullptr, {fullest}, QStringLiteral("/home/player/.local/share/varnok/backups/x"));
    ui::CloseQuestion closeQuestion(nullptr, 73, 73);
    ui::SaveQuestion saveQuestion(nullptr, 73);

    QStringList problems;
    for (QWidget* window :
         std::initializer_list<QWidget*>{&chooser, &editor, &saved, &about, &warning, &loadFailed, &saveFailed,
                                         &backupFailed, &backups, &count, &closeQuestion, &saveQuestion}) {
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window));
      problems += Overflows(*window, language);
      if (english) {
        problems += MsGothicOverflows(*window);
      }
    }
    // A heading on two lines would still fit a label grown downwards, with
    // its last character alone on the second line.
    for (const auto& [window, name] : {std::pair<QWidget*, const char*>{&editor, "Label4(0)"},
                                       {&editor, "Label4(9)"},
                                       {&chooser, "Label1"},
                                       {&chooser, "Label3"}}) {
      const QLabel* heading = window->findChild<QLabel*>(QString::fromUtf8(name));
      const QFontMetrics metrics = heading->fontMetrics();
      if (metrics.boundingRect(heading->contentsRect(), Qt::TextWordWrap, heading->text()).height() >=
          2 * metrics.height()) {
        problems.append(QStringLiteral("%1/%2 takes two lines").arg(window->objectName(), heading->objectName()));
      }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
  }
};

VARNOK_WINDOW_TEST_MAIN(LayoutFitTest)
#include "LayoutFitTest.moc"
