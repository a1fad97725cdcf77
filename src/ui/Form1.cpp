// SPDX-License-Identifier: GPL-3.0-or-later
// The file chooser's lists, path rule, drop target and buttons.
#include "ui/Form1.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "items/ItemTable.h"
#include "savefile/SavePathRule.h"
#include "ui/Form2.h"
#include "ui/Messages.h"
#include "ui/Notices.h"
#include "ui/ShownName.h"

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

constexpr int kPathRole = Qt::UserRole;
// A listed file's name as bytes on disk, kept only where the shown name
// would not encode back to them.
constexpr int kNameOnDiskRole = Qt::UserRole + 1;
constexpr QChar kBreakHint{0x200B};  // zero-width space
constexpr QChar kEllipsis{0x2026};

struct SaveEntry {
  QString shown;
  QByteArray nameOnDisk;
};

// Hidden files are left out, as file managers do; a dropped one is still
// taken.
bool IsListedSave(const QString& name) {
  return IsSaveFileName(name.toStdString()) && !name.startsWith(QLatin1Char('.'));
}

#ifndef Q_OS_WIN
// Qt's directory listing leaves out names that are not valid UTF-8, such as
// the Shift-JIS names of copies made on an old Japanese Windows. They are
// found here by their bytes, shown as ShownFileName decodes them, and opened
// by those same bytes.
void AddSavesQtLeavesOut(const QString& directory, std::vector<SaveEntry>& entries) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator entry(fs::path(QFile::encodeName(directory).toStdString()), error);
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    const std::string raw = entry->path().filename().native();
    const QByteArray name(raw.data(), static_cast<qsizetype>(raw.size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString decoded = utf8.decode(name);
    const bool isSaveName = IsSaveFileName(raw) && !name.startsWith('.');
    std::error_code typeError;
    std::error_code linkError;
    const fs::path target = fs::canonical(entry->path(), linkError);
    const bool leadsToASave = linkError || IsSaveFileName(target.filename().native());
    if (utf8.hasError() && isSaveName && leadsToASave && entry->is_regular_file(typeError)) {
      entries.push_back({ShownFileName(name), name});
    }
  }
}
#endif

bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// `path` with [hideFrom, hideTo) replaced by an ellipsis and a break hint
// after each separator: a path has no spaces for the label to wrap at.
// `standsFor`, if given, receives what each shown character stands for.
QString ShownPath(const QString& path, qsizetype hideFrom, qsizetype hideTo, std::vector<QString>* standsFor) {
  if (hideFrom < hideTo) {
    if (hideFrom > 0 && path[hideFrom - 1].isHighSurrogate()) {
      --hideFrom;
    }
    if (hideTo < path.size() && path[hideTo].isLowSurrogate()) {
      ++hideTo;
    }
  }
  QString shown;
  const auto add = [&](QChar c, const QString& real) {
    shown.append(c);
    if (standsFor != nullptr) {
      standsFor->push_back(real);
    }
  };
  for (qsizetype i = 0; i < path.size(); ++i) {
    if (i == hideFrom && hideFrom < hideTo) {
      add(kEllipsis, path.mid(hideFrom, hideTo - hideFrom));
      i = hideTo - 1;
      continue;
    }
    add(path[i], QString(path[i]));
    if (IsSeparator(path[i])) {
      add(kBreakHint, QString());
    }
  }
  return shown;
}

// Widths from the font's metrics, which catch a run with nowhere to wrap;
// the height from the label's own layout, whose lines are taller than the
// metrics say.
bool FitsLabel(QLabel& label, const QString& text) {
  label.setText(text);
  const QRect area = label.contentsRect();
  const QRect needed = label.fontMetrics().boundingRect(QRect(0, 0, area.width(), 1 << 20),
                                                        static_cast<int>(label.alignment()) | Qt::TextWordWrap, text);
  return needed.width() <= area.width() && needed.height() <= area.height() &&
         label.heightForWidth(label.width()) <= label.height();
}

#ifndef Q_OS_WIN
// Windows lists its drives instead (UserVolumes).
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
#endif

}  // namespace

QString SaveSummary(const std::string& pathForCore, FileAccess& files) {
  Inventory inventory;
  std::optional<LoadedFile> loaded;
  const SaveResult result = LoadSave(pathForCore, inventory, loaded, files);
  if (!result.ok()) {
    const QString detail = FailureDetail(result);
    return LoadFailureMessage(result) + (detail.isEmpty() ? QString() : QLatin1Char('\n') + detail);
  }
  QStringList lines;
  std::error_code error;
#ifdef Q_OS_WIN
  // The Win32 file layer's paths are UTF-8; a narrow path here would be
  // read in the ANSI code page.
  const std::filesystem::path file(std::u8string(pathForCore.begin(), pathForCore.end()));
#else
  const std::filesystem::path file(pathForCore);
#endif
  const auto written = std::filesystem::last_write_time(file, error);
  if (!error) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(written).time_since_epoch());
    lines.append(QStringLiteral("更新日時: ") +
                 QDateTime::fromSecsSinceEpoch(seconds.count()).toString(QStringLiteral("yyyy/MM/dd HH:mm")));
  }
  lines.append(QStringLiteral("所持アイテム:"));
  bool any = false;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    const ItemSlot& slot = inventory.carried.at(i);
    if (slot.code == 0) {
      continue;
    }
    any = true;
    const std::string_view name = NameOf(slot.code);
    QString shown = name.empty() ? QStringLiteral("コード %1").arg(slot.code)
                                 : QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // A name that several items share is told apart by its code, as the
    // editor's lists do.
    if (!name.empty() && std::count(ItemTable.begin(), ItemTable.end(), name) > 1) {
      shown += QStringLiteral(" %1").arg(slot.code);
    }
    lines.append(QStringLiteral("%1. %2 ×%3").arg(i + 1).arg(shown).arg(slot.count));
  }
  if (!any) {
    lines.append(QStringLiteral("（なし）"));
  }
  return lines.join(QLatin1Char('\n'));
}

