// SPDX-License-Identifier: GPL-3.0-or-later
// Backups in the editor: one at the first save of each opening, a save
// without one chosen knowingly, a refused save when none can be made, and
// going back to a backup as one undo step.
#include <QCoreApplication>
#include <QListWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <vector>

#include "EditorTestSupport.h"
#include "UiTestSupport.h"
#include "savefile/Backup.h"
#include "savefile/FolderAccess.h"
#include "ui/BackupsWindow.h"
#include "ui/Form2.h"
#include "ui/Toolkit.h"

using namespace varnok;
using varnok::test::Bytes;

namespace {

// An editor whose backups go to a folder of its own.
struct EditorWithBackups : test::EditorOnFile {
  // Each editor gets its own temporary folder, deleted with it, so backups of one test never turn
  // up in another's list.
  QTemporaryDir data;
  std::unique_ptr<FolderAccess> folders = MakePlatformFolderAccess();

  EditorWithBackups() {
    // The request takes a bare pointer while folders stays the owner. The tests call Load() only
    // after this constructor, so the editor has its backup folder from the first opening on.
    state.backups = BackupRequest{folders.get(), data.filePath(QStringLiteral("backups")).toStdString(), {}, 30};
  }

  // Reads what is on disk through the same place lookup that depends on the root and the edited
  // file's path. An empty result also covers a place that could not be worked out. The tests rely
  // on the order: newest at the front, oldest at the back.
  [[nodiscard]] std::vector<BackupEntry> Backups() const {
    BackupPlace place;
    std::vector<BackupEntry> entries;
    if (BackupPlaceFor(state.backups->root, path, *folders, place).ok()) {
      ListBackups(place, *folders, entries);
    }
    return entries;
  }
};

}  // namespace

// QtTest runs each private slot as a test of its own. The class has no fields, so nothing is
// carried from one slot to the next through it.
class EditorBackupTest : public QObject {
  Q_OBJECT

