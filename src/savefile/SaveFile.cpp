// SPDX-License-Identifier: GPL-3.0-or-later
// LoadSave and WriteSave: every check happens before the first byte is
// written, and a write that goes wrong is undone.
#include "savefile/SaveFile.h"

#include <memory>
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
      return SaveError::AccessDenied;
    case IoErrorKind::Locked:
      return SaveError::Locked;
    case IoErrorKind::Failed:
      break;
  }
  return SaveError::ReadFailed;
}

SaveResult Fail(SaveError error, std::string reason = {}) { return {error, std::move(reason)}; }

// Opens `path` and checks that it can hold an inventory at all.
SaveResult OpenSave(const std::string& path, OpenMode mode, FileAccess& files, std::unique_ptr<OpenFile>& file,
                    FileInfo& info) {
  if (IoStatus status = files.Open(path, mode, file); !status.ok()) {
    return Fail(FromOpenError(status.kind), std::move(status.reason));
  }
  if (IoStatus status = file->Info(info); !status.ok()) {
    return Fail(SaveError::ReadFailed, std::move(status.reason));
  }
  if (!info.regular) {
    return Fail(SaveError::NotRegularFile);
  }
  if (info.size < kMinimumFileSize) {
    return Fail(SaveError::TooShort, "file size " + std::to_string(info.size));
  }
  return {};
}

// Puts the original bytes back after a failed write. Only a restore that is
// flushed too lets us tell the user the file is unchanged.
bool Restore(OpenFile& file, const RegionBytes& original) {
  return file.WriteAt(kRegionOffset, original).ok() && file.Flush().ok();
}

}  // namespace

SaveResult LoadSave(const std::string& path, ProgramState& state, FileAccess& files) {
  std::unique_ptr<OpenFile> file;
  FileInfo info;
  if (SaveResult result = OpenSave(path, OpenMode::Read, files, file, info); !result.ok()) {
    return result;
  }
  RegionBytes region{};
  if (IoStatus status = file->ReadAt(kRegionOffset, region); !status.ok()) {
    return Fail(SaveError::ReadFailed, std::move(status.reason));
  }
  const Inventory inventory = ParseRegion(region);
  state.carriedList = inventory.carried;
  state.itemBox = inventory.box;
  state.loaded = LoadedFile{info.identity, region};
  return {};
}

SaveResult WriteSave(const std::string& path, ProgramState& state, FileAccess& files) {
  if (!state.loaded) {
    return Fail(SaveError::NothingLoaded);
  }
  std::unique_ptr<OpenFile> file;
  FileInfo info;
  if (SaveResult result = OpenSave(path, OpenMode::ReadWrite, files, file, info); !result.ok()) {
    return result;
  }
  if (info.identity != state.loaded->identity) {
    return Fail(SaveError::NotSameFile);
  }
  RegionBytes original{};
  if (IoStatus status = file->ReadAt(kRegionOffset, original); !status.ok()) {
    return Fail(SaveError::ReadFailed, std::move(status.reason));
  }
  // The game or another tool saved since we loaded: writing now would throw
  // that newer inventory away.
  if (original != state.loaded->region) {
    return Fail(SaveError::ChangedOnDisk);
  }

  const RegionBytes image = ComposeRegion(original, Inventory{state.carriedList, state.itemBox});

  if (IoStatus status = file->WriteAt(kRegionOffset, image); !status.ok()) {
    return Restore(*file, original) ? Fail(SaveError::WriteFailed, std::move(status.reason))
                                    : Fail(SaveError::RestoreFailed, std::move(status.reason));
  }
  if (IoStatus status = file->Flush(); !status.ok()) {
    // Whatever we do now, we cannot know what reached the disk.
    Restore(*file, original);
    return Fail(SaveError::FlushFailed, std::move(status.reason));
  }
  RegionBytes readBack{};
  IoStatus verify = file->ReadAt(kRegionOffset, readBack);
  if (verify.ok() && readBack != image) {
    verify = {IoErrorKind::Failed, "read-back differs from what was written"};
  }
  if (!verify.ok()) {
    return Restore(*file, original) ? Fail(SaveError::VerifyFailed, std::move(verify.reason))
                                    : Fail(SaveError::RestoreFailed, std::move(verify.reason));
  }
  state.loaded->region = image;
  return {};
}

}  // namespace varnok