std::string PathForCore(const QString& path) {
#ifdef Q_OS_WIN
  // The Win32 file layer takes UTF-8 on every system; the ANSI code page
  // would turn Japanese folder names into '?' on a Western Windows.
  return path.toStdString();
#else
  // The bytes Qt decoded the path from, so it opens the file that is listed.
  const QByteArray bytes = QFile::encodeName(path);
  return {bytes.constData(), static_cast<size_t>(bytes.size())};
#endif
}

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

DriveEntries DrivesFor(const QString& folder) {
  DriveEntries drives{UserVolumes()};
  // The current drive is the volume that holds the folder, even one of the
  // kinds the list leaves out (a tmpfs, a container's overlay).
  const QString root = QDir::toNativeSeparators(QStorageInfo(folder).rootPath());
  if (!root.isEmpty() && !drives.volumes.contains(root)) {
    drives.volumes.append(root);
    drives.volumes.sort();
  }
  const auto index = drives.volumes.indexOf(root);
  drives.current = index >= 0 ? static_cast<int>(index) : 0;
  return drives;
}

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
  m_path->installEventFilter(this);
  m_question = FindLabel(*this, "Label3");
  m_open = FindButton(*this, "Command1");
  m_question->hide();
  m_open->hide();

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
      QToolTip::showText(m_saves->viewport()->mapToGlobal(m_saves->visualItemRect(item).bottomLeft()), item->toolTip(),
                         m_saves->viewport());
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
  qsizetype depth = 0;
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

  std::vector<SaveEntry> saves;
  for (const QString& name : dir.entryList(QDir::Files)) {
    // A link named like a save that leads to some other file is not one.
    if (IsListedSave(name) && JudgeSaveName(PathForCore(dir.filePath(name))) == SaveNameVerdict::Save) {
      saves.push_back({name, {}});
    }
  }
#ifndef Q_OS_WIN
  AddSavesQtLeavesOut(path, saves);
#endif
  std::stable_sort(saves.begin(), saves.end(), [](const SaveEntry& a, const SaveEntry& b) {
    return QString::compare(a.shown, b.shown, Qt::CaseInsensitive) < 0;
  });
  m_saves->clear();
  for (const SaveEntry& save : saves) {
    auto* item = new QListWidgetItem(save.shown, m_saves);
    if (!save.nameOnDisk.isEmpty()) {
      item->setData(kNameOnDiskRole, save.nameOnDisk);
    }
  }
  return true;
}

void Form1::ChooseFile(const QString& directory, const QString& fileName) {
  ChooseFile(directory, fileName, PathForCore(fileName));
}

void Form1::ChooseFile(const QString& directory, const QString& shownName, const std::string& nameForCore) {
  const QString nativeDirectory = QDir::toNativeSeparators(directory);
  m_chosenPath =
      QString::fromStdString(ChosenSavePath(nativeDirectory.toStdString(), shownName.toStdString(), NativePathStyle()));
  m_chosenPathForCore = ChosenSavePath(PathForCore(nativeDirectory), nameForCore, NativePathStyle());
  ShowChosenPath();
  m_question->show();
  m_open->show();
}

void Form1::ShowChosenPath() {
  const QString& path = m_chosenPath;
  m_path->setToolTip(path);
  qsizetype nameStart = path.size();
  while (nameStart > 0 && !IsSeparator(path[nameStart - 1])) {
    --nameStart;
  }
  const qsizetype nameLength = path.size() - nameStart;
  // Which characters stay when only `keep` of them fit: the file name
  // first, since that is what the question asks about, then both ends of
  // the folders; the middle of the folders goes first.
  const auto hidden = [&](qsizetype keep) {
    const qsizetype tail = keep <= nameLength ? keep : nameLength + (keep - nameLength) / 2;
    return std::pair{keep - tail, path.size() - tail};
  };
  // Most paths fit whole; only a long one pays for the search.
  qsizetype low = FitsLabel(*m_path, ShownPath(path, 0, 0, nullptr)) ? path.size() : 0;
  qsizetype high = path.size();
  while (low < high) {
    const qsizetype keep = (low + high + 1) / 2;
    const auto [from, to] = hidden(keep);
    if (FitsLabel(*m_path, ShownPath(path, from, to, nullptr))) {
      low = keep;
    } else {
      high = keep - 1;
    }
  }
  const auto [from, to] = hidden(low);
  m_shownStandsFor.clear();
  m_path->setText(ShownPath(path, from, to, &m_shownStandsFor));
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
  QString real;
  const auto end = std::min(static_cast<size_t>(start + selected.size()), m_shownStandsFor.size());
  for (auto i = static_cast<size_t>(start); i < end; ++i) {
    real += m_shownStandsFor[i];
  }
  if (real != copied) {
    clipboard->setText(real, mode);
  }
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (m_saves != nullptr && watched == m_saves->viewport() && event->type() == QEvent::ToolTip) {
    // Read afresh at every hover: the game may have saved meanwhile.
    if (const auto* help = dynamic_cast<const QHelpEvent*>(event)) {
      DescribeSave(m_saves->itemAt(help->pos()));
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
    item->setToolTip(SaveSummary(CorePathOf(*item), m_files));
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
    Form7 notice(this, LoadFailureMessage(loaded), FailureDetail(loaded));
    m_host.ShowModal(notice);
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
