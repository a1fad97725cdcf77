// SPDX-License-Identifier: GPL-3.0-or-later
// The file chooser window: its lists, the chosen path, the drop target and
// the buttons.
#include "ui/Form1.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <optional>

#include "savefile/SavePathRule.h"
#include "ui/Form2.h"
#include "ui/Messages.h"
#include "ui/Notices.h"

namespace varnok::ui {

namespace {

using enum ControlKind;

constexpr ControlRow kForm1[] = {
    {"Label1",
     Label,
     {120, 120, 4335, 255},
     QT_TRANSLATE_NOOP("varnok::ui::Form1", "バイオハザードのデータを指定してください。")},
    {"Label2", Label, {120, 3600, 4335, 855}, ""},
    {"Label3",
     Label,
     {120, 4680, 4335, 255},
     QT_TRANSLATE_NOOP("varnok::ui::Form1", "上記のファイルを読み込みます。いいですか？")},
    {"Command1", Button, {240, 5040, 1095, 615}, QT_TRANSLATE_NOOP("varnok::ui::Form1", "ＯＫ！")},
    {"Command2", Button, {1680, 5040, 1095, 615}, QT_TRANSLATE_NOOP("varnok::ui::Form1", "終わる")},
};
constexpr TwipRect kDrive1 = {120, 480, 4335, 300};
constexpr TwipRect kDir1 = {120, 960, 4335, 1500};
constexpr TwipRect kFile1 = {120, 2640, 4335, 960};

constexpr int kPathRole = Qt::UserRole;
// A listed file's name as bytes on disk, kept only where the shown name
// would not encode back to them.
constexpr int kNameOnDiskRole = Qt::UserRole + 1;

// How long the lists wait for a burst of changes in a watched folder to
// end before they follow it.
constexpr int kSettleMilliseconds = 150;

}  // namespace

Form1::Form1(ProgramState& state, FileAccess& files, ModalHost& host)
    : Form1(state, files, host, DrivesFor(QDir::currentPath())) {}

Form1::Form1(ProgramState& state, FileAccess& files, ModalHost& host, const DriveEntries& drives)
    : Window(nullptr), m_state(state), m_files(files), m_host(host) {
  setObjectName(QStringLiteral("Form1"));
  SetUpWindow(*this, QStringLiteral("Varnok Ver1.00"), 4545, 5820, Border::FixedSingle);
  setAcceptDrops(true);

  // Created in tab order: lists first, then the buttons.
  m_drives = new QComboBox(this);
  m_drives->setObjectName(QStringLiteral("Drive1"));
  m_drives->setGeometry(ToPixels(kDrive1));
  m_dirs = new QListWidget(this);
  m_dirs->setObjectName(QStringLiteral("Dir1"));
  m_dirs->setGeometry(ToPixels(kDir1));
  m_saves = new QListWidget(this);
  m_saves->setObjectName(QStringLiteral("File1"));
  m_saves->setGeometry(ToPixels(kFile1));
  BuildControls(*this, kForm1, "varnok::ui::Form1");
  NameLists();

  m_path = FindLabel(*this, "Label2");
  m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_path->installEventFilter(this);
  m_question = FindLabel(*this, "Label3");
  m_open = FindButton(*this, "Command1");
  m_question->hide();
  m_open->hide();

  m_watcher = new QFileSystemWatcher(this);
  m_settle = new QTimer(this);
  m_settle->setSingleShot(true);
  m_settle->setInterval(kSettleMilliseconds);
  connect(m_settle, &QTimer::timeout, this, &Form1::FollowChanges);
  connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_settle, qOverload<>(&QTimer::start));
  connect(m_watcher, &QFileSystemWatcher::fileChanged, m_settle, qOverload<>(&QTimer::start));

  m_drives->addItems(drives.volumes);
  m_drives->setCurrentIndex(drives.current);
  SetDirectory(QDir::currentPath());

  connect(m_drives, &QComboBox::activated, this, &Form1::OnDriveChanged);
  connect(m_dirs, &QListWidget::itemActivated, this, &Form1::OnDirectoryActivated);
  connect(m_saves, &QListWidget::itemClicked, this, &Form1::OnFileClicked);
  connect(m_saves, &QListWidget::itemActivated, this, &Form1::OnFileClicked);
  // Hovering or selecting a save tells what it holds before it is opened.
  m_saves->viewport()->installEventFilter(this);
  connect(m_saves, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    DescribeSave(item);
    if (item != nullptr && m_saves->hasFocus()) {
      ShowSaveTip(*item);
    }
  });
  // A double click is what players try first: it chooses and opens, as
  // choosing and then pressing ＯＫ！ does.
  connect(m_saves, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    OnFileClicked(item);
    OnOpen();
  });
  connect(m_open, &QPushButton::clicked, this, &Form1::OnOpen);
  connect(FindButton(*this, "Command2"), &QPushButton::clicked, this, &Form1::OnQuit);
  connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &Form1::OnClipboardChanged);
}

