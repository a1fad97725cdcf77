// SPDX-License-Identifier: GPL-3.0-or-later
// The file chooser's lists, path rule, drop target and buttons.
#include "ui/Form1.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStorageInfo>
#include <QUrl>

#include "savefile/SavePathRule.h"
#include "ui/Form2.h"
#include "ui/Messages.h"
#include "ui/Notices.h"

namespace varnok::ui {

namespace {

using enum ControlKind;

constexpr ControlRow kForm1[] = {
    {"Label1", Label, {120, 120, 4335, 255}, "バイオハザードのデータを指定してください。"},
    {"Label2", Label, {120, 3600, 4335, 855}, ""},
    {"Label3", Label, {120, 4680, 4335, 255}, "上記のファイルを読み込みます。いいですか？"},
    {"Command1", Button, {240, 5040, 1095, 615}, "ＯＫ！"},
    {"Command2", Button, {1680, 5040, 1095, 615}, "終わる"},
};
constexpr TwipRect kDrive1 = {120, 480, 4335, 300};
constexpr TwipRect kDir1 = {120, 960, 4335, 1500};
constexpr TwipRect kFile1 = {120, 2640, 4335, 960};

const QString kSaveSuffix = QStringLiteral(".BIOHAZARD2");
constexpr int kPathRole = Qt::UserRole;

bool IsPseudoFileSystem(const QStorageInfo& volume) {
  static const QStringList kPseudo = {
      QStringLiteral("proc"),        QStringLiteral("sysfs"),     QStringLiteral("devtmpfs"),
      QStringLiteral("devpts"),      QStringLiteral("cgroup"),    QStringLiteral("cgroup2"),
      QStringLiteral("securityfs"),  QStringLiteral("pstore"),    QStringLiteral("debugfs"),
      QStringLiteral("tracefs"),     QStringLiteral("configfs"),  QStringLiteral("fusectl"),
      QStringLiteral("mqueue"),      QStringLiteral("hugetlbfs"), QStringLiteral("bpf"),
      QStringLiteral("binfmt_misc"), QStringLiteral("autofs"),    QStringLiteral("rpc_pipefs"),
      QStringLiteral("nsfs"),        QStringLiteral("efivarfs"),  QStringLiteral("squashfs"),
      QStringLiteral("overlay"),     QStringLiteral("tmpfs"),     QStringLiteral("ramfs")};
  const QString type = QString::fromUtf8(volume.fileSystemType());
  const QString root = volume.rootPath();
  if (root == QStringLiteral("/")) {
    return false;  // the root is always a drive, whatever a container mounts there
  }
  for (const char* hidden : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot/efi"}) {
    const QString prefix = QString::fromLatin1(hidden);
    if ((root == prefix || root.startsWith(prefix + QLatin1Char('/'))) &&
        !root.startsWith(QStringLiteral("/run/media/"))) {
      return true;
    }
  }
  return kPseudo.contains(type);
}

}  // namespace

QStringList UserVolumes() {
  QStringList volumes;
#ifdef Q_OS_WIN
  for (const QFileInfo& drive : QDir::drives()) {
    volumes.append(QDir::toNativeSeparators(drive.absolutePath()));
  }
#else
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady() && !IsPseudoFileSystem(volume)) {
      volumes.append(volume.rootPath());
    }
  }
  if (volumes.isEmpty()) {
    volumes.append(QDir::rootPath());
  }
  volumes.sort();
  volumes.removeDuplicates();
#endif
  return volumes;
}

