// SPDX-License-Identifier: GPL-3.0-or-later
// The read-back of a save has to come from the device: the written bytes
// are flushed, their cached pages dropped, and only then read again. Seen
// through the system calls a real save makes, so that the order holds on
// any machine, also where the temporary folder is a tmpfs and no read ever
// reaches a device.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "savefile/PosixCalls.h"
#include "savefile/SaveFile.h"

namespace varnok {
namespace {

using test::Bytes;
using test::OpenedSave;

struct Call {
  enum class Kind { Read, Write, Flush, DropCache, Lock };
  Kind kind;
  std::uint64_t start = 0;
  std::uint64_t end = 0;  // one past the last byte
};

// The real calls, each written down before it is made.
struct Recorder {
  std::vector<Call> calls;

  PosixCalls Calls() {
    PosixCalls real;
    PosixCalls recording = real;
    recording.pread = [this, real](int fd, void* buffer, std::size_t size, off_t offset) {
      Note(Call::Kind::Read, offset, size);
      return real.pread(fd, buffer, size, offset);
    };
    recording.pwrite = [this, real](int fd, const void* buffer, std::size_t size, off_t offset) {
      Note(Call::Kind::Write, offset, size);
      return real.pwrite(fd, buffer, size, offset);
    };
    recording.flush = [this, real](int fd) {
      calls.push_back({Call::Kind::Flush});
      return real.flush(fd);
    };
    recording.fadvise = [this, real](int fd, off_t offset, off_t length, int advice) {
      if (advice == POSIX_FADV_DONTNEED) {
        Note(Call::Kind::DropCache, offset, static_cast<std::size_t>(length));
      }
      return real.fadvise(fd, offset, length, advice);
    };
    recording.setLock = [this, real](int fd, struct flock& lock) {
      Note(Call::Kind::Lock, lock.l_start, static_cast<std::size_t>(lock.l_len));
      return real.setLock(fd, lock);
    };
    return recording;
  }

  void Note(Call::Kind kind, off_t offset, std::size_t size) {
    const auto start = static_cast<std::uint64_t>(offset);
    calls.push_back({kind, start, start + size});
  }

  // The index of the last call of `kind` at or after `from` that satisfies
  // `fits`, or of the first one when `first` is set.
  template <typename Fits>
  [[nodiscard]] std::optional<std::size_t> Find(Call::Kind kind, std::size_t from, bool first, Fits fits) const {
    std::optional<std::size_t> found;
    for (std::size_t i = from; i < calls.size(); ++i) {
      if (calls[i].kind == kind && fits(calls[i])) {
        found = i;
        if (first) {
          break;
        }
      }
    }
    return found;
  }
};

// The one place this test saves, so that a change of WriteSave's signature
// touches one line.
SaveResult Save(const std::string& path, OpenedSave& state, FileAccess& files) {
  return WriteSave(path, *state.loaded, state.inventory, files);
}

bool CoversInventory(const Call& call) { return call.start <= kRegionOffset && call.end >= kInventoryEnd; }

TEST(ReadBackOrderTest, FlushThenDropTheCacheThenReadBack) {
  for (const std::size_t size : {kMinimumFileSize, std::size_t{2048}, std::size_t{65536}}) {
    SCOPED_TRACE(size);
    const test::TempDir dir;
    const std::string path = dir.file("SAVE00.BIOHAZARD2");
    test::WriteBytes(path, test::SampleSave(size));
    OpenedSave state;
    ASSERT_TRUE(LoadSave(path, state.inventory, state.loaded, *MakePlatformFileAccess()).ok());
    state.inventory.carried[5] = {38, 1};
    state.inventory.box[64] = {90, 1};

    Recorder recorder;
    const auto files = MakePosixFileAccess(recorder.Calls());
    const SaveResult saved = Save(path, state, *files);
    ASSERT_TRUE(saved.ok()) << saved.reason;
    const Bytes after = test::ReadBytes(path);
    EXPECT_EQ(after[test::CarriedAt(5)], std::byte{38});
    EXPECT_EQ(after[test::BoxAt(64)], std::byte{90});

    const auto any = [](const Call&) { return true; };
    const std::optional<std::size_t> lastWrite = recorder.Find(Call::Kind::Write, 0, false, any);
    ASSERT_TRUE(lastWrite.has_value()) << "the save wrote nothing";
    const std::optional<std::size_t> flush = recorder.Find(Call::Kind::Flush, *lastWrite, true, any);
    ASSERT_TRUE(flush.has_value()) << "no flush after the last write";
    // Pages that are still dirty are not dropped: the drop has to come
    // after the flush, and cover every byte that is read back.
    const std::optional<std::size_t> drop = recorder.Find(Call::Kind::DropCache, *flush, true, CoversInventory);
    ASSERT_TRUE(drop.has_value()) << "the cached inventory is not dropped after the flush";
    const std::optional<std::size_t> readBack = recorder.Find(Call::Kind::Read, *drop, true, any);
    ASSERT_TRUE(readBack.has_value()) << "nothing is read back after the cache drop";
    // The read-back may come in pieces; together they cover the inventory,
    // and nothing is written once it has begun.
    std::vector<bool> seen(kRegionSize, false);
    for (std::size_t i = *readBack; i < recorder.calls.size(); ++i) {
      const Call& call = recorder.calls[i];
      EXPECT_NE(call.kind, Call::Kind::Write) << "a write after the read-back began";
      if (call.kind != Call::Kind::Read) {
        continue;
      }
      for (std::uint64_t at = std::max<std::uint64_t>(call.start, kRegionOffset);
           at < std::min<std::uint64_t>(call.end, kInventoryEnd); ++at) {
        seen[at - kRegionOffset] = true;
      }
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool b) { return b; }))
        << "the read-back leaves part of the inventory unread";
    // The lock over the inventory comes before any write.
    const std::optional<std::size_t> lock = recorder.Find(Call::Kind::Lock, 0, true, CoversInventory);
    ASSERT_TRUE(lock.has_value()) << "the save took no lock over the inventory";
    EXPECT_LT(*lock, *recorder.Find(Call::Kind::Write, 0, true, any));
  }
}

}  // namespace
}  // namespace varnok
