// SPDX-License-Identifier: GPL-3.0-or-later
// Backups: the folder, the names, the copy with its read-back, and the
// rotation that keeps the newest.
#include "savefile/Backup.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <tuple>
#include <utility>

namespace varnok {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

std::string Joined(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && !IsSeparator(path.back())) {
    path += kSeparator;
  }
  path += name;
  return path;
}

std::string_view LastName(std::string_view path) {
  while (!path.empty() && IsSeparator(path.back())) {
    path.remove_suffix(1);
  }
  std::size_t start = path.size();
  while (start > 0 && !IsSeparator(path[start - 1])) {
    --start;
  }
  return path.substr(start);
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) { return AsciiUpper(a) == AsciiUpper(b); });
}

std::string TwoDigits(int value) {
  const int clamped = std::clamp(value, 0, 99);
  return {static_cast<char>('0' + clamped / 10), static_cast<char>('0' + clamped % 10)};
}

// Reads the number of `digits` digits at the start of `text`.
std::optional<int> Digits(std::string_view text, std::size_t digits) {
  if (text.size() < digits) {
    return std::nullopt;
  }
  int value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return std::nullopt;
    }
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The time and counter of a backup's name, when it is one of `stem`'s.
std::optional<BackupEntry> ParseBackupName(std::string_view name, std::string_view stem) {
  if (!name.starts_with(stem) || !name.ends_with(kSaveExtension)) {
    return std::nullopt;
  }
  std::string_view rest = name.substr(stem.size(), name.size() - stem.size() - kSaveExtension.size());
  // " YYYY-MM-DD HH-MM-SS", then perhaps " (N)".
  constexpr std::string_view kShape = " 0000-00-00 00-00-00";
  if (rest.size() < kShape.size()) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    if ((kShape[i] == '0') != (rest[i] >= '0' && rest[i] <= '9') || (kShape[i] != '0' && kShape[i] != rest[i])) {
      return std::nullopt;
    }
  }
  BackupEntry entry;
  entry.name = std::string(name);
  entry.time = {*Digits(rest.substr(1), 4),  *Digits(rest.substr(6), 2),  *Digits(rest.substr(9), 2),
                *Digits(rest.substr(12), 2), *Digits(rest.substr(15), 2), *Digits(rest.substr(18), 2)};
  rest.remove_prefix(kShape.size());
  if (rest.empty()) {
    return entry;
  }
  if (rest.size() < 4 || !rest.starts_with(" (") || !rest.ends_with(")")) {
    return std::nullopt;
  }
  rest = rest.substr(2, rest.size() - 3);
  if (rest.empty() || rest.size() > 6 || rest.front() == '0') {
    return std::nullopt;
  }
  const std::optional<int> counter = Digits(rest, rest.size());
  if (!counter || *counter < 2) {
    return std::nullopt;
  }
  entry.counter = *counter;
  return entry;
}

BackupOutcome Failed(BackupProblem problem, std::string folder, IoStatus status = {}) {
  BackupOutcome outcome;
  outcome.problem = problem;
  outcome.status = std::move(status);
  outcome.folder = std::move(folder);
  return outcome;
}

// The whole of the file at `path`, read from the device where the system
// lets us; false when it cannot be read or is larger than any save.
bool ReadWhole(const std::string& path, FolderAccess& folders, std::vector<std::byte>& bytes, IoStatus& status) {
  std::unique_ptr<OpenFile> file;
  status = folders.OpenToRead(path, file);
  if (!status.ok()) {
    return false;
  }
  FileInfo info;
  status = file->Info(info);
  if (!status.ok()) {
    return false;
  }
  if (info.size > kLargestBackedUpSave) {
    status = {IoErrorKind::Failed, {}};
    return false;
  }
  bytes.assign(static_cast<std::size_t>(info.size), std::byte{0});
  status = file->ReadStoredAt(0, bytes);
  return status.ok();
}