Form1::Form1(ProgramState& state, FileAccess& files, ModalHost& host)
    : Window(nullptr), m_state(state), m_files(files), m_host(host) {
  setObjectName(QStringLiteral("Form1"));
  SetUpWindow(*this, QStringLiteral("Varnok Ver1.00"), 4545, 5820, Border::FixedSingle);
  setAcceptDrops(true);

  // Created in tab order: lists first, then the buttons.
  m_drives = new QComboBox(this);
  m_drives->setObjectName(QStringLiteral("Drive1"));
  m_drives->setGeometry(ToPixels(kDrive1));
  m_drives->setAccessibleName(QStringLiteral("ドライブ"));
  m_dirs = new QListWidget(this);
  m_dirs->setObjectName(QStringLiteral("Dir1"));
  m_dirs->setGeometry(ToPixels(kDir1));
  m_dirs->setAccessibleName(QStringLiteral("フォルダ"));
  m_saves = new QListWidget(this);
  m_saves->setObjectName(QStringLiteral("File1"));
  m_saves->setGeometry(ToPixels(kFile1));
  m_saves->setAccessibleName(QStringLiteral("セーブデータ"));
  BuildControls(*this, kForm1);

  m_path = FindLabel(*this, "Label2");
  m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_question = FindLabel(*this, "Label3");
  m_open = FindButton(*this, "Command1");
  m_question->hide();
  m_open->hide();

  const QString start = QDir::currentPath();
  const QStringList volumes = UserVolumes();
  m_drives->addItems(volumes);
  // The current drive is the volume that holds the current directory.
  const QString startRoot = QDir::toNativeSeparators(QStorageInfo(start).rootPath());
  const auto startIndex = volumes.indexOf(startRoot);
  m_drives->setCurrentIndex(startIndex >= 0 ? static_cast<int>(startIndex) : 0);
  SetDirectory(start);

  connect(m_drives, &QComboBox::activated, this, &Form1::OnDriveChanged);
  connect(m_dirs, &QListWidget::itemActivated, this, &Form1::OnDirectoryActivated);
  connect(m_saves, &QListWidget::itemClicked, this, &Form1::OnFileClicked);
  connect(m_saves, &QListWidget::itemActivated, this, &Form1::OnFileClicked);
  connect(m_open, &QPushButton::clicked, this, &Form1::OnOpen);
  connect(FindButton(*this, "Command2"), &QPushButton::clicked, this, &Form1::OnQuit);
}

bool Form1::SetDirectory(const QString& directory) {
  const QDir dir(directory);
  const QFileInfo info(directory);
  if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
    return false;
  }
  const QString path = dir.absolutePath();
  m_directory = path;

  m_dirs->clear();
  // The chain from the root down to here, then the folders inside.
  QStringList chain;
  for (QDir up(path);;) {
    chain.prepend(up.absolutePath());
    if (up.isRoot() || !up.cdUp()) {
      break;
    }
  }
  int depth = 0;
  for (const QString& step : chain) {
    const QString name = QDir(step).isRoot() ? QDir::toNativeSeparators(step) : QFileInfo(step).fileName();
    auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, m_dirs);
    item->setData(kPathRole, step);
    ++depth;
  }
  m_dirs->setCurrentRow(static_cast<int>(chain.size()) - 1);
  for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub, m_dirs);
    item->setData(kPathRole, dir.filePath(sub));
  }

  m_saves->clear();
  for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase)) {
    if (file.fileName().endsWith(kSaveSuffix, Qt::CaseInsensitive)) {
      m_saves->addItem(file.fileName());
    }
  }
  return true;
}

void Form1::ChooseFile(const QString& directory, const QString& fileName) {
  const std::string path =
      ChosenSavePath(QDir::toNativeSeparators(directory).toStdString(), fileName.toStdString(), NativePathStyle());
  m_chosenPath = QString::fromStdString(path);
  // Paths have no spaces to wrap at: a zero-width space after each
  // separator lets a long one wrap inside the label.
  QString shown = m_chosenPath;
  shown.replace(QLatin1Char('/'), QStringLiteral("/\u200B")).replace(QLatin1Char('\\'), QStringLiteral("\\\u200B"));
  m_path->setText(shown);
  m_question->show();
  m_open->show();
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
  if (item != nullptr) {
    ChooseFile(m_directory, item->text());
  }
}

void Form1::OnOpen() {
  if (m_chosenPath.isEmpty()) {
    return;
  }
  m_state.savePath = QFile::encodeName(m_chosenPath).toStdString();
  Form2 editor(this, m_state, m_files, m_host);
  const SaveResult loaded = editor.Load();
  if (!loaded.ok()) {
    // The editor is never shown with stale or empty slots.
    Form7 notice(this, LoadFailureMessage(loaded), FailureDetail(loaded));
    m_host.ShowModal(notice);
    return;
  }
  m_host.ShowModal(editor);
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
  // Enter in a list chooses a folder or a file; it must not also press the
  // dialog's default button and open the editor before the question is seen.
  const bool inList = focusWidget() == m_dirs || focusWidget() == m_saves || focusWidget() == m_drives;
  if (inList && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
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