 private slots:
  // The window keeps its backups where the tool does: in the folder Qt
  // gives the program's data under the names the program sets.
  void theBackupFolderIsQtsDataFolder() {
    QTemporaryDir data;
#ifndef Q_OS_WIN
    // On Linux QStandardPaths takes the data folder from this variable, so it has to be set before
    // either path below is asked for.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
#endif
    // The application's names become part of AppLocalDataLocation, so they must be set before
    // BackupRoot() and before the expected path is built.
    ui::SetProgramNames();
    const std::optional<std::string> root = BackupRoot();
    QVERIFY(root.has_value());
    QCOMPARE(QDir::cleanPath(QString::fromStdString(*root)),
             QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                             QStringLiteral("/backups")));
  }

  // QtTest pairs this with oneBackupForEachOpening by the _data suffix and runs that test once for
  // each row.
  void oneBackupForEachOpening_data() {
    QTest::addColumn<int>("savesBeforeReopening");
    QTest::addColumn<int>("savesAfterReopening");
    QTest::addColumn<int>("backups");
    QTest::newRow("one save") << 1 << 0 << 1;
    QTest::newRow("two saves, one opening") << 2 << 0 << 1;
    QTest::newRow("three saves, one opening") << 3 << 0 << 1;
    QTest::newRow("a save in each of two openings") << 1 << 1 << 2;
  }

  void oneBackupForEachOpening() {
    QFETCH(int, savesBeforeReopening);
    QFETCH(int, savesAfterReopening);
    QFETCH(int, backups);
    EditorWithBackups e;
    const Bytes original = test::ReadBytes(e.path);
    QVERIFY(e.form->Load().ok());
    e.form->show();
    // Counts up so that every save has a real change to write: three saves pick 30, 31 and 32 in
    // the same slot.
    int code = 30;
    const auto editAndSave = [&] {
      test::EditorOnFile::pick(e.form->boxEditor(10), code++);
      e.click("Command2");
      e.click("Command4");
    };
    for (int i = 0; i < savesBeforeReopening; ++i) {
      editAndSave();
    }
    // Read before the second Load(), so this is the file as the second opening finds it.
    const Bytes afterFirstOpening = test::ReadBytes(e.path);
    // Loading again in the same form counts as a new opening, which makes the next save due for a
    // backup.
    if (savesAfterReopening > 0) {
      QVERIFY(e.form->Load().ok());
    }
    for (int i = 0; i < savesAfterReopening; ++i) {
      editAndSave();
    }
    // Form4 is shown once for each save that went through, so with one save in each of two
    // openings the count is 2.
    QCOMPARE(e.host.shown.count(QStringLiteral("Form4")), savesBeforeReopening + savesAfterReopening);
    const std::vector<BackupEntry> made = e.Backups();
    QCOMPARE(static_cast<int>(made.size()), backups);
    // The oldest is the file before the first save; a later opening's is
    // the file as that opening found it.
    QCOMPARE(test::ReadBytes(made.back().path), original);
    if (backups == 2) {
      QCOMPARE(test::ReadBytes(made.front().path), afterFirstOpening);
    }
  }

  void aSaveWithoutBackupIsChosenInTheListMenu() {
    EditorWithBackups e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    test::EditorOnFile::pick(e.form->boxEditor(10), 30);
    e.click("Command2");
    e.form->OpenListMenu(false);
    test::Choose(*e.form, "SaveWithoutBackup");
    // Comparing the whole list also shows that no other window, such as the refusal in Form8, came
    // up.
    QCOMPARE(e.host.shown, QStringList{QStringLiteral("Form4")});
    QCOMPARE(test::ReadBytes(e.path)[test::BoxAt(10)], std::byte{30});
    QVERIFY(e.Backups().empty());
    // ﾃﾞｰﾀ保存 afterwards still keeps the file as it is then.
    const Bytes saved = test::ReadBytes(e.path);
    // The save without a backup has not used up this opening's backup. The next ordinary save
    // makes it, and it holds 30 in slot 10, not the file as first loaded.
    test::EditorOnFile::pick(e.form->boxEditor(11), 31);
    e.click("Command2");
    e.click("Command4");
    QCOMPARE(e.Backups().size(), std::size_t{1});
    QCOMPARE(test::ReadBytes(e.Backups().front().path), saved);
  }

  void aSaveWhoseBackupFailsIsRefusedAndCanGoWithout() {
    EditorWithBackups e;
    // With a plain file at the root path no folder can be made there, so the backup fails while
    // the save file itself stays writable.
    test::WriteBytes(e.state.backups->root, Bytes(4));  // a file where the folder goes
    const Bytes original = test::ReadBytes(e.path);
    QVERIFY(e.form->Load().ok());
    e.form->show();
    test::EditorOnFile::pick(e.form->boxEditor(10), 30);
    e.click("Command2");
    e.click("Command4");
    QCOMPARE(e.host.shown, QStringList{QStringLiteral("Form8")});
    const QString said = e.host.firstLabel.value(QStringLiteral("Form8"));
    QVERIFY2(said.contains(QStringLiteral("バックアップを作れませんでした。")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("バックアップせずに保存")), qPrintable(said));
    QCOMPARE(test::ReadBytes(e.path), original);
    // The refused save leaves the edit in the editor as unsaved, which is what the menu's save
    // below then writes.
    QCOMPARE(e.form->undoStack()->isClean(), false);

    e.form->OpenListMenu(true);
    test::Choose(*e.form, "SaveWithoutBackup");
    // Form8 from the refusal is still in the list, so only the last entry is compared.
    QCOMPARE(e.host.shown.last(), QStringLiteral("Form4"));
    QCOMPARE(test::ReadBytes(e.path)[test::BoxAt(10)], std::byte{30});
  }

  void aBackupGoesBackIntoTheEditorAsOneStep() {
    EditorWithBackups e;
    const Bytes original = test::ReadBytes(e.path);
    QVERIFY(e.form->Load().ok());
    e.form->show();
    const Inventory loaded = e.state.inventory;
    test::EditorOnFile::pick(e.form->boxEditor(10), 30);
    // A second changed slot gives the restore two differences to gather into one step. Slots 0 and
    // 10 appear in the details counted from one, as 1 and 11.
    test::EditorOnFile::pick(e.form->boxEditor(0), 0);
    e.click("Command2");
    e.click("Command4");  // keeps the original as the backup
    const Inventory edited = e.state.inventory;
    QVERIFY(edited != loaded);
    const int stepsBefore = e.form->undoStack()->count();

    // Stays at -1 if the window never opens or its list is missing, since a QVERIFY inside the
    // lambda leaves only the lambda.
    int listed = -1;
    QString details;
    // Set before the menu entry is chosen, because the action works the window while it is up. No
    // row is clicked first, so the restore depends on the window opening with the backup already
    // selected.
    e.host.actions[QStringLiteral("BackupsWindow")] = [&](QDialog& window) {
      auto* list = window.findChild<QListWidget*>(QStringLiteral("List1"));
      QVERIFY(list != nullptr);
      listed = list->count();
      details = window.findChild<QLabel*>(QStringLiteral("Label2"))->text();
      QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    };
    e.form->OpenListMenu(true);
    test::Choose(*e.form, "RestoreFromBackup");
    QCOMPARE(listed, 1);
    // Its carried items, and the two box slots where it differs from the editor.
    QVERIFY2(details.contains(QStringLiteral("1. ﾛｹｯﾄﾗﾝﾁｬｰ ×15")), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("（2）")), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("アイテムボックス 1、アイテムボックス 11")), qPrintable(details));

    QCOMPARE(e.state.inventory, loaded);
    // The restore has to reach the widgets as well as the state; the box editor's index equals the
    // item code.
    QCOMPARE(e.form->boxEditor(10)->currentIndex(), static_cast<int>(loaded.box[10].code));
    QCOMPARE(e.form->undoStack()->count(), stepsBefore + 1);
    QVERIFY(e.form->undoStack()->undoText().startsWith(QStringLiteral("バックアップから戻す（")));
    // Nothing is written until ﾃﾞｰﾀ保存.
    QVERIFY(test::ReadBytes(e.path) != original);
    e.form->undoStack()->undo();
    QCOMPARE(e.state.inventory, edited);
    e.form->undoStack()->redo();
    QCOMPARE(e.state.inventory, loaded);
    // Saving the restored inventory must give back the whole original file byte for byte, not just
    // the two slots.
    e.click("Command4");
    QCOMPARE(test::ReadBytes(e.path), original);
  }

  void theBackupsWindowSaysWhenThereAreNone() {
    EditorWithBackups e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    // Starts as true so that the check below fails if the window never appears.
    bool restoreEnabled = true;
    QString said;
    e.host.actions[QStringLiteral("BackupsWindow")] = [&](QDialog& window) {
      restoreEnabled = window.findChild<QPushButton*>(QStringLiteral("Command1"))->isEnabled();
      said = window.findChild<QLabel*>(QStringLiteral("Label2"))->text();
      QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    };
    e.form->OpenListMenu(false);
    test::Choose(*e.form, "RestoreFromBackup");
    QVERIFY(!restoreEnabled);
    QVERIFY2(said.contains(QStringLiteral("バックアップはありません")), qPrintable(said));
    // Nothing was edited, so any step here would have come from the window being opened and left.
    QCOMPARE(e.form->undoStack()->count(), 0);
  }

  // Without a backup folder given (as in the other window tests), the
  // editor offers neither entry and saves as before.
  void withoutBackupsTheMenuIsAsBefore() {
    // The plain fixture leaves state.backups as it is by default. A null action means the entry is
    // absent, not merely disabled.
    test::EditorOnFile e;
    QVERIFY(e.form->Load().ok());
    e.form->show();
    e.form->OpenListMenu(false);
    QVERIFY(test::MenuAction(*e.form, "RestoreFromBackup") == nullptr);
    QVERIFY(test::MenuAction(*e.form, "SaveWithoutBackup") == nullptr);
  }
};

QTEST_MAIN(EditorBackupTest)
#include "EditorBackupTest.moc"