void Form1::NameLists() {
  m_drives->setAccessibleName(tr("ドライブ"));
  m_dirs->setAccessibleName(tr("フォルダ"));
  m_saves->setAccessibleName(tr("セーブデータ"));
}

void Form1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    Retranslate();
  }
  Window::changeEvent(event);
}

void Form1::Retranslate() {
  RetranslateControls(*this, kForm1, "varnok::ui::Form1");
  NameLists();
  // The summaries are read afresh at each hover; the one shown now, and
  // every one already made, speak the language they were made in until
  // then.
  for (int row = 0; row < m_saves->count(); ++row) {
    m_saves->item(row)->setToolTip(QString());
  }
  if (QListWidgetItem* current = m_saves->currentItem()) {
    DescribeSave(current);
  }
}

bool Form1::SetDirectory(const QString& directory) {
  const QDir dir(directory);
  const QFileInfo info(directory);
  if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
    return false;
  }
  m_directory = dir.absolutePath();
  ListDirectory(false);
  Watch();
  return true;
}

void Form1::ListDirectory(bool keepPlace) {
  const QListWidgetItem* folderBefore = keepPlace ? m_dirs->currentItem() : nullptr;
  const QString folderPath = folderBefore != nullptr ? folderBefore->data(kPathRole).toString() : QString();
  const int folderScroll = m_dirs->verticalScrollBar()->value();
  const FolderEntries folders = FoldersFor(m_directory);
  {
    const QSignalBlocker quiet(m_dirs);
    m_dirs->clear();
    QListWidgetItem* current = nullptr;
    for (const FolderEntry& folder : folders.entries) {
      auto* item = new QListWidgetItem(folder.shown, m_dirs);
      item->setData(kPathRole, folder.path);
      if (folderBefore != nullptr && folder.path == folderPath) {
        current = item;
      }
    }
    if (current != nullptr) {
      m_dirs->setCurrentItem(current);
      m_dirs->verticalScrollBar()->setValue(folderScroll);
    } else {
      m_dirs->setCurrentRow(folders.current);
    }
  }

  // A save is the same entry by its name and its bytes on disk, never by
  // its row: another save coming or going moves the rows.
  const QListWidgetItem* saveBefore = keepPlace ? m_saves->currentItem() : nullptr;
  const QString saveName = saveBefore != nullptr ? saveBefore->text() : QString();
  const QByteArray saveBytes = saveBefore != nullptr ? saveBefore->data(kNameOnDiskRole).toByteArray() : QByteArray();
  const bool saveSelected = saveBefore != nullptr && saveBefore->isSelected();
  const int saveScroll = m_saves->verticalScrollBar()->value();
  // The entries change under the user, not by the user's choice: nothing
  // is described or chosen on the way.
  const QSignalBlocker quiet(m_saves);
  m_saves->clear();
  QListWidgetItem* current = nullptr;
  for (const SaveEntry& save : ListedSaves(m_directory)) {
    auto* item = new QListWidgetItem(save.shown, m_saves);
    if (!save.nameOnDisk.isEmpty()) {
      item->setData(kNameOnDiskRole, save.nameOnDisk);
    }
    if (saveBefore != nullptr && save.shown == saveName && save.nameOnDisk == saveBytes) {
      current = item;
    }
  }
  if (current != nullptr) {
    m_saves->setCurrentItem(current,
                            saveSelected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
  }
  if (keepPlace) {
    m_saves->verticalScrollBar()->setValue(saveScroll);
  }
}

void Form1::FollowChanges() {
  if (QFileInfo(m_directory).isDir()) {
    ListDirectory(true);
  } else {
    // The shown folder itself went: the nearest folder above it that can
    // still be listed is shown instead.
    QString up = m_directory;
    while (!SetDirectory(up)) {
      const QString parent = QFileInfo(up).absolutePath();
      if (parent == up) {
        break;
      }
      up = parent;
    }
  }
  ForgetChoiceIfGone();
  Watch();
}

void Form1::ForgetChoiceIfGone() {
  if (m_chosenPathForCore.empty() || SaveIsThere(m_chosenPathForCore)) {
    return;
  }
  // Nothing more is said: the list shows that the file went, and the only
  // place the window has for a remark is Label2, which is empty before any
  // click.
  m_chosenPath.clear();
  m_chosenPathForCore.clear();
  m_chosenFile.clear();
  m_shownPath = {};
  m_path->clear();
  m_path->setToolTip(QString());
  m_question->hide();
  m_open->hide();
}

void Form1::Watch() {
  QStringList wanted{m_directory};
  if (!m_chosenFile.isEmpty()) {
    // The folder catches the file going where the file's own watch cannot
    // be set (a name that is not UTF-8); the file catches it where the
    // folder cannot be watched.
    wanted << QFileInfo(m_chosenFile).absolutePath() << m_chosenFile;
  }
  const QStringList watched = m_watcher->files() + m_watcher->directories();
  QStringList stale;
  for (const QString& path : watched) {
    if (!wanted.contains(path)) {
      stale << path;
    }
  }
  if (!stale.isEmpty()) {
    m_watcher->removePaths(stale);
  }
  QStringList missing;
  for (const QString& path : wanted) {
    // A file that is replaced loses its watch; one that is gone cannot get
    // one until it comes back.
    if (!watched.contains(path) && !missing.contains(path) && QFileInfo::exists(path)) {
      missing << path;
    }
  }
  if (!missing.isEmpty()) {
    m_watcher->addPaths(missing);
  }
}

void Form1::ChooseFile(const QString& directory, const QString& fileName) {
  ChooseFile(directory, fileName, PathForCore(fileName));
}

void Form1::ChooseFile(const QString& directory, const QString& shownName, const std::string& nameForCore) {
  const QString nativeDirectory = QDir::toNativeSeparators(directory);
  m_chosenPath =
      QString::fromStdString(ChosenSavePath(nativeDirectory.toStdString(), shownName.toStdString(), NativePathStyle()));
  m_chosenPathForCore = ChosenSavePath(PathForCore(nativeDirectory), nameForCore, NativePathStyle());
  m_chosenFile = QDir::cleanPath(QDir(directory).absoluteFilePath(shownName));
  ShowChosenPath();
  m_question->show();
  m_open->show();
  Watch();
}

void Form1::ShowChosenPath() {
  m_path->setToolTip(m_chosenPath);
  m_shownPath = FitPathToLabel(*m_path, m_chosenPath);
  m_path->setText(m_shownPath.shown);
}

void Form1::OnClipboardChanged(QClipboard::Mode mode) {
  // Whatever way the label copied its selection (keys, its menu, the X11
  // selection), the clipboard gets the path itself: no break hints, and the
  // folders an ellipsis stands for.
  if (!m_path->hasSelectedText()) {
    return;
  }
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QString selected = m_path->selectedText();
  const QString copied = clipboard->text(mode);
  const qsizetype start = m_path->selectionStart();
  if (copied != selected || start < 0) {
    return;
  }
  const QString real = PathBehind(m_shownPath, start, selected.size());
  if (real != copied) {
    clipboard->setText(real, mode);
  }
}

void Form1::ShowSaveTip(const QListWidgetItem& item) {
  QWidget* viewport = m_saves->viewport();
  const QRect entry = m_saves->visualItemRect(&item);
  const QPoint entryTop = viewport->mapToGlobal(entry.topLeft());
  QToolTip::showText(entryTop, item.toolTip(), viewport, entry);
  // Qt puts a tip below the pointer, over the very entries a player moves
  // on to. Its window is found by the name Qt gives it; should that ever
  // change, the tip simply stays where Qt put it.
  QWidget* tip = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String("qtooltip_label") && window->isVisible()) {
      tip = window;
    }
  }
  const QScreen* screen = QGuiApplication::screenAt(entryTop);
  if (screen == nullptr) {
    screen = m_saves->screen();
  }
  if (tip == nullptr || screen == nullptr) {
    return;
  }
  const QRect list(m_saves->mapToGlobal(QPoint(0, 0)), m_saves->size());
  // Where the system frames the tip, the frame counts, as move() places it.
  const std::optional<QPoint> place =
      SaveTipPosition(screen->availableGeometry(), list, QRect(entryTop, entry.size()), tip->frameGeometry().size());
  if (place) {
    tip->move(*place);
  }
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (m_saves != nullptr && watched == m_saves->viewport() && event->type() == QEvent::ToolTip) {
    // Read afresh at every hover: the game may have saved meanwhile.
    const auto* help = dynamic_cast<const QHelpEvent*>(event);
    QListWidgetItem* item = help != nullptr ? m_saves->itemAt(help->pos()) : nullptr;
    if (item != nullptr) {
      DescribeSave(item);
      ShowSaveTip(*item);
      return true;
    }
  }
  if (watched == m_path && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) &&
      !m_chosenPath.isEmpty()) {
    ShowChosenPath();
  }
  return Window::eventFilter(watched, event);
}

