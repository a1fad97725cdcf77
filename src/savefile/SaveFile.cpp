// SPDX-License-Identifier: GPL-3.0-or-later
// LoadSave and WriteSave: every check happens before the first byte is
// written, and a write that goes wrong is undone.
#include "savefile/SaveFile.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <utility>

namespace varnok {

namespace {

SaveError FromOpenError(IoErrorKind kind) {
  switch (kind) {
    case IoErrorKind::None:
      return SaveError::None;
    case IoErrorKind::NotFound:
      return SaveError::NotFound;
    case IoErrorKind::NotRegularFile:
      return SaveError::NotRegularFile;
    case IoErrorKind::AccessDenied:
    case IoErrorKind::ReadOnly:
      return SaveError::AccessDenied;
    case IoErrorKind::Locked:
      return SaveError::Locked;
    case IoErrorKind::Replaced:
      return SaveError::NotSameFile;
    case IoErrorKind::NoSpace:
    case IoErrorKind::QuotaFull:
    case IoErrorKind::Failed:
      break;
  }
  return SaveError::ReadFailed;
}

SaveResult Fail(SaveError error, std::string reason = {}) { return {error, std::move(reason)}; }

SaveResult Fail(SaveError error, IoStatus&& status) { return {error, std::move(status.reason), status.kind}; }

// Opens `path` and checks that it can hold an inventory at all.
SaveResult OpenSave(const std::string& path, OpenMode mode, FileAccess& files, std::unique_ptr<OpenFile>& file,
                    FileInfo& info) {
  if (IoStatus status = files.Open(path, mode, file); !status.ok()) {
    return Fail(FromOpenError(status.kind), std::move(status));
  }
  if (IoStatus status = file->Info(info); !status.ok()) {
    return Fail(SaveError::ReadFailed, std::move(status));
  }
  if (!info.regular) {
    return Fail(SaveError::NotRegularFile);
  }
  if (info.size < kMinimumFileSize) {
    SaveResult result = Fail(SaveError::TooShort);
    result.fileSize = info.size;
    return result;
  }
  return {};
}

// How many bytes of each written part reached the file.
using PartCounts = std::array<std::size_t, kWrittenParts.size()>;

constexpr PartCounts kWholeParts = {kWrittenParts[0].size, kWrittenParts[1].size};

// Writes the parts of `image` that `counts` says, each from its start:
// whole parts for a save, what reached the file for a restore. `written`
// records what reached the file this time.
IoStatus WriteParts(OpenFile& file, const RegionBytes& image, const PartCounts& counts, PartCounts& written) {
  written = {};
  for (std::size_t i = 0; i < kWrittenParts.size(); ++i) {
    if (counts[i] == 0) {
      continue;
    }
    const std::span<const std::byte> bytes = std::span(image).subspan(kWrittenParts[i].offset, counts[i]);
    IoStatus status = file.WriteAt(kRegionOffset + kWrittenParts[i].offset, bytes);
    written[i] = status.written;
    if (!status.ok()) {
      return status;
    }
  }
  return {};
}

bool NothingWritten(const PartCounts& written) {
  return std::all_of(written.begin(), written.end(), [](std::size_t n) { return n == 0; });
}

bool PartsEqual(const RegionBytes& a, const RegionBytes& b) {
  return std::all_of(kWrittenParts.begin(), kWrittenParts.end(), [&](const RegionPart& part) {
    const auto from = static_cast<std::ptrdiff_t>(part.offset);
    const auto to = static_cast<std::ptrdiff_t>(part.offset + part.size);
    return std::equal(a.begin() + from, a.begin() + to, b.begin() + from);
  });
}

// Puts the original bytes back where a failed save put its own. Only a
// restore that is flushed and then read back as the original lets us tell
// the user the file is unchanged; where nothing reached the file there is
// nothing to put back.
bool Restore(OpenFile& file, const RegionBytes& original, const PartCounts& written) {
  if (NothingWritten(written)) {
    return true;
  }
  PartCounts restored{};
  if (!WriteParts(file, original, written, restored).ok() || !file.Flush().ok()) {
    return false;
  }
  RegionBytes readBack{};
  return file.ReadStoredAt(kRegionOffset, readBack).ok() && PartsEqual(readBack, original);
}

// True when every byte of `current` is the loaded one or one that an
// uncertain save of ours may have left there.
bool OnlyOurOwnChanges(const RegionBytes& current, const LoadedFile& loaded) {
  for (std::size_t i = 0; i < current.size(); ++i) {
    if (current[i] == loaded.region[i]) {
      continue;
    }
    const bool ours = std::any_of(loaded.uncertainWrites.begin(), loaded.uncertainWrites.end(),
                                  [&](const RegionBytes& attempt) { return attempt[i] == current[i]; });
    if (!ours) {
      return false;
    }
  }
  return true;
}

void RememberUncertain(LoadedFile& loaded, const RegionBytes& image) {
  if (std::find(loaded.uncertainWrites.begin(), loaded.uncertainWrites.end(), image) == loaded.uncertainWrites.end()) {
    loaded.uncertainWrites.push_back(image);
  }
}

}  // namespace

SaveResult LoadSave(const std::string& path, Inventory& inventory, std::optional<LoadedFile>& loaded,
                    FileAccess& files) {
  std::unique_ptr<OpenFile> file;
  FileInfo info;
  if (SaveResult result = OpenSave(path, OpenMode::Read, files, file, info); !result.ok()) {
    return result;
  }
  RegionBytes region{};
  if (IoStatus status = file->ReadAt(kRegionOffset, region); !status.ok()) {
    return Fail(SaveError::ReadFailed, std::move(status));
  }
  inventory = ParseRegion(region);
  loaded = LoadedFile{info.identity, region, {}};
  return {};
}

namespace {

SaveResult WriteSaveChecked(const std::string& path, LoadedFile& loaded, const Inventory& inventory, FileAccess& files);

}  // namespace

SaveResult WriteSave(const std::string& path, LoadedFile& loaded, const Inventory& inventory, FileAccess& files) {
  // Whether a mix of an earlier attempt may be in the file before this one:
  // a failure that does not put the file right leaves that mix there.
  const bool earlierUncertain = !loaded.uncertainWrites.empty();
  SaveResult result = WriteSaveChecked(path, loaded, inventory, files);
  result.earlierAttemptUncertain = !result.ok() && earlierUncertain && !result.fileStateUncertain();
  return result;
}

namespace {

SaveResult WriteSaveChecked(const std::string& path, LoadedFile& loaded, const Inventory& inventory,
                            FileAccess& files) {
  std::unique_ptr<OpenFile> file;
  FileInfo info;
  if (SaveResult result = OpenSave(path, OpenMode::ReadWrite, files, file, info); !result.ok()) {
    return result;
  }
  if (info.identity != loaded.identity) {
    return Fail(SaveError::NotSameFile);
  }
  RegionBytes original{};
  if (IoStatus status = file->ReadAt(kRegionOffset, original); !status.ok()) {
    return Fail(SaveError::ReadFailed, std::move(status));
  }
  // The game or another tool saved since we loaded: writing now would throw
  // that newer inventory away. A mix of what we loaded and what an
  // uncertain save of ours tried to write is our own, and this save
  // finishes the job.
  if (original != loaded.region && !OnlyOurOwnChanges(original, loaded)) {
    return Fail(SaveError::ChangedOnDisk);
  }

  // Built on the region as loaded, not on a mix an earlier try left behind,
  // so that the file ends exactly as the first try meant it to.
  const RegionBytes image = ComposeRegion(loaded.region, inventory);

  PartCounts written{};
  if (IoStatus status = WriteParts(*file, image, kWholeParts, written); !status.ok()) {
    if (Restore(*file, original, written)) {
      return Fail(SaveError::WriteFailed, std::move(status));
    }
    RememberUncertain(loaded, image);
    return Fail(SaveError::RestoreFailed, std::move(status));
  }
  if (IoStatus status = file->Flush(); !status.ok()) {
    // Whatever we do now, we cannot know what reached the disk.
    Restore(*file, original, kWholeParts);
    RememberUncertain(loaded, image);
    return Fail(SaveError::FlushFailed, std::move(status));
  }
  RegionBytes readBack{};
  IoStatus verify = file->ReadStoredAt(kRegionOffset, readBack);
  SaveError verifyError = SaveError::VerifyFailed;
  if (verify.ok() && !PartsEqual(readBack, image)) {
    verify = {IoErrorKind::Failed, {}};
    verifyError = SaveError::ReadBackDiffers;
  }
  if (!verify.ok()) {
    if (Restore(*file, original, kWholeParts)) {
      return Fail(verifyError, std::move(verify));
    }
    RememberUncertain(loaded, image);
    return Fail(SaveError::RestoreFailed, std::move(verify));
  }
  // What the file was seen to hold, the gap included: another program may
  // have written there meanwhile, and the next save must not take that for
  // a change to refuse.
  loaded.region = readBack;
  loaded.uncertainWrites.clear();
  return {};
}

}  // namespace

}  // namespace varnok
