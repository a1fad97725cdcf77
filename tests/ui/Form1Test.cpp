// SPDX-License-Identifier: GPL-3.0-or-later
// The file chooser: which files it lists, the path it builds, and the whole
// road from choosing a save to saving it.
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QToolTip>
#include <QUrl>
#include <QtTest>

#include <filesystem>

#include "UiTestSupport.h"
#include "WindowTestMain.h"
#include "savefile/SavePathRule.h"
#include "ui/Form1.h"
#include "ui/Form2.h"

using namespace varnok;
using varnok::test::Bytes;

class Form1Test : public QObject {
  Q_OBJECT

 private:
  struct Chooser {
    ProgramState state;
    std::unique_ptr<FileAccess> files = MakePlatformFileAccess();
    test::RecordingModalHost host;
    ui::Form1 form{state, *files, host};

    Chooser() { form.show(); }
    [[nodiscard]] QListWidget* fileList() const { return form.findChild<QListWidget*>(QStringLiteral("File1")); }
    [[nodiscard]] QLabel* label(const char* name) const { return form.findChild<QLabel*>(QString::fromUtf8(name)); }
    [[nodiscard]] QPushButton* button(const char* name) const {
      return form.findChild<QPushButton*>(QString::fromUtf8(name));
    }
    void clickFile(const QString& name) const {
      const QList<QListWidgetItem*> items = fileList()->findItems(name, Qt::MatchExactly);
      QCOMPARE(items.size(), 1);
      const QRect rect = fileList()->visualItemRect(items.first());
      QTest::mouseClick(fileList()->viewport(), Qt::LeftButton, {}, rect.center());
    }
  };

  // The chooser gives paths as the system writes them: with backslashes on
  // Windows.
  static QString Native(const QString& path) { return QDir::toNativeSeparators(path); }
  static std::string Native(const std::string& path) { return Native(QString::fromStdString(path)).toStdString(); }
  // The name of the chosen file as the chooser gives it: upper-cased on
  // Windows, whose file systems ignore case.
  static QString ChosenName(const QString& name) {
    return NativePathStyle() == PathStyle::Windows ? name.toUpper() : name;
  }