void Form1::OnDriveChanged(int index) {
  if (index >= 0) {
    // A drive that is not ready leaves the lists as they were.
    SetDirectory(m_drives->itemText(index));
  }
}

void Form1::OnDirectoryActivated(QListWidgetItem* item) {
  if (item != nullptr) {
    SetDirectory(item->data(kPathRole).toString());
  }
}

void Form1::OnFileClicked(QListWidgetItem* item) {
  if (item == nullptr) {
    return;
  }
  const QByteArray nameOnDisk = item->data(kNameOnDiskRole).toByteArray();
  if (nameOnDisk.isEmpty()) {
    ChooseFile(m_directory, item->text());
  } else {
    ChooseFile(m_directory, item->text(), nameOnDisk.toStdString());
  }
}

std::string Form1::CorePathOf(const QListWidgetItem& item) const {
  const QByteArray nameOnDisk = item.data(kNameOnDiskRole).toByteArray();
  const std::string name = nameOnDisk.isEmpty() ? PathForCore(item.text()) : nameOnDisk.toStdString();
  return ChosenSavePath(PathForCore(QDir::toNativeSeparators(m_directory)), name, NativePathStyle());
}

void Form1::DescribeSave(QListWidgetItem* item) {
  if (item != nullptr) {
    item->setToolTip(SaveSummary(CorePathOf(*item), m_files, m_state.language));
  }
}

