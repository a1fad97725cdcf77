// SPDX-License-Identifier: GPL-3.0-or-later
// The file chooser: drive, directory and save-file lists, the chosen path,
// and the buttons that open the editor or end the program.
#pragma once

#include <QClipboard>
#include <QString>

#include <string>

#include "savefile/FileAccess.h"
#include "savefile/SaveFile.h"
#include "ui/DrivesAndFolders.h"
#include "ui/ModalHost.h"
#include "ui/PathLabel.h"
#include "ui/ProgramState.h"
// What the chooser shows of saves, declared beside it for its callers.
#include "ui/SaveListing.h"
#include "ui/SaveSummary.h"
#include "ui/Toolkit.h"

class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMimeData;
class QPushButton;
class QTimer;

namespace varnok::ui {

class Form1 final : public Window {
  Q_OBJECT
 public:
  Form1(ProgramState& state, FileAccess& files, ModalHost& host);
  // With these drive entries in place of the machine's own, so that a test
  // does not depend on what this machine has mounted.
  Form1(ProgramState& state, FileAccess& files, ModalHost& host, const DriveEntries& drives);

  // Moves the directory and file lists to `directory`. A directory that
  // cannot be read leaves both lists as they were and returns false. The
  // lists then follow that directory: saves and folders made, deleted or
  // renamed there come and go while the chooser is open.
  bool SetDirectory(const QString& directory);
  [[nodiscard]] QString directory() const { return m_directory; }
  // The path shown in Label2, as it will be opened.
  [[nodiscard]] QString chosenPath() const { return m_chosenPath; }

  // What a click on a listed file does: show its path, the question and OK.
  void ChooseFile(const QString& directory, const QString& fileName);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The lists' accessible names, in the language now in place.
  void NameLists();
  // Every text the window shows, again in the language now in place.
  void Retranslate();
  void OnDriveChanged(int index);
  void OnDirectoryActivated(QListWidgetItem* item);
  void OnFileClicked(QListWidgetItem* item);
  // The path the core opens for a listed save.
  [[nodiscard]] std::string CorePathOf(const QListWidgetItem& item) const;
  // Reads the save afresh into its item's tooltip, so that hovering and
  // selecting tell saves apart.
  void DescribeSave(QListWidgetItem* item);
  // The item's tooltip, placed clear of the entries below it: above the
  // entry, or beside the list where there is no room above.
  void ShowSaveTip(const QListWidgetItem& item);
  void OnOpen();
  void OnQuit();
  static QString DroppedFile(const QMimeData* mime);
  // `nameForCore` is the name's bytes on disk, which differ from what the
  // list shows when the name is not UTF-8.
  void ChooseFile(const QString& directory, const QString& shownName, const std::string& nameForCore);
  void ShowChosenPath();
  void OnClipboardChanged(QClipboard::Mode mode);
  // Fills both lists from m_directory; `keepPlace` keeps the entries that
  // are still there current and selected, and the lists where they were
  // scrolled to, for a folder that changed while it was shown.
  void ListDirectory(bool keepPlace);
  // What a change in a watched folder or file does once the change has
  // settled: the lists follow the shown folder (or the nearest folder above
  // it that is still there), and a chosen file that is gone is forgotten.
  void FollowChanges();
  // Back to the state before any file was clicked, when the chosen file is
  // no longer there: nothing points at it, and ＯＫ！ cannot open it.
  void ForgetChoiceIfGone();
  // Watches the shown folder, the chosen file and the folder that holds it.
  void Watch();

  ProgramState& m_state;
  FileAccess& m_files;
  ModalHost& m_host;
  QString m_directory;
  QString m_chosenPath;
  std::string m_chosenPathForCore;
  // The chosen file as Qt names it, for watching it.
  QString m_chosenFile;
  // m_chosenPath as Label2 shows it.
  FittedPath m_shownPath;
  QFileSystemWatcher* m_watcher = nullptr;
  // Lets a burst of changes settle: a program that saves by deleting and
  // writing anew leaves the file there in the end.
  QTimer* m_settle = nullptr;
  QComboBox* m_drives = nullptr;
  QListWidget* m_dirs = nullptr;
  QListWidget* m_saves = nullptr;
  QLabel* m_path = nullptr;
  QLabel* m_question = nullptr;
  QPushButton* m_open = nullptr;
};

}  // namespace varnok::ui
