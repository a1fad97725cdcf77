// SPDX-License-Identifier: GPL-3.0-or-later
// The file chooser: which files it lists, the path it builds, and the whole
// road from choosing a save to saving it.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "UiTestSupport.h"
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

  static QStringList Listed(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) {
      names.append(list->item(i)->text());
    }
    return names;
  }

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
    const QString chosen = QDir(dir.path()).absolutePath() + QStringLiteral("/save01.biohazard2");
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

  void wholeEditFromChoosingToSaving() {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("SAVE01.BIOHAZARD2")).toStdString();
    const Bytes before = test::SampleSave();
    test::WriteBytes(path, before);
    Chooser c;
    QVERIFY(c.form.SetDirectory(dir.path()));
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
    QCOMPARE(c.state.savePath, path);
    // The shells pair up with the spray and travel ahead of the handgun pair.
    Bytes expected = before;
    test::SetSlot(expected, test::CarriedAt(2), 35, 1, 0);
    test::SetSlot(expected, test::CarriedAt(3), 21, 100, 0);
    test::SetSlot(expected, test::CarriedAt(4), 19, 15, 0);
    test::SetSlot(expected, test::CarriedAt(5), 20, 60, 0);
    expected[test::BoxAt(8)] = std::byte{35};
    expected[test::BoxAt(8) + 1] = std::byte{1};
    QCOMPARE(test::ReadBytes(path), expected);
    // Back in the chooser, as it was.
    QVERIFY(c.button("Command1")->isVisible());
  }

  void aFileThatCannotBeOpenedEndsInANotice() {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("SHORT.BIOHAZARD2")).toStdString();
    const Bytes before = test::PatternBytes(1000);
    test::WriteBytes(path, before);
    Chooser c;
    c.state.carriedList.fill({5, 5});
    QVERIFY(c.form.SetDirectory(dir.path()));
    c.clickFile(QStringLiteral("SHORT.BIOHAZARD2"));
    QTest::mouseClick(c.button("Command1"), Qt::LeftButton);
    QCOMPARE(c.host.shown, QStringList{QStringLiteral("Form7")});
    QVERIFY(c.host.firstLabel[QStringLiteral("Form7")].contains(QStringLiteral("短すぎます")));
    QCOMPARE(test::ReadBytes(path), before);
    QCOMPARE(c.state.carriedList[0], (ItemSlot{5, 5}));

    // The file vanishes between choosing and opening.
    QVERIFY(QFile::remove(QString::fromStdString(path)));
    c.host.shown.clear();
    QTest::mouseClick(c.button("Command1"), Qt::LeftButton);
    QCOMPARE(c.host.shown, QStringList{QStringLiteral("Form7")});
    QVERIFY(c.host.firstLabel[QStringLiteral("Form7")].contains(QStringLiteral("見つかりません")));
    QVERIFY(!QFile::exists(QString::fromStdString(path)));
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
    QCOMPARE(c.form.chosenPath(), QFileInfo(path).absoluteFilePath());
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

QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
