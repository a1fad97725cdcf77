// SPDX-License-Identifier: GPL-3.0-or-later
// LoadSave and WriteSave: every check happens before the first byte is
// written, and a write that goes wrong is undone.
#include "savefile/SaveFile.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <utility>
#include <vector>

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
    case IoErrorKind::Exists:
    case IoErrorKind::NoSpace:
    case IoErrorKind::QuotaFull:
    case IoErrorKind::Failed:
      break;
  }
  return SaveError::ReadFailed;
}

SaveResult Fail(SaveError error, std::string reason = {}) { return {error, std::move(reason)}; }

SaveResult Fail(SaveError error, IoStatus&& status) {
  SaveResult result{error, std::move(status.reason), status.kind};
  result.system = status.system;
  result.call = std::move(status.call);
  return result;
}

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

// Which of the written parts a write goes to.
using PartSet = std::array<bool, kWrittenParts.size()>;

constexpr PartSet kAllParts = {true, true};

// Writes the parts of `image` that `which` names, each whole and in order,
// and stops at the first that fails. `tried` counts the parts a write was
// started for, the failing one included: a part after it was not touched.
IoStatus WriteParts(OpenFile& file, const RegionBytes& image, const PartSet& which, std::size_t& tried) {
  tried = 0;
  for (std::size_t i = 0; i < kWrittenParts.size(); ++i) {
    if (!which[i]) {
      continue;
    }
    tried = i + 1;
    const RegionPart& part = kWrittenParts[i];
    IoStatus status = file.WriteAt(kRegionOffset + part.offset, std::span(image).subspan(part.offset, part.size));
    if (!status.ok()) {
      return status;
    }
  }
  return {};
}

bool PartEqual(const RegionBytes& a, const RegionBytes& b, const RegionPart& part) {
  const auto from = static_cast<std::ptrdiff_t>(part.offset);
  const auto to = static_cast<std::ptrdiff_t>(part.offset + part.size);
  return std::equal(a.begin() + from, a.begin() + to, b.begin() + from);
}

bool PartsEqual(const RegionBytes& a, const RegionBytes& b) {
  return std::all_of(kWrittenParts.begin(), kWrittenParts.end(),
                     [&](const RegionPart& part) { return PartEqual(a, b, part); });
}