bool SameBytes(std::span<const std::byte> a, std::span<const std::byte> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Writes `whole` into a new file under a name no backup has, flushed and
// read back; `temporary` is its name. The file is closed on return, since
// Windows renames no file that is open without sharing its deletion.
BackupOutcome WriteTemporary(const BackupPlace& place, FolderAccess& folders, std::span<const std::byte> whole,
                             std::string& temporary) {
  std::unique_ptr<OpenFile> file;
  IoStatus created;
  // A name that a crash may have left behind is passed by.
  for (int attempt = 1; attempt <= 100; ++attempt) {
    temporary = Joined(place.folder, "." + place.stem + ".partial-" + std::to_string(attempt));
    created = folders.CreateNew(temporary, file);
    if (created.kind != IoErrorKind::Exists) {
      break;
    }
  }
  if (!created.ok()) {
    return Failed(BackupProblem::WriteFailed, place.folder, std::move(created));
  }
  BackupOutcome outcome;
  outcome.folder = place.folder;
  IoStatus status = file->WriteAt(0, whole);
  if (status.ok()) {
    status = file->Flush();
  }
  if (!status.ok()) {
    outcome = Failed(BackupProblem::WriteFailed, place.folder, std::move(status));
  } else {
    std::vector<std::byte> readBack(whole.size());
    if (status = file->ReadStoredAt(0, readBack); !status.ok()) {
      outcome = Failed(BackupProblem::ReadBackFailed, place.folder, std::move(status));
    } else if (!SameBytes(readBack, whole)) {
      outcome = Failed(BackupProblem::ReadBackDiffers, place.folder);
    }
  }
  file.reset();
  if (!outcome.ok()) {
    folders.Remove(temporary);
  }
  return outcome;
}

// Gives the written copy its name: the time's own, or with a counter when
// another backup took that name in the same second.
BackupOutcome NameIt(const BackupRequest& request, const BackupPlace& place, const std::string& temporary) {
  IoStatus renamed;
  for (int counter = 1; counter <= 1000; ++counter) {
    const std::string path = Joined(place.folder, BackupName(place.stem, request.time, counter));
    renamed = request.folders->RenameNew(temporary, path);
    if (renamed.ok()) {
      BackupOutcome outcome;
      outcome.folder = place.folder;
      outcome.path = path;
      outcome.copied = true;
      return outcome;
    }
    if (renamed.kind != IoErrorKind::Exists) {
      break;
    }
  }
  request.folders->Remove(temporary);
  return Failed(BackupProblem::WriteFailed, place.folder, std::move(renamed));
}

}  // namespace

LocalTime LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
#ifdef _WIN32
  localtime_s(&parts, &now);
#else
  localtime_r(&now, &parts);
#endif
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::string ShownTime(const LocalTime& time) {
  return std::to_string(time.year) + "-" + TwoDigits(time.month) + "-" + TwoDigits(time.day) + " " +
         TwoDigits(time.hour) + ":" + TwoDigits(time.minute) + ":" + TwoDigits(time.second);
}

std::optional<std::string> BackupRootFrom(const std::function<std::optional<std::string>(const char*)>& lookup) {
#ifdef _WIN32
  const std::optional<std::string> local = lookup("LOCALAPPDATA");
  if (!local || local->empty()) {
    return std::nullopt;
  }
  return Joined(Joined(*local, "Varnok"), "backups");
#else
  // As the XDG rules say: a relative XDG_DATA_HOME is to be ignored.
  if (const std::optional<std::string> data = lookup("XDG_DATA_HOME"); data && data->starts_with('/')) {
    return Joined(Joined(*data, "varnok"), "backups");
  }
  const std::optional<std::string> home = lookup("HOME");
  if (!home || !home->starts_with('/')) {
    return std::nullopt;
  }
  return Joined(Joined(Joined(Joined(*home, ".local"), "share"), "varnok"), "backups");
#endif
}

std::optional<std::string> BackupRoot() { return BackupRootFrom(EnvironmentValue); }

std::string GroupFolderName(std::string_view fullFolder) {
  // FNV-1a over the path; on Windows its letters' case does not tell two
  // folders apart, so it does not change the hash either.
  std::uint32_t hash = 2166136261U;
  for (const char c : fullFolder) {
#ifdef _WIN32
    const char folded = IsSeparator(c) ? '\\' : AsciiUpper(c);
#else
    const char folded = c;
#endif
    hash ^= static_cast<std::uint8_t>(folded);
    hash *= 16777619U;
  }
  std::string hex(8, '0');
  for (std::size_t i = 0; i < hex.size(); ++i) {
    hex[hex.size() - 1 - i] = "0123456789abcdef"[(hash >> (4 * i)) & 0xFU];
  }
  // Characters that Windows allows in no file name become "_".
  std::string name(LastName(fullFolder));
  std::replace_if(
      name.begin(), name.end(),
      [](char c) { return std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos || (c >= 0 && c < 32); },
      '_');
  return name.empty() ? hex : name + " " + hex;
}

std::string SaveStem(std::string_view savePath) {
  std::string_view name = LastName(savePath);
  if (EndsWithIgnoringCase(name, kSaveExtension)) {
    name.remove_suffix(kSaveExtension.size());
  }
  return name.empty() ? std::string("save") : std::string(name);
}

std::string BackupName(std::string_view stem, const LocalTime& time, int counter) {
  std::string name = std::string(stem) + " " + std::to_string(time.year) + "-" + TwoDigits(time.month) + "-" +
                     TwoDigits(time.day) + " " + TwoDigits(time.hour) + "-" + TwoDigits(time.minute) + "-" +
                     TwoDigits(time.second);
  if (counter > 1) {
    name += " (" + std::to_string(counter) + ")";
  }
  return name + std::string(kSaveExtension);
}