  static QStringList Listed(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) {
      names.append(list->item(i)->text());
    }
    return names;
  }

  // What the user gets by selecting `length` shown characters from `start`
  // in the path label and pressing Ctrl+C. Windows tells the program of
  // the copy, which it then mends, a moment later.
  static QString CopiedFromLabel(QLabel* label, int start, int length) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    label->setSelection(start, length);
    QTest::keySequence(label, QKeySequence::Copy);
    const auto mended = [clipboard] {
      const QString text = clipboard->text();
      return !text.isEmpty() && !text.contains(QChar(0x200B)) && !text.contains(QChar(0x2026));
    };
    (void)QTest::qWaitFor(mended, 3000);
    return clipboard->text();
  }

  // The tooltip window Qt shows, if any.
  static QWidget* ShownTip() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == QLatin1String("qtooltip_label") && window->isVisible()) {
        return window;
      }
    }
    return nullptr;
  }
  static QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  }

  // The chooser starts in the current folder; this puts it back afterwards.
  struct CurrentFolder {
    QString before = QDir::currentPath();
    explicit CurrentFolder(const QString& path) { QDir::setCurrent(path); }
    ~CurrentFolder() { QDir::setCurrent(before); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;
  };

 private slots:
  void listsSaveFilesWhateverTheirCase() {
    QTemporaryDir dir;
    for (const char* name : {"save01.biohazard2", "SAVE02.BIOHAZARD2", "notes.txt", "SAVE03.BIOHAZARD2.bak"}) {
      test::WriteBytes(dir.filePath(QString::fromUtf8(name)).toStdString(), test::SampleSave());
    }
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.BIOHAZARD2")));
    Chooser c;
    QVERIFY(c.form.SetDirectory(dir.path()));
    QCOMPARE(Listed(c.fileList()),
             (QStringList{QStringLiteral("save01.biohazard2"), QStringLiteral("SAVE02.BIOHAZARD2")}));
    const QStringList dirs = Listed(c.form.findChild<QListWidget*>(QStringLiteral("Dir1")));
    QVERIFY(dirs.last().trimmed() == QStringLiteral("folder.BIOHAZARD2"));
    QVERIFY(!c.form.findChild<QComboBox*>(QStringLiteral("Drive1"))->currentText().isEmpty());
  }

#ifndef Q_OS_WIN
  // A link named like a save that leads to a note is not offered as a
  // save; one that leads to a save is.
  void aLinkToAnotherKindOfFileIsNotListed() {
    QTemporaryDir dir;
    for (const char* name : {"notes.txt", "SAVE01.BIOHAZARD2"}) {
      test::WriteBytes(dir.filePath(QString::fromUtf8(name)).toStdString(), test::SampleSave());
    }
    QVERIFY(QFile::link(QStringLiteral("notes.txt"), dir.filePath(QStringLiteral("X.BIOHAZARD2"))));
    QVERIFY(QFile::link(QStringLiteral("SAVE01.BIOHAZARD2"), dir.filePath(QStringLiteral("COPY.BIOHAZARD2"))));
    Chooser c;
    QVERIFY(c.form.SetDirectory(dir.path()));
    QCOMPARE(Listed(c.fileList()),
             (QStringList{QStringLiteral("COPY.BIOHAZARD2"), QStringLiteral("SAVE01.BIOHAZARD2")}));
  }
#endif

  void hiddenSavesAreNotListedButTakenWhenDropped() {
    QTemporaryDir dir;
    for (const char* name : {".HIDDEN.BIOHAZARD2", "SAVE01.BIOHAZARD2"}) {
      test::WriteBytes(dir.filePath(QString::fromUtf8(name)).toStdString(), test::SampleSave());
    }
    Chooser c;
    QVERIFY(c.form.SetDirectory(dir.path()));
    QCOMPARE(Listed(c.fileList()), QStringList{QStringLiteral("SAVE01.BIOHAZARD2")});

    const QString hidden = QDir(dir.path()).absoluteFilePath(QStringLiteral(".HIDDEN.BIOHAZARD2"));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(hidden)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&c.form, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&c.form, &drop);
    QCOMPARE(c.form.chosenPath(), Native(hidden));
  }

  // Every listed save opens by the bytes of its name on disk, whether or
  // not those bytes are UTF-8, and the editor's caption names it as the
  // list does.
  void opensTheListedFileWhateverItsNameBytes_data() {
    QTest::addColumn<QByteArray>("nameOnDisk");
    QTest::addColumn<QString>("shownAsShiftJis");
    QTest::addColumn<QString>("shownOtherwise");
    const QString japanese = QStringLiteral("セーブ01.BIOHAZARD2");
    QTest::newRow("UTF-8 Japanese") << japanese.toUtf8() << japanese << japanese;
    // A copy from an old Japanese Windows: Qt itself does not list these.
    const QByteArray shiftJis(
        "\x83\x5A\x81\x5B\x83\x75"
        "01.BIOHAZARD2");
    QTest::newRow("Shift-JIS") << shiftJis << japanese << QString::fromUtf8(shiftJis);
    // ソ ends in 0x5C, a backslash byte, which on POSIX is part of the name.
    const QByteArray backslashByte(
        "\x83\x5C\x81\x5B\x83\x68"
        "01.BIOHAZARD2");
    QTest::newRow("Shift-JIS with a backslash byte")
        << backslashByte << QStringLiteral("ソード01.BIOHAZARD2") << QString::fromUtf8(backslashByte);
    // Bytes no encoding at hand reads: listed with replacement characters.
    const QByteArray unreadable(
        "\xFF\xFE"
        "01.BIOHAZARD2");
    QTest::newRow("neither") << unreadable << QString::fromUtf8(unreadable) << QString::fromUtf8(unreadable);
  }
  void opensTheListedFileWhateverItsNameBytes() {
    QFETCH(QByteArray, nameOnDisk);
    QFETCH(QString, shownAsShiftJis);
    QFETCH(QString, shownOtherwise);
    const QString shown = QStringDecoder("Shift_JIS").isValid() ? shownAsShiftJis : shownOtherwise;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("バイオハザード２"));
    QVERIFY(QDir().mkdir(folder));
    const std::string folderBytes = QFile::encodeName(folder).toStdString();
    const std::string path = folderBytes + '/' + nameOnDisk.toStdString();
    test::WriteBytes(path, test::SampleSave());
    // QTemporaryDir cannot see such a name to remove it.
    const auto removeFile = qScopeGuard([&] { std::filesystem::remove(path); });
    if (test::ReadBytes(path).empty()) {
      QSKIP("this file system refuses such a name");
    }

    Chooser c;
    QVERIFY(c.form.SetDirectory(folder));
    QCOMPARE(Listed(c.fileList()), QStringList{shown});
    c.clickFile(shown);
    QCOMPARE(c.form.chosenPath(), Native(QDir(folder).absolutePath() + QLatin1Char('/') + shown));
    QString caption;
    c.host.actions[QStringLiteral("Form2")] = [&caption](QDialog& editor) { caption = editor.windowTitle(); };
    QTest::mouseClick(c.button("Command1"), Qt::LeftButton);
    QCOMPARE(c.host.shown, QStringList{QStringLiteral("Form2")});
    QCOMPARE(caption, QStringLiteral("Varnok Ver1.00 - %1[*]").arg(shown));
    QCOMPARE(c.state.savePath, path);
    QCOMPARE(ui::PathForCore(folder), folderBytes);

    // The folder's changes are followed by the same bytes: the save stays
    // chosen while it is there, and is forgotten once it goes.
    test::WriteBytes(QDir(folder).filePath(QStringLiteral("SAVE09.BIOHAZARD2")).toStdString(), test::SampleSave());
    QTRY_COMPARE(c.fileList()->count(), 2);
    QVERIFY(c.button("Command1")->isVisible());
    QVERIFY(!c.form.chosenPath().isEmpty());
    std::filesystem::remove(path);
    QTRY_VERIFY(!c.button("Command1")->isVisible());
    QCOMPARE(Listed(c.fileList()), QStringList{QStringLiteral("SAVE09.BIOHAZARD2")});
  }

  // The path label wraps a long path only at its separators, hides the
  // middle of the folders when it still does not fit, and copies as the
  // path itself.
  void thePathLabelKeepsTheNameInSightAndCopiesThePath_data() {
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("short") << QStringList{};
    QTest::newRow("four 40-character folders")
        << QStringList{QString(40, QLatin1Char('A')), QString(40, QLatin1Char('B')), QString(40, QLatin1Char('C')),
                       QString(40, QLatin1Char('D'))};
    QTest::newRow("wide Japanese folders") << QStringList(3, QString(30, QChar(0x3042)));
    QTest::newRow("one folder with nowhere to wrap") << QStringList{QString(300, QLatin1Char('x'))};
  }
  void thePathLabelKeepsTheNameInSightAndCopiesThePath() {
    QFETCH(QStringList, folders);
    QTemporaryDir dir;
    QStringList levels{QDir(dir.path()).absolutePath()};
    levels += folders;
    const QString directory = levels.join(QLatin1Char('/'));
    const QString name = QStringLiteral("SAVE01.BIOHAZARD2");
    Chooser c;
    c.form.ChooseFile(directory, name);
    const QString path = Native(directory + QLatin1Char('/') + name);
    QCOMPARE(c.form.chosenPath(), path);

    QLabel* label = c.label("Label2");
    const QString shown = label->text();
    QVERIFY2(shown.endsWith(name), qPrintable(shown));
    const QRect area = label->contentsRect();
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, area.width(), 10000), Qt::TextWordWrap, shown);
    QVERIFY2(needed.height() <= area.height() && needed.width() <= area.width(), qPrintable(shown));
    // As the label lays it out, too.
    QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(shown));
    QCOMPARE(label->toolTip(), path);

    QCOMPARE(CopiedFromLabel(label, 0, static_cast<int>(shown.size())), path);
    QCOMPARE(CopiedFromLabel(label, static_cast<int>(shown.size() - name.size()), static_cast<int>(name.size())), name);
  }

  // At start the drive list names the volume that holds the current folder,
  // also where that is a kind of file system the list leaves out.
  void theDriveListStartsOnTheVolumeOfTheCurrentFolder() {
    const QStringList listed = ui::UserVolumes();
    QVERIFY(!listed.isEmpty());
    int outsideTheList = 0;
    for (const QString& parent : {QDir::tempPath(), QStringLiteral("/dev/shm")}) {
      QTemporaryDir dir(parent + QStringLiteral("/varnok-XXXXXX"));
      if (!dir.isValid()) {
        continue;
      }
      const QString root = QDir::toNativeSeparators(QStorageInfo(dir.path()).rootPath());
      // In a chroot the system may name no volume for the folder at all;
      // the list then starts on its first entry, which is "/" there.
      const QString expected = root.isEmpty() ? listed.first() : root;
      outsideTheList += listed.contains(expected) ? 0 : 1;
      const CurrentFolder here(dir.path());
      Chooser c;
      QCOMPARE(c.form.findChild<QComboBox*>(QStringLiteral("Drive1"))->currentText(), expected);
      QCOMPARE(c.form.directory(), QDir(dir.path()).absolutePath());
    }
    if (outsideTheList == 0) {
      qInfo("no writable folder here lies on a volume the drive list leaves out");
    }
  }

  void aFolderWithNoKnownVolumeStartsOnTheFirstDrive() {
    // What a chroot shows for every folder, shown here by a folder that
    // does not exist: no volume, so nothing is added and the first drive
    // is current.
#ifdef Q_OS_WIN
    QSKIP("every Windows path names its volume by its drive letter, even a missing one");
#endif
    const QString nowhere = QDir::tempPath() + QStringLiteral("/varnok-no-such-folder/below");
    QVERIFY(QStorageInfo(nowhere).rootPath().isEmpty());
    const ui::DriveEntries drives = ui::DrivesFor(nowhere);
    QCOMPARE(drives.volumes, ui::UserVolumes());
    QCOMPARE(drives.current, 0);
  }

  void theDriveListShowsTheEntriesItIsGiven() {
    const ui::DriveEntries drives{{QStringLiteral("/"), QStringLiteral("/mnt/b"), QStringLiteral("/mnt/c")}, 1};
    ProgramState state;
    const std::unique_ptr<FileAccess> files = MakePlatformFileAccess();
    test::RecordingModalHost host;
    ui::Form1 form(state, *files, host, drives);
    const auto* list = form.findChild<QComboBox*>(QStringLiteral("Drive1"));
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) {
      shown.append(list->itemText(i));
    }
    QCOMPARE(shown, drives.volumes);
    QCOMPARE(list->currentText(), QStringLiteral("/mnt/b"));
  }

  void clickingAFileShowsItsPathAndTheQuestion() {
    QTemporaryDir dir;
    test::WriteBytes(dir.filePath(QStringLiteral("save01.biohazard2")).toStdString(), test::SampleSave());
    Chooser c;
    QVERIFY(c.form.SetDirectory(dir.path()));
    // Until a file is clicked there is no way to open the editor.
    QVERIFY(!c.button("Command1")->isVisible());
    QVERIFY(!c.label("Label3")->isVisible());
    c.clickFile(QStringLiteral("save01.biohazard2"));
    // On a case-sensitive file system the name stays as listed.
    const QString chosen =
        Native(QDir(dir.path()).absolutePath() + QLatin1Char('/') + ChosenName(QStringLiteral("save01.biohazard2")));
    QCOMPARE(c.form.chosenPath(), chosen);
    QCOMPARE(c.label("Label2")->text().remove(QChar(0x200B)), chosen);
    QVERIFY(c.button("Command1")->isVisible());
    QVERIFY(c.label("Label3")->isVisible());

    // Browsing elsewhere keeps the chosen file.
    QTemporaryDir other;
    QVERIFY(c.form.SetDirectory(other.path()));
    QCOMPARE(c.form.chosenPath(), chosen);
    // A folder that cannot be listed leaves the lists as they were.
    QVERIFY(!c.form.SetDirectory(other.filePath(QStringLiteral("missing"))));
    QCOMPARE(c.form.directory(), QDir(other.path()).absolutePath());
  }

  // Saves look alike in the list: a tooltip tells what each holds, read
  // as the editor reads it and never written.
  void aSavesTooltipTellsWhatItHolds() {
    QTemporaryDir dir;
    Bytes bytes = test::SampleSave();  // carried 17, 17, 19, 20, 35
    test::SetSlot(bytes, test::CarriedAt(5), 68, 1, 0);
    test::SetSlot(bytes, test::CarriedAt(6), 150, 9, 0);
    test::SetSlot(bytes, test::BoxAt(64), 90, 1, 0);  // the box's last slot: 5 of 65 hold an item
    test::SetSlot(bytes, test::BoxAt(10), 0, 9, 0);   // a count without an item is empty
    const std::string save = dir.filePath(QStringLiteral("SAVE03.BIOHAZARD2")).toStdString();
    const std::string shortSave = dir.filePath(QStringLiteral("SAVE07.BIOHAZARD2")).toStdString();
    test::WriteBytes(save, bytes);
    test::WriteBytes(shortSave, Bytes(100));
    auto files = MakePlatformFileAccess();

    const QString summary = ui::SaveSummary(save, *files);
    const QStringList lines = summary.split(QLatin1Char('\n'));
    QVERIFY2(lines.value(0).startsWith(QStringLiteral("更新日時: 20")), qPrintable(summary));
    QCOMPARE(lines.mid(1), (QStringList{QStringLiteral("所持アイテム:"), QStringLiteral("1. ﾛｹｯﾄﾗﾝﾁｬｰ ×15"),
                                        QStringLiteral("2. ﾛｹｯﾄﾗﾝﾁｬｰ ×15"), QStringLiteral("3. ﾊﾝﾄﾞｶﾞﾝ ×15"),
                                        QStringLiteral("4. ﾊﾝﾄﾞｶﾞﾝの弾 ×60"), QStringLiteral("5. 救急ｽﾌﾟﾚｰ ×1"),
                                        QStringLiteral("6. ﾌｨﾙﾑ 68 ×1"), QStringLiteral("7. コード 150 ×9"),
                                        QStringLiteral("アイテムボックス: 65 スロット中 5 スロット使用")}));
    QCOMPARE(test::ReadBytes(save), bytes);
    // A file that cannot be opened says why, in the editor's words.
    const QString refused = ui::SaveSummary(shortSave, *files);
    QVERIFY2(refused.startsWith(QStringLiteral("ファイルを開けませんでした。ファイルが短すぎます。")),
             qPrintable(refused));
    QVERIFY(refused.contains(QStringLiteral("100 バイト")));

    // Selecting a save in the list puts that into its tooltip.
    Chooser c;
    QVERIFY(c.form.SetDirectory(dir.path()));
    c.fileList()->setFocus();
    c.fileList()->setCurrentRow(0);
    c.fileList()->setCurrentRow(1);
    const QStringList tips = {c.fileList()->item(0)->toolTip(), c.fileList()->item(1)->toolTip()};
    QVERIFY2(tips.join(QString()).contains(QStringLiteral("6. ﾌｨﾙﾑ 68 ×1")), qPrintable(tips.join(QLatin1Char('|'))));
    QVERIFY(tips.join(QString()).contains(QStringLiteral("ファイルが短すぎます")));
    QCOMPARE(test::ReadBytes(save), bytes);
  }

  // A save's tooltip never covers the entries below the one it is for, so
  // the player can move down the list reading each: above the entry, or
  // beside the list where there is no room above; hovered or selected.
  void aSavesTooltipLeavesTheEntriesBelowInSight_data() {
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<bool>("atTheTop");
    QTest::newRow("hovered") << false << false;
    QTest::newRow("hovered, the window at the screen's top") << false << true;
    QTest::newRow("selected with the keys") << true << false;
    QTest::newRow("selected with the keys, the window at the screen's top") << true << true;
  }
  void aSavesTooltipLeavesTheEntriesBelowInSight() {
    QFETCH(bool, byKeyboard);
    QFETCH(bool, atTheTop);
    QTemporaryDir dir;
    Bytes bytes = test::SampleSave();
    for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
      test::SetSlot(bytes, test::CarriedAt(i), 35, 1, 0);  // the tallest tip: every carried slot named
    }
    for (const char* name : {"SAVE01.BIOHAZARD2", "SAVE02.BIOHAZARD2", "SAVE03.BIOHAZARD2"}) {
      test::WriteBytes(dir.filePath(QString::fromUtf8(name)).toStdString(), bytes);
    }
    QToolTip::hideText();
    Chooser c;
    QVERIFY(c.form.SetDirectory(dir.path()));
    QVERIFY(QTest::qWaitForWindowExposed(&c.form));
    const QRect room = c.form.screen()->availableGeometry();
    QListWidget* list = c.fileList();
    QWidget* viewport = list->viewport();
    if (atTheTop) {
      c.form.move(c.form.x(), room.top());
    }
    if (byKeyboard) {
      c.form.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&c.form));
      list->setFocus();
      list->setCurrentRow(1);
      list->setCurrentRow(0);
    } else {
      const QPoint at = list->visualItemRect(list->item(0)).center();
      QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
      QApplication::sendEvent(viewport, &help);
    }
    QWidget* tip = nullptr;
    QTRY_VERIFY((tip = ShownTip()) != nullptr);
    const QRect tipRect = tip->frameGeometry();
    QVERIFY2(room.contains(tipRect), qPrintable(Describe(tipRect)));
    for (int row = 0; row < list->count(); ++row) {
      const QRect entry = list->visualItemRect(list->item(row));
      const QRect global(viewport->mapToGlobal(entry.topLeft()), entry.size());
      QVERIFY2(!tipRect.intersects(global), qPrintable(Describe(tipRect) + QStringLiteral(" over row ") +
                                                       QString::number(row) + QLatin1Char(' ') + Describe(global)));
    }
    QToolTip::hideText();
  }

  // Where the tip goes, on screens where the room above runs out: never
  // over the entry or below it, always inside the screen.
  void aSaveTipIsPlacedClearOfTheEntriesBelow_data() {
    QTest::addColumn<QRect>("list");
    QTest::addColumn<QRect>("entry");
    QTest::addColumn<QSize>("tip");
    QTest::addColumn<QPoint>("expected");  // (-1,-1) for nowhere
    QTest::newRow("room above: above the entry, at its left")
        << QRect(300, 300, 290, 64) << QRect(300, 316, 290, 16) << QSize(280, 160) << QPoint(300, 316 - 2 - 160);
    QTest::newRow("no room above: right of the list")
        << QRect(100, 40, 290, 64) << QRect(100, 56, 290, 16) << QSize(280, 160) << QPoint(392, 56);
    QTest::newRow("no room above or right: left of the list")
        << QRect(500, 40, 290, 64) << QRect(500, 40, 290, 16) << QSize(280, 160) << QPoint(500 - 2 - 280, 40);
    QTest::newRow("no room beside: below the list")
        << QRect(100, 40, 600, 64) << QRect(100, 40, 600, 16) << QSize(280, 160) << QPoint(100, 106);
    QTest::newRow("an entry at the right edge: the tip kept inside")
        << QRect(600, 300, 200, 64) << QRect(600, 300, 200, 16) << QSize(280, 160) << QPoint(520, 138);
    QTest::newRow("nowhere fits") << QRect(0, 100, 800, 400) << QRect(0, 100, 800, 16) << QSize(280, 160)
                                  << QPoint(-1, -1);
  }
  void aSaveTipIsPlacedClearOfTheEntriesBelow() {
    QFETCH(QRect, list);
    QFETCH(QRect, entry);
    QFETCH(QSize, tip);
    QFETCH(QPoint, expected);
    const QRect room(0, 0, 800, 600);
    const std::optional<QPoint> place = ui::SaveTipPosition(room, list, entry, tip);
    QCOMPARE(place.value_or(QPoint(-1, -1)), expected);
    if (place) {
      const QRect shown(*place, tip);
      QVERIFY(room.contains(shown));
      QVERIFY(!shown.intersects(QRect(list.left(), entry.top(), list.width(), list.bottom() - entry.top() + 1)));
    }
  }

  // In folders with Japanese names, as a Japanese Windows names its own.
  void wholeEditFromChoosingToSaving() {
    QTemporaryDir top;
    const QString folder = top.filePath(QStringLiteral("ドキュメント/バイオハザード２ セーブ"));
    QVERIFY(QDir().mkpath(folder));
    const std::string path = QDir(folder).filePath(QStringLiteral("SAVE01.BIOHAZARD2")).toStdString();
    const Bytes before = test::SampleSave();
    test::WriteBytes(path, before);
    Chooser c;
    QVERIFY(c.form.SetDirectory(folder));
    c.clickFile(QStringLiteral("SAVE01.BIOHAZARD2"));

    c.host.actions[QStringLiteral("Form2")] = [](QDialog& window) {
      auto& editor = dynamic_cast<ui::Form2&>(window);
      editor.carriedEditor(5)->setCurrentIndex(21);  // shotgun shells in slot 6
      editor.boxEditor(8)->setCurrentIndex(35);      // first-aid spray in box slot 9
      QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
      QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
      QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("Command4")), Qt::LeftButton);
      QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    };
    QTest::mouseClick(c.button("Command1"), Qt::LeftButton);

    QCOMPARE(c.host.shown, (QStringList{QStringLiteral("Form2"), QStringLiteral("Form4")}));
    QCOMPARE(c.state.savePath, Native(path));
    // The shells pair up with the spray and travel ahead of the handgun pair.
    Bytes expected = before;
    test::SetSlot(expected, test::CarriedAt(2), 35, 1, 0);
    test::SetSlot(expected, test::CarriedAt(3), 21, 100, 0);
    test::SetSlot(expected, test::CarriedAt(4), 19, 15, 0);
    test::SetSlot(expected, test::CarriedAt(5), 20, 60, 0);
    expected[test::BoxAt(8)] = std::byte{35};
    expected[test::BoxAt(8) + 1] = std::byte{1};
    QCOMPARE(test::ReadBytes(path), expected);
    // Back in the chooser, as it was, with the list of saves focused.
    QVERIFY(c.button("Command1")->isVisible());
    QCOMPARE(c.form.focusWidget(), c.form.findChild<QWidget*>(QStringLiteral("File1")));
  }

  void aFileThatCannotBeOpenedEndsInANotice() {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("SHORT.BIOHAZARD2")).toStdString();
    const Bytes before = test::PatternBytes(1000);
    test::WriteBytes(path, before);
    Chooser c;
    c.state.inventory.carried.fill({5, 5});
    QVERIFY(c.form.SetDirectory(dir.path()));
    c.clickFile(QStringLiteral("SHORT.BIOHAZARD2"));
    QTest::mouseClick(c.button("Command1"), Qt::LeftButton);
    QCOMPARE(c.host.shown, QStringList{QStringLiteral("Form7")});
    QVERIFY(c.host.firstLabel[QStringLiteral("Form7")].contains(QStringLiteral("短すぎます")));
    QCOMPARE(test::ReadBytes(path), before);
    QCOMPARE(c.state.inventory.carried[0], (ItemSlot{5, 5}));

    // The file vanishes between choosing and opening. The small line says
    // why in the words the tool uses too, whatever the locale.
    QVERIFY(QFile::remove(QString::fromStdString(path)));
    c.host.shown.clear();
    QString detail;
    c.host.actions[QStringLiteral("Form7")] = [&detail](QDialog& notice) {
      detail = notice.findChild<QLabel*>(QStringLiteral("Label2"))->text();
    };
    QTest::mouseClick(c.button("Command1"), Qt::LeftButton);
    QCOMPARE(c.host.shown, QStringList{QStringLiteral("Form7")});
    QVERIFY(c.host.firstLabel[QStringLiteral("Form7")].contains(QStringLiteral("見つかりません")));
