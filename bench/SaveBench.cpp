// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, applying one change and saving, as one round of the editor's
// work on a file; the floor is the bare system calls for the same region:
// open, read it, write it, flush, close. The flush dominates both and its
// cost drifts with whatever else the disk is doing, hence the two are
// measured in turn.
#ifdef _WIN32
#include "Win32.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "BenchContext.h"
#include "PairedBatches.h"
#include "SyntheticSave.h"
#include "editing/EditingRules.h"
#include "savefile/FileAccess.h"
#include "savefile/SaveFile.h"
#include "ui/ProgramState.h"

namespace varnok::bench {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRoundsPerBatch = 40;
constexpr int kBatches = 9;

double LoadApplySaveRound(std::string& error) {
  static ProgramState state;
  static const auto files = MakePlatformFileAccess();
  static bool toA = false;
  state.savePath = Context().editedSave;

  const auto start = Clock::now();
  // A save refuses a file whose inventory changed since it was loaded, so
  // every round loads first, as the program does after reopening a file.
  if (const SaveResult loaded = LoadSave(state.savePath, state.inventory, state.loaded, *files); !loaded.ok()) {
    error = "load failed: " + loaded.reason;
    return 0;
  }
  // The editors show the names of the loaded codes; one of them changed.
  CarriedEdits edits;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    edits[i] = {std::string(NameOf(state.inventory.carried[i].code)), false};
  }
  edits[kEditedCarriedSlot] = {std::string(NameOf(toA ? kEditedCodeA : kEditedCodeB)), true};
  toA = !toA;
  if (ApplyCarried(state.inventory.carried, edits).refused) {
    error = "the pair rule refused the change";
    return 0;
  }
  if (const SaveResult saved = WriteSave(state.savePath, *state.loaded, state.inventory, *files); !saved.ok()) {
    error = "save failed: " + saved.reason;
    return 0;
  }
  return SecondsBetween(start, Clock::now());
}

#ifdef _WIN32
// The same on Windows: CreateFileW, positioned ReadFile and WriteFile,
// FlushFileBuffers, as the program's own file layer calls them.
double RawRegionRound(std::string& error) {
  static std::array<unsigned char, kRegionSize> region{};
  static const std::filesystem::path path = PathOf(Context().rawSave);

  const auto start = Clock::now();
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = "CreateFileW: error " + std::to_string(::GetLastError());
    return 0;
  }
  const auto at = [](OVERLAPPED& place) {
    place.Offset = static_cast<DWORD>(kRegionOffset);
    return &place;
  };
  DWORD done = 0;
  OVERLAPPED readAt{};
  bool ok = ::ReadFile(file, region.data(), static_cast<DWORD>(region.size()), &done, at(readAt)) != 0 &&
            done == region.size();
  // Write something different each time, as a real change would.
  region[kEditedCarriedSlot * kSlotSize] ^= 1U;
  OVERLAPPED writeAt{};
  ok = ok && ::WriteFile(file, region.data(), static_cast<DWORD>(region.size()), &done, at(writeAt)) != 0 &&
       done == region.size();
  ok = ok && ::FlushFileBuffers(file) != 0;
  const DWORD failure = ::GetLastError();
  ok = ::CloseHandle(file) != 0 && ok;
  const auto end = Clock::now();
  if (!ok) {
    error = "region I/O: error " + std::to_string(failure);
  }
  return SecondsBetween(start, end);
}
#else
double RawRegionRound(std::string& error) {
  static std::array<unsigned char, kRegionSize> region{};
  const std::string& path = Context().rawSave;

  const auto start = Clock::now();
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);  // NOLINT(cppcoreguidelines-pro-type-vararg)
  if (fd < 0) {
    error = std::string("open: ") + std::strerror(errno);
    return 0;
  }
  bool ok = ::pread(fd, region.data(), region.size(), kRegionOffset) == static_cast<ssize_t>(region.size());
  // Write something different each time, as a real change would.
  region[kEditedCarriedSlot * kSlotSize] ^= 1U;
  ok = ok && ::pwrite(fd, region.data(), region.size(), kRegionOffset) == static_cast<ssize_t>(region.size());
  ok = ok && ::fdatasync(fd) == 0;
  const int failure = errno;
  ok = ::close(fd) == 0 && ok;
  const auto end = Clock::now();
  if (!ok) {
    error = std::string("region I/O: ") + std::strerror(failure);
  }
  return SecondsBetween(start, end);
}
#endif

PairedBatches& SaveBatches() {
  static PairedBatches batches(LoadApplySaveRound, RawRegionRound, kRoundsPerBatch);
  return batches;
}

}  // namespace

void RegisterSaveBenchmarks() {
  RegisterPaired("BM_LoadApplySave", "BM_RawRegionIO", &SaveBatches, kBatches, benchmark::kMicrosecond);
}

}  // namespace varnok::bench
