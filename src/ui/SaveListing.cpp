// SPDX-License-Identifier: GPL-3.0-or-later
// Listing a folder's saves by name, and the bytes a listed path opens by.
#include "ui/SaveListing.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "savefile/SavePathRule.h"
#include "ui/ShownFileName.h"

namespace varnok::ui {

namespace {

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

}  // namespace

std::vector<SaveEntry> ListedSaves(const QString& directory) {
  std::vector<SaveEntry> saves;
  const QDir dir(directory);
  for (const QString& name : dir.entryList(QDir::Files)) {
    // A link named like a save that leads to some other file is not one.
    if (IsListedSave(name) && JudgeSaveName(PathForCore(dir.filePath(name))) == SaveNameVerdict::Save) {
      saves.push_back({name, {}});
    }
  }
#ifndef Q_OS_WIN
  AddSavesQtLeavesOut(directory, saves);
#endif
  std::stable_sort(saves.begin(), saves.end(), [](const SaveEntry& a, const SaveEntry& b) {
    return QString::compare(a.shown, b.shown, Qt::CaseInsensitive) < 0;
  });
  return saves;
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

bool SaveIsThere(const std::string& pathForCore) {
#ifdef Q_OS_WIN
  // The Win32 file layer's paths are UTF-8; a narrow path here would be
  // read in the ANSI code page.
  const std::filesystem::path file(std::u8string(pathForCore.begin(), pathForCore.end()));
#else
  // By its bytes, which a name that is not UTF-8 needs.
  const std::filesystem::path file(pathForCore);
#endif
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) && !error;
}

}  // namespace varnok::ui