#ifdef _WIN32
    QCOMPARE(detail, QStringLiteral("GetFileAttributesW: ファイルかフォルダが見つかりません"));
#else
    QCOMPARE(detail, QStringLiteral("stat: ファイルかフォルダが見つかりません"));
#endif
    QVERIFY(!QFile::exists(QString::fromStdString(path)));
  }

  // Saves and folders made, deleted or renamed in the shown folder come
  // and go while the chooser is open; the entry that was selected stays
  // selected by its name, whatever its row becomes.
  void theListsFollowTheShownFolder() {
    QTemporaryDir dir;
    QDir folder(dir.path());
    for (const char* name : {"SAVE01.BIOHAZARD2", "SAVE04.BIOHAZARD2"}) {
      test::WriteBytes(folder.filePath(QString::fromUtf8(name)).toStdString(), test::SampleSave());
    }
    Chooser c;
    QVERIFY(c.form.SetDirectory(dir.path()));
    auto* folders = c.form.findChild<QListWidget*>(QStringLiteral("Dir1"));
    const int folderRows = folders->count();
    c.clickFile(QStringLiteral("SAVE04.BIOHAZARD2"));
    const QString chosen = c.form.chosenPath();
    const auto selectedName = [&c] {
      const QList<QListWidgetItem*> selected = c.fileList()->selectedItems();
      return selected.size() == 1 ? selected.first()->text() : QString();
    };
    QCOMPARE(selectedName(), QStringLiteral("SAVE04.BIOHAZARD2"));

    test::WriteBytes(folder.filePath(QStringLiteral("SAVE02.BIOHAZARD2")).toStdString(), test::SampleSave());
    test::WriteBytes(folder.filePath(QStringLiteral("notes.txt")).toStdString(), test::SampleSave());
    QTRY_COMPARE(Listed(c.fileList()),
                 (QStringList{QStringLiteral("SAVE01.BIOHAZARD2"), QStringLiteral("SAVE02.BIOHAZARD2"),
                              QStringLiteral("SAVE04.BIOHAZARD2")}));
    QCOMPARE(selectedName(), QStringLiteral("SAVE04.BIOHAZARD2"));
    QCOMPARE(c.fileList()->currentItem()->text(), QStringLiteral("SAVE04.BIOHAZARD2"));

    QVERIFY(QFile::rename(folder.filePath(QStringLiteral("SAVE01.BIOHAZARD2")),
                          folder.filePath(QStringLiteral("SAVE03.BIOHAZARD2"))));
    QTRY_COMPARE(Listed(c.fileList()),
                 (QStringList{QStringLiteral("SAVE02.BIOHAZARD2"), QStringLiteral("SAVE03.BIOHAZARD2"),
                              QStringLiteral("SAVE04.BIOHAZARD2")}));
    QVERIFY(QFile::remove(folder.filePath(QStringLiteral("SAVE02.BIOHAZARD2"))));
    QTRY_COMPARE(Listed(c.fileList()),
                 (QStringList{QStringLiteral("SAVE03.BIOHAZARD2"), QStringLiteral("SAVE04.BIOHAZARD2")}));
    QCOMPARE(selectedName(), QStringLiteral("SAVE04.BIOHAZARD2"));
    // Through all of it the chosen save stayed chosen.
    QCOMPARE(c.form.chosenPath(), chosen);
    QVERIFY(c.button("Command1")->isVisible());

    // Folders too, and the shown folder stays the list's current entry.
    QVERIFY(folder.mkdir(QStringLiteral("copies")));
    QTRY_COMPARE(folders->count(), folderRows + 1);
    QCOMPARE(folders->item(folderRows)->text().trimmed(), QStringLiteral("copies"));
    QCOMPARE(folders->currentRow(), folderRows - 1);
    QVERIFY(folder.rename(QStringLiteral("copies"), QStringLiteral("old")));
    QTRY_COMPARE(folders->item(folders->count() - 1)->text().trimmed(), QStringLiteral("old"));
    QVERIFY(folder.rmdir(QStringLiteral("old")));
    QTRY_COMPARE(folders->count(), folderRows);
    QCOMPARE(folders->currentRow(), folderRows - 1);
    QCOMPARE(c.form.directory(), folder.absolutePath());
  }

  // A long list stays scrolled where it was when a save comes or goes,
  // even away from the selected save.
  void aLongListKeepsItsScrollWhenSavesComeAndGo() {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    for (int i = 10; i < 40; ++i) {
      test::WriteBytes(folder.filePath(QStringLiteral("SAVE%1.BIOHAZARD2").arg(i)).toStdString(), test::SampleSave());
    }
    Chooser c;
    QVERIFY(c.form.SetDirectory(dir.path()));
    QListWidget* list = c.fileList();
    QTRY_VERIFY(list->verticalScrollBar()->maximum() > 10);
    // The first save selected, then the list scrolled away from it.
    c.clickFile(QStringLiteral("SAVE10.BIOHAZARD2"));
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
    const int scrolled = list->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    test::WriteBytes(folder.filePath(QStringLiteral("SAVE99.BIOHAZARD2")).toStdString(), test::SampleSave());
    QTRY_COMPARE(list->count(), 31);
    QTest::qWait(100);  // the list lays its entries out anew after the change
    QCOMPARE(list->verticalScrollBar()->value(), scrolled);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("SAVE10.BIOHAZARD2"));
  }

  // A shown folder that is deleted gives way to the nearest folder above
  // it, and the chosen save elsewhere stays chosen.
  void aShownFolderThatGoesGivesWayToTheOneAbove() {
#ifdef Q_OS_WIN
    // Windows' change notification holds the watched folder open, and a
    // folder held open cannot be removed: the case does not arise there.
    QSKIP("a watched folder cannot be removed on Windows");
#endif
    QTemporaryDir dir;
    QDir top(dir.path());
    QVERIFY(top.mkpath(QStringLiteral("a/b")));
    test::WriteBytes(top.filePath(QStringLiteral("SAVE01.BIOHAZARD2")).toStdString(), test::SampleSave());
    Chooser c;
    QVERIFY(c.form.SetDirectory(dir.path()));
    c.clickFile(QStringLiteral("SAVE01.BIOHAZARD2"));
    const QString chosen = c.form.chosenPath();
    QVERIFY(c.form.SetDirectory(top.filePath(QStringLiteral("a/b"))));
    QVERIFY(QDir(top.filePath(QStringLiteral("a"))).removeRecursively());
    QTRY_COMPARE(c.form.directory(), top.absolutePath());
    QCOMPARE(Listed(c.fileList()), QStringList{QStringLiteral("SAVE01.BIOHAZARD2")});
    QCOMPARE(c.form.chosenPath(), chosen);
    QVERIFY(c.button("Command1")->isVisible());
  }

  // When the chosen file goes, the chooser is as it was before any file
  // was clicked: no path, no question, no ＯＫ！, and Enter or ＯＫ！ opens
  // nothing; in the shown folder or while another folder is shown, since
  // the chosen file is kept while the user browses.
  void aChosenFileThatGoesIsForgotten_data() {
    QTest::addColumn<bool>("browseAway");
    QTest::addColumn<bool>("rename");
    QTest::newRow("removed in the shown folder") << false << false;
    QTest::newRow("renamed in the shown folder") << false << true;
    QTest::newRow("removed while another folder is shown") << true << false;
    QTest::newRow("renamed while another folder is shown") << true << true;
  }
  void aChosenFileThatGoesIsForgotten() {
    QFETCH(bool, browseAway);
    QFETCH(bool, rename);
    QTemporaryDir dir;
    QTemporaryDir other;
    const QDir folder(dir.path());
    for (const char* name : {"SAVE01.BIOHAZARD2", "SAVE02.BIOHAZARD2"}) {
      test::WriteBytes(folder.filePath(QString::fromUtf8(name)).toStdString(), test::SampleSave());
    }
    Chooser c;
    QVERIFY(c.form.SetDirectory(dir.path()));
    c.clickFile(QStringLiteral("SAVE02.BIOHAZARD2"));
    QVERIFY(c.button("Command1")->isVisible());
    if (browseAway) {
      QVERIFY(c.form.SetDirectory(other.path()));
    }
    // Another save going leaves the choice alone.
    QVERIFY(QFile::remove(folder.filePath(QStringLiteral("SAVE01.BIOHAZARD2"))));
    if (browseAway) {
      QTest::qWait(400);  // nothing to see but the choice: time for the change to settle
    } else {
      QTRY_COMPARE(Listed(c.fileList()), QStringList{QStringLiteral("SAVE02.BIOHAZARD2")});
      QCOMPARE(c.fileList()->selectedItems().size(), 1);
    }
    QVERIFY(!c.form.chosenPath().isEmpty());
    QVERIFY(c.button("Command1")->isVisible());

    const QString path = folder.filePath(QStringLiteral("SAVE02.BIOHAZARD2"));
    QVERIFY(rename ? QFile::rename(path, folder.filePath(QStringLiteral("SAVE03.BIOHAZARD2"))) : QFile::remove(path));
    QTRY_VERIFY(!c.button("Command1")->isVisible());
    QVERIFY(!c.label("Label3")->isVisible());
    QCOMPARE(c.label("Label2")->text(), QString());
    QCOMPARE(c.label("Label2")->toolTip(), QString());
    QCOMPARE(c.form.chosenPath(), QString());
    if (!browseAway) {
      QTRY_COMPARE(Listed(c.fileList()), rename ? QStringList{QStringLiteral("SAVE03.BIOHAZARD2")} : QStringList());
      QVERIFY(c.fileList()->selectedItems().isEmpty());
    }
    QTest::mouseClick(c.button("Command1"), Qt::LeftButton);
    c.fileList()->setFocus();
    QTest::keyClick(&c.form, Qt::Key_Return);
    QCOMPARE(c.host.shown, QStringList());
    QCOMPARE(c.state.savePath, std::string());
  }

  // A save that goes in the very moment it is opened, before its folder's
  // change is seen: whichever way it is opened, the editor's load refuses
  // with its message, no editor shows, and the choice is forgotten.
  void aSaveThatGoesAsItIsOpenedIsRefused_data() {
    QTest::addColumn<QString>("how");
    for (const char* how : {"ＯＫ！", "Enter", "double click"}) {
      QTest::newRow(how) << QString::fromUtf8(how);
    }
  }
  void aSaveThatGoesAsItIsOpenedIsRefused() {
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SAVE01.BIOHAZARD2"));
    test::WriteBytes(path.toStdString(), test::SampleSave());
    Chooser c;
    QVERIFY(c.form.SetDirectory(dir.path()));
    c.clickFile(QStringLiteral("SAVE01.BIOHAZARD2"));
    QListWidget* list = c.fileList();
    list->setFocus();
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QVERIFY(QFile::remove(path));
    if (how == QStringLiteral("ＯＫ！")) {
      QTest::mouseClick(c.button("Command1"), Qt::LeftButton);
    } else if (how == QStringLiteral("Enter")) {
      QTest::keyClick(list, Qt::Key_Return);
    } else {
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    QCOMPARE(c.host.shown, QStringList{QStringLiteral("Form7")});
    QVERIFY2(c.host.firstLabel[QStringLiteral("Form7")].contains(QStringLiteral("見つかりません")),
             qPrintable(c.host.firstLabel[QStringLiteral("Form7")]));
    // At once, before the folder's change is seen; a double click chooses
    // the entry again as it ends, and is forgotten once it is over.
    if (how != QStringLiteral("double click")) {
      QVERIFY(!c.button("Command1")->isVisible());
    }
    QTRY_VERIFY(!c.button("Command1")->isVisible());
    QCOMPARE(c.label("Label2")->text(), QString());
    QCOMPARE(c.form.chosenPath(), QString());
    QTRY_COMPARE(list->count(), 0);
  }

  void aDroppedFileIsChosenAsIfClicked() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dropped.BIOHAZARD2"));
    test::WriteBytes(path.toStdString(), test::SampleSave());
    Chooser c;
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&c.form, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&c.form, &drop);
    QCOMPARE(c.form.chosenPath(),
             Native(QFileInfo(path).absolutePath() + QLatin1Char('/') + ChosenName(QFileInfo(path).fileName())));
    QVERIFY(c.button("Command1")->isVisible());

    // A folder is not a save.
    QMimeData folder;
    folder.setUrls({QUrl::fromLocalFile(dir.path())});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &folder, Qt::LeftButton, Qt::NoModifier);
    refused.setAccepted(false);
    QApplication::sendEvent(&c.form, &refused);
    QVERIFY(!refused.isAccepted());
  }
};

VARNOK_WINDOW_TEST_MAIN(Form1Test)
#include "Form1Test.moc"