IoStatus BackupPlaceFor(const std::string& root, const std::string& savePath, FolderAccess& folders,
                        BackupPlace& place) {
  std::string_view folder = savePath;
  while (!folder.empty() && !IsSeparator(folder.back())) {
    folder.remove_suffix(1);
  }
  std::string full;
  if (IoStatus status = folders.FullPath(folder.empty() ? std::string(".") : std::string(folder), full); !status.ok()) {
    return status;
  }
  place.root = root;
  place.folder = Joined(root, GroupFolderName(full));
  place.stem = SaveStem(savePath);
  return {};
}

IoStatus ListBackups(const BackupPlace& place, FolderAccess& folders, std::vector<BackupEntry>& entries) {
  entries.clear();
  std::vector<std::string> names;
  if (IoStatus status = folders.List(place.folder, names); !status.ok()) {
    // No backup has been made for this folder yet.
    return status.kind == IoErrorKind::NotFound ? IoStatus{} : status;
  }
  for (const std::string& name : names) {
    if (std::optional<BackupEntry> entry = ParseBackupName(name, place.stem)) {
      entry->path = Joined(place.folder, name);
      entries.push_back(std::move(*entry));
    }
  }
  std::sort(entries.begin(), entries.end(), [](const BackupEntry& a, const BackupEntry& b) {
    return std::tie(a.time, a.counter) > std::tie(b.time, b.counter);
  });
  return {};
}

std::vector<std::size_t> DifferingSlots(const Inventory& a, const Inventory& b) {
  std::vector<std::size_t> differing;
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    const ItemSlot& first = SlotIn(a, slot);
    const ItemSlot& second = SlotIn(b, slot);
    if (first.code != second.code || first.count != second.count) {
      differing.push_back(slot);
    }
  }
  return differing;
}

BackupRequest BackupRequestNow(FolderAccess& folders) {
  return {&folders, BackupRoot().value_or(std::string()), LocalTimeNow(), kBackupsKept};
}

BackupOutcome MakeBackup(const BackupRequest& request, const std::string& savePath, std::span<const std::byte> whole) {
  if (request.root.empty() || request.folders == nullptr) {
    return Failed(BackupProblem::NoPlace, {});
  }
  FolderAccess& folders = *request.folders;
  BackupPlace place;
  if (IoStatus status = BackupPlaceFor(request.root, savePath, folders, place); !status.ok()) {
    return Failed(BackupProblem::FolderUnusable, request.root, std::move(status));
  }
  if (whole.size() > kLargestBackedUpSave) {
    return Failed(BackupProblem::TooLarge, place.folder);
  }
  if (IoStatus status = folders.MakeFolders(place.folder); !status.ok()) {
    return Failed(BackupProblem::FolderUnusable, place.folder, std::move(status));
  }
  std::vector<BackupEntry> before;
  if (IoStatus status = ListBackups(place, folders, before); !status.ok()) {
    return Failed(BackupProblem::FolderUnusable, place.folder, std::move(status));
  }
  // Saving the same bytes again and again would push the older, different
  // backups out of the ones kept.
  if (!before.empty()) {
    std::vector<std::byte> newest;
    IoStatus read;
    if (ReadWhole(before.front().path, folders, newest, read) && SameBytes(newest, whole)) {
      BackupOutcome outcome;
      outcome.folder = place.folder;
      outcome.path = before.front().path;
      return outcome;
    }
  }

  std::string temporary;
  if (BackupOutcome written = WriteTemporary(place, folders, whole, temporary); !written.ok()) {
    return written;
  }
  BackupOutcome outcome = NameIt(request, place, temporary);
  if (!outcome.ok()) {
    return outcome;
  }
  // Read back by its name: what the next person to open the backup finds.
  std::vector<std::byte> readBack;
  IoStatus read;
  if (!ReadWhole(outcome.path, folders, readBack, read)) {
    folders.Remove(outcome.path);
    return Failed(BackupProblem::ReadBackFailed, place.folder, std::move(read));
  }
  if (!SameBytes(readBack, whole)) {
    folders.Remove(outcome.path);
    return Failed(BackupProblem::ReadBackDiffers, place.folder);
  }

  // Only now that the new one is safely there. A backup that cannot be
  // removed stays; it is one more, not one less.
  std::vector<BackupEntry> after;
  if (ListBackups(place, folders, after).ok()) {
    for (std::size_t i = request.keep; i < after.size(); ++i) {
      // A clock put back may sort the new one among the old.
      if (after[i].path != outcome.path) {
        folders.Remove(after[i].path);
      }
    }
  }
  return outcome;
}

}  // namespace varnok
