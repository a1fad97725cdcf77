// SPDX-License-Identifier: GPL-3.0-or-later
// The notice windows: captions, texts, borders, and every control inside
// its window.
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include <iterator>

#include "WindowTestMain.h"
#include "ui/Messages.h"
#include "ui/Notices.h"

using namespace varnok::ui;

// Constructs the dialogs Form4 to Form8 without a parent and compares their captions, geometry,
// flags and icons with literal values, finding controls by object name. It then feeds hand-made
// SaveResult values to LoadFailureMessage, SaveFailureMessage and FailureDetail and compares the
// Japanese wording they return. No file is opened or saved; the failures exist only as values.
// Each slot builds its own objects and the class holds no fields, so the tests don't depend on
// their order. Renaming a control or rewording a message has to be matched by the literals here.
class NoticesTest : public QObject {
  Q_OBJECT

 private:
  static void ExpectInside(QWidget& window) {
    // A child's geometry is relative to its parent, so only direct children can be measured
    // against a rectangle that starts at (0, 0). QVERIFY2 returns from this helper alone: after a
    // failure the calling test runs on, though it is already marked as failed.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      QVERIFY2(QRect(QPoint(0, 0), window.size()).contains(child->geometry()) ||
                   child->objectName() == QStringLiteral("Label1"),  // Form5's title is wider than its window
               qPrintable(window.objectName() + QLatin1Char(' ') + child->objectName()));
    }
  }

 private slots:
  void windowsAreLaidOutAsTheirTablesSay() {
    Form4 saved(nullptr);
    QCOMPARE(saved.windowTitle(), QStringLiteral("保存正常終了"));
    QCOMPARE(saved.size(), QSize(240, 128));
    QCOMPARE(saved.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("データの保存が終了しました。"));
    QCOMPARE(saved.findChild<QPushButton*>(QStringLiteral("Command1"))->geometry(), QRect(72, 72, 89, 33));

    Form5 about(nullptr);
    QCOMPARE(about.windowTitle(), QStringLiteral("Varnok Ver1.00"));
    QCOMPARE(about.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Label8(1)"))->text(), QStringLiteral("Orlund"));

    Form6 warning(nullptr);
    QCOMPARE(warning.windowTitle(), QStringLiteral("アイテム設定不具合"));
    QCOMPARE(warning.size(), QSize(246, 377));
    QCOMPARE(warning.findChild<QLabel*>(QStringLiteral("Label1(4)"))->text(), QStringLiteral("・ロケットランチャー"));
    // The warning offers no close button, which goes with its ignoring Esc in the next test. The
    // check on Form4 below shows that this is particular to Form6 and not common to the notices.
    QVERIFY(!(warning.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(warning.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(saved.windowFlags() & Qt::WindowCloseButtonHint);

    for (QWidget* window : std::initializer_list<QWidget*>{&saved, &about, &warning}) {
      ExpectInside(*window);
      QVERIFY(!window->windowIcon().pixmap(32, 32).isNull());
    }
    // Where Qt reads no SVG, as in the Windows program, the icon is made of
    // these.
    for (const int size : {16, 24, 32, 48, 64, 256}) {
      // A missing resource loads as a null QImage of size 0x0, so this catches an absent picture
      // as well as one of the wrong size.
      QCOMPARE(QImage(QStringLiteral(":/varnok/icons/varnok-%1.png").arg(size)).size(), QSize(size, size));
    }
  }

  void buttonClosesAndTheWarningIgnoresEscape() {
    Form4 saved(nullptr);
    saved.show();
    QTest::mouseClick(saved.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(!saved.isVisible());
    // A new QDialog's result is 0, which is Rejected, so this shows that the button accepted the
    // dialog and did not merely hide it.
    QCOMPARE(saved.result(), int(QDialog::Accepted));

    Form6 warning(nullptr);
    warning.show();
    // QDialog normally rejects and hides itself on Esc, so Form6 has to override that to stay
    // visible here.
    QTest::keyClick(&warning, Qt::Key_Escape);
    QVERIFY(warning.isVisible());
    QTest::mouseClick(warning.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(!warning.isVisible());
  }

  void errorNoticesCarryTheirMessage() {
    Form7 load(nullptr, QStringLiteral("ファイルを開けませんでした。"), QStringLiteral("stat: No such file"));
    QCOMPARE(load.objectName(), QStringLiteral("Form7"));
    QCOMPARE(load.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("ファイルを開けませんでした。"));
    QCOMPARE(load.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("stat: No such file"));
    // An empty detail text must leave the layout valid too, which ExpectInside checks below.
    Form8 save(nullptr, QStringLiteral("保存できませんでした。"), QString());
    QCOMPARE(save.objectName(), QStringLiteral("Form8"));
    ExpectInside(load);
    ExpectInside(save);
  }

  void everyFailureHasItsOwnJapaneseReason() {
    using varnok::SaveError;
    using varnok::SaveResult;
    // This list is kept by hand: a new SaveError value is tested only once it is added here.
    const SaveError errors[] = {SaveError::NotFound,      SaveError::NotRegularFile,    SaveError::AccessDenied,
                                SaveError::Locked,        SaveError::TooShort,          SaveError::ReadFailed,
                                SaveError::NotSameFile,   SaveError::ChangedOnDisk,     SaveError::WriteFailed,
                                SaveError::VerifyFailed,  SaveError::ReadBackDiffers,   SaveError::FlushFailed,
                                SaveError::RestoreFailed, SaveError::CheckRestoreFailed};
    // The message of a default SaveResult serves as the opening to cut off, so that what goes into
    // the set is the reason alone.
    const QString loadPrefix = LoadFailureMessage(SaveResult{});
    const QString savePrefix = QStringLiteral("データを保存できませんでした。");
    QSet<QString> reasons;
    for (const SaveError error : errors) {
      const SaveResult result{error, "reason"};
      const QString load = LoadFailureMessage(result);
      // More than five characters must follow the opening, so an empty or token reason fails here.
      QVERIFY(load.size() > loadPrefix.size() + 5);
      // The set drops duplicates: if two of the 14 errors shared a reason, it would end with 13
      // entries and the count after the loop would not match.
      reasons.insert(load.mid(loadPrefix.size()));
      const QString save = SaveFailureMessage(result);
      QVERIFY(save.startsWith(savePrefix));
      // The user is told plainly whether the file is as it was, and how to
      // get out of an uncertain save.
      QCOMPARE(save.contains(QStringLiteral("ファイルは変更されていません")), !result.fileStateUncertain());
      // Comparing the two booleans checks both directions: the advice must appear after an
      // uncertain save and must be absent after any other failure.
      QCOMPARE(save.contains(QStringLiteral("確認できません")), result.fileStateUncertain());
      QCOMPARE(save.contains(QStringLiteral("もう一度「ﾃﾞｰﾀ保存」を押してください")), result.fileStateUncertain());
      // TooShort is left out because its detail line is built from the file's size instead of the
      // reason text; it is checked separately below.
      if (error != SaveError::TooShort) {
        QCOMPARE(FailureDetail(result), QStringLiteral("reason"));
      }
    }
    // Each failure names what happened in words of its own.
    QCOMPARE(reasons.size(), qsizetype(std::size(errors)));

    // A file too short to be a save is described in Japanese, with its size.
    SaveResult tooShort{SaveError::TooShort, {}};
    tooShort.fileSize = 100;
    QCOMPARE(FailureDetail(tooShort), QStringLiteral("ファイルの大きさ: 100 バイト（セーブデータは 1736 バイト以上）"));

    // After an uncertain save, a later failure must not say "unchanged".
    for (const SaveError error : {SaveError::Locked, SaveError::WriteFailed, SaveError::ReadBackDiffers}) {
      SaveResult later{error, {}};
      // The flag alone must change the message, whatever the later error is. The phrase searched
      // for below leaves out the word for "file", so it also matches "unchanged" after a different
      // subject.
      later.earlierAttemptUncertain = true;
      const QString save = SaveFailureMessage(later);
      QVERIFY2(!save.contains(QStringLiteral("変更されていません")), qPrintable(save));
      QVERIFY(save.contains(QStringLiteral("前回の保存が途中で終わっている")));
      QVERIFY(save.contains(QStringLiteral("もう一度「ﾃﾞｰﾀ保存」を押してください")));
    }
  }

  void fullDisksAndReadOnlyPlacesAreNamed_data() {
    // Both enums travel as int, which QTest can store without a metatype declaration; the test
    // casts them back. Column names and types must match the QFETCH lines there.
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("reason");
    using varnok::IoErrorKind;
    using varnok::SaveError;
    const QString full = QStringLiteral("ディスクの空きがありません。");
    const QString readOnly = QStringLiteral("読み取り専用の場所です。");
    const QString quota = QStringLiteral("ディスクの使用量の上限（クォータ）に達しています。");
    QTest::newRow("disk full, nothing written") << int(SaveError::WriteFailed) << int(IoErrorKind::NoSpace) << full;
    // The same cause under a different error must give the same reason: the cause decides the
    // wording here, not the error.
    QTest::newRow("disk full, restore failed") << int(SaveError::RestoreFailed) << int(IoErrorKind::NoSpace) << full;
    QTest::newRow("quota full") << int(SaveError::WriteFailed) << int(IoErrorKind::QuotaFull) << quota;
    QTest::newRow("read-only mount") << int(SaveError::AccessDenied) << int(IoErrorKind::ReadOnly) << readOnly;
    // In this row and the next the cause adds nothing more specific, so the error's own wording is
    // expected.
    QTest::newRow("other failure keeps its reason")
        << int(SaveError::WriteFailed) << int(IoErrorKind::Failed) << QStringLiteral("書込中にエラーが発生しました。");
    QTest::newRow("denied keeps its reason") << int(SaveError::AccessDenied) << int(IoErrorKind::AccessDenied)
                                             << QStringLiteral("このファイルを扱う権限がありません。");
  }

  void fullDisksAndReadOnlyPlacesAreNamed() {
    QFETCH(int, error);
    QFETCH(int, cause);
    QFETCH(QString, reason);
    const varnok::SaveResult result{static_cast<varnok::SaveError>(error), "reason",
                                    static_cast<varnok::IoErrorKind>(cause)};
    const QString save = SaveFailureMessage(result);
    // The whole text is compared, so the raw "reason" string must not leak into the message. The
    // ending follows fileStateUncertain(), so this test does not itself fix which errors count as
    // uncertain.
    QCOMPARE(save,
             QStringLiteral("データを保存できませんでした。") + reason +
                 (result.fileStateUncertain()
                      ? QStringLiteral("ファイルが正しく書き込まれたか確認できません。"
                                       "まず、もう一度「ﾃﾞｰﾀ保存」を押してください。保存し直しても問題ありません。"
                                       "それでも保存できないときは、バックアップがあれば戻してください。")
                      : QStringLiteral("ファイルは変更されていません。")));
    // Loading gives the same reason for the same cause, but says nothing about the state of the
    // file.
    QCOMPARE(LoadFailureMessage(result), QStringLiteral("ファイルを開けませんでした。") + reason);
  }

  void windowsCentreThemselvesOnLoad() {
    Form4 saved(nullptr);
    saved.show();
    const QRect screen = saved.screen()->geometry();
    const QRect frame = saved.frameGeometry();
    // Each half is rounded down on its own, which matters for odd sizes: a frame 245 wide on a
    // screen 1920 wide gives 960 - 122 = 838, while (1920 - 245) / 2 would give 837. The frame,
    // not the client area, is centred, on the full screen and not the part left free by panels.
    QCOMPARE(frame.left(), screen.width() / 2 - frame.width() / 2);
    QCOMPARE(frame.top(), screen.height() / 2 - frame.height() / 2);
  }
};

VARNOK_WINDOW_TEST_MAIN(NoticesTest)
#include "NoticesTest.moc"