void Form1::OnOpen() {
  if (m_chosenPath.isEmpty()) {
    return;
  }
  m_state.savePath = m_chosenPathForCore;
  Form2 editor(this, m_state, m_files, m_host);
  const SaveResult loaded = editor.Load();
  if (!loaded.ok()) {
    // The editor is never shown with stale or empty slots.
    Form7 notice(this, LoadFailureMessage(loaded, m_state.language), FailureDetail(loaded, m_state.language));
    m_host.ShowModal(notice);
    // A file that went in the very moment it was opened is not left
    // chosen, whether or not its folder's change has been seen yet; and
    // again once the event that opened it is over, since a double click
    // activates the entry, and so chooses it, after it has opened it.
    ForgetChoiceIfGone();
    m_settle->start();
    return;
  }
  m_host.ShowModal(editor);
  // Back in the chooser, the keyboard starts on the list of saves, whatever
  // the window manager made of the closed editor's focus.
  activateWindow();
  m_saves->setFocus(Qt::OtherFocusReason);
}

void Form1::OnQuit() {
  close();
  QCoreApplication::quit();
}

QString Form1::DroppedFile(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1) {
    return {};
  }
  const QUrl url = mime->urls().constFirst();
  if (!url.isLocalFile()) {
    return {};
  }
  const QFileInfo info(url.toLocalFile());
  return info.isFile() ? info.absoluteFilePath() : QString();
}

void Form1::keyPressEvent(QKeyEvent* event) {
  // Esc would close the first window and with it the program; it ends only
  // through "終わる" or the close box.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  // Enter on a save opens it as ＯＫ！ does (the list chose it on the way
  // here). In the other lists it chooses a drive or a folder and must not
  // also press the dialog's default button.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && focusWidget() == m_saves) {
    event->accept();
    if (m_saves->currentItem() != nullptr) {
      OnFileClicked(m_saves->currentItem());
      OnOpen();
    }
    return;
  }
  if (enter && (focusWidget() == m_dirs || focusWidget() == m_drives)) {
    event->accept();
    return;
  }
  Window::keyPressEvent(event);
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFile(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
  }
}

void Form1::dropEvent(QDropEvent* event) {
  const QString file = DroppedFile(event->mimeData());
  if (file.isEmpty()) {
    return;
  }
  const QFileInfo info(file);
  ChooseFile(info.absolutePath(), info.fileName());
  event->acceptProposedAction();
}

}  // namespace varnok::ui