// Puts the original bytes back into the first `tried` parts after a save
// went wrong, and says whether the file is then known to hold them. Only a
// flush followed by a read of what the device holds lets us tell the user
// the file is unchanged. What a failed write call reports is no help here:
// a device can store every byte and still fail the call, with none counted.
// So the parts are looked at first, through the cache, which holds what
// any write of ours left whether or not it has reached the device yet, and
// only those that differ from the original are written back. Writing back
// a part that never changed would be one more write that can fail, turning
// a file we could have shown to be unchanged into one we cannot vouch for.
// Where the look itself fails, every part tried is written back.
bool Restore(OpenFile& file, const RegionBytes& original, std::size_t tried) {
  RegionBytes seen{};
  const bool looked = file.ReadAt(kRegionOffset, seen).ok();
  PartSet differing{};
  for (std::size_t i = 0; i < tried; ++i) {
    differing[i] = !looked || !PartEqual(seen, original, kWrittenParts[i]);
  }
  std::size_t restored = 0;
  if (!WriteParts(file, original, differing, restored).ok() || !file.Flush().ok()) {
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

SaveResult WriteSaveChecked(const std::string& path, LoadedFile& loaded, const Inventory& inventory, FileAccess& files,
                            const BackupRequest* backup);

}  // namespace

SaveResult WriteSave(const std::string& path, LoadedFile& loaded, const Inventory& inventory, FileAccess& files,
                     const BackupRequest* backup) {
  // Whether a mix of an earlier attempt may be in the file before this one:
  // a failure that does not put the file right leaves that mix there.
  const bool earlierUncertain = !loaded.uncertainWrites.empty();
  SaveResult result = WriteSaveChecked(path, loaded, inventory, files, backup);
  result.earlierAttemptUncertain = !result.ok() && earlierUncertain && !result.fileStateUncertain();
  return result;
}

namespace {

// The writes, the flush and the read-back, each undone when it fails.
SaveResult WriteChecked(OpenFile& file, LoadedFile& loaded, const RegionBytes& original, const RegionBytes& image);

// Keeps the whole file, as it is on disk now, as a backup. The file is
// read through the handle the save holds, so under its lock.
SaveResult KeepBackup(const std::string& path, OpenFile& file, const FileInfo& info, const RegionBytes& original,
                      const BackupRequest& request) {
  SaveResult result;
  if (info.size > kLargestBackedUpSave) {
    result.error = SaveError::BackupFailed;
    result.backup.problem = BackupProblem::TooLarge;
    result.backup.folder = request.root;
    return result;
  }
  std::vector<std::byte> whole(static_cast<std::size_t>(info.size));
  if (IoStatus status = file.ReadAt(0, whole); !status.ok()) {
    return Fail(SaveError::ReadFailed, std::move(status));
  }
  // The inventory was compared with the load a moment ago; the backup must
  // hold that very inventory, not one written in between.
  if (!std::equal(original.begin(), original.end(), whole.begin() + static_cast<std::ptrdiff_t>(kRegionOffset))) {
    return Fail(SaveError::ChangedOnDisk);
  }
  result.backup = MakeBackup(request, path, whole);
  if (!result.backup.ok()) {
    result.error = SaveError::BackupFailed;
    result.reason = result.backup.status.reason;
    result.cause = result.backup.status.kind;
  }
  return result;
}

SaveResult WriteSaveChecked(const std::string& path, LoadedFile& loaded, const Inventory& inventory, FileAccess& files,
                            const BackupRequest* backup) {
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

  BackupOutcome kept;
  if (backup != nullptr && !loaded.backedUp) {
    SaveResult backedUp = KeepBackup(path, *file, info, original, *backup);
    if (!backedUp.ok()) {
      return backedUp;
    }
    kept = std::move(backedUp.backup);
    loaded.backedUp = true;
    // Making the backup took a while: a file put in the save's place
    // meanwhile is refused here, before it is written, rather than written
    // and put back.
    if (IoStatus named = file->StillAtItsPath(); !named.ok()) {
      SaveResult refused = Fail(FromOpenError(named.kind), std::move(named));
      refused.backup = std::move(kept);
      return refused;
    }
  }
  // Every answer from here on says where the backup is, failures too: the
  // backup stays whatever becomes of the save.
  SaveResult result = WriteChecked(*file, loaded, original, image);
  result.backup = std::move(kept);
  return result;
}

SaveResult WriteChecked(OpenFile& file, LoadedFile& loaded, const RegionBytes& original, const RegionBytes& image) {
  std::size_t tried = 0;
  if (IoStatus status = WriteParts(file, image, kAllParts, tried); !status.ok()) {
    if (Restore(file, original, tried)) {
      return Fail(SaveError::WriteFailed, std::move(status));
    }
    RememberUncertain(loaded, image);
    return Fail(SaveError::RestoreFailed, std::move(status));
  }
  if (IoStatus status = file.Flush(); !status.ok()) {
    // Whatever we do now, we cannot know what reached the disk.
    Restore(file, original, kWrittenParts.size());
    RememberUncertain(loaded, image);
    return Fail(SaveError::FlushFailed, std::move(status));
  }
  RegionBytes readBack{};
  IoStatus verify = file.ReadStoredAt(kRegionOffset, readBack);
  SaveError verifyError = SaveError::VerifyFailed;
  if (verify.ok() && !PartsEqual(readBack, image)) {
    verify = {IoErrorKind::Failed, {}};
    verifyError = SaveError::ReadBackDiffers;
  }
  if (!verify.ok()) {
    if (Restore(file, original, kWrittenParts.size())) {
      return Fail(verifyError, std::move(verify));
    }
    // Every write went through: what failed was the check after them, and
    // the user is told so rather than that writing failed.
    RememberUncertain(loaded, image);
    return Fail(SaveError::CheckRestoreFailed, std::move(verify));
  }
  // The path was checked when the lock was taken, but a program that saves
  // by renaming a new file over the old one may have done so since: our
  // bytes then sit in a file that no longer has the name the user sees, and
  // the file that has it holds none of them. So the file goes back to what
  // it held, and the save is refused as one that came too late, never
  // reported as done.
  if (IoStatus named = file.StillAtItsPath(); !named.ok()) {
    if (Restore(file, original, kWrittenParts.size())) {
      return Fail(FromOpenError(named.kind), std::move(named));
    }
    RememberUncertain(loaded, image);
    return Fail(SaveError::CheckRestoreFailed, std::move(named));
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
