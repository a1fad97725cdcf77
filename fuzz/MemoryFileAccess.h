// SPDX-License-Identifier: GPL-3.0-or-later
// A save file held in memory behind the same interface as a file on disk, so
// that the fuzz target runs the real load and save code thousands of times a
// second, with failures injected where a disk could fail.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "savefile/FileAccess.h"

namespace varnok::fuzz {

struct MemoryFaults {
  // The writes put this many bytes out in all, then the write that would go
  // further fails.
  std::optional<std::size_t> failWritesAfter;
  // The failing write puts all its bytes into the file first and then
  // fails with none counted, as a device may that stores the data and then
  // reports an I/O error.
  bool failingWriteLands = false;
  // Every write after that failure fails at once.
  bool failLaterWrites = false;
  // The first flush fails.
  bool failFirstFlush = false;
  // The first read of what the device holds, after a write, differs.
  bool corruptReadsAfterWrite = false;
};

struct MemoryLog {
  int reads = 0;
  int writes = 0;
  int flushes = 0;
  int storedReads = 0;
  std::size_t bytesWritten = 0;
  bool writeFailed = false;
  // Writes through a file opened for reading only; a disk would refuse them.
  int writesThroughReadOnly = 0;
};

class MemoryFileAccess final : public FileAccess {
 public:
  MemoryFileAccess(std::string path, std::vector<std::byte>& image) : m_path(std::move(path)), m_image(image) {}

  IoStatus Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) override {
    if (path != m_path) {
      return {IoErrorKind::NotFound, "no such file in memory"};
    }
    file = std::make_unique<File>(*this, mode);
    return {};
  }

  // Faults for the calls from now on; the log starts again too.
  void Arm(const MemoryFaults& faults) {
    m_faults = faults;
    m_log = {};
  }

  [[nodiscard]] const MemoryLog& log() const { return m_log; }

 private:
  class File final : public OpenFile {
   public:
    File(MemoryFileAccess& access, OpenMode mode) : m_access(access), m_mode(mode) {}

    IoStatus Info(FileInfo& info) override {
      info.regular = true;
      info.size = m_access.m_image.size();
      info.identity = {1, 1};
      return {};
    }

    IoStatus ReadSome(std::uint64_t offset, std::span<std::byte> out, std::size_t& done) override {
      done = 0;
      MemoryLog& log = m_access.m_log;
      ++log.reads;
      const std::vector<std::byte>& image = m_access.m_image;
      if (offset >= image.size()) {
        return {};
      }
      done = std::min(out.size(), image.size() - static_cast<std::size_t>(offset));
      std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(offset), done, out.begin());
      return {};
    }

    IoStatus WriteSome(std::uint64_t offset, std::span<const std::byte> data, std::size_t& done) override {
      done = 0;
      MemoryLog& log = m_access.m_log;
      if (m_mode == OpenMode::Read) {
        ++log.writesThroughReadOnly;
        return {IoErrorKind::AccessDenied, "write: opened for reading"};
      }
      ++log.writes;
      if (offset > std::numeric_limits<std::size_t>::max() - data.size()) {
        return {IoErrorKind::Failed, "write: offset out of range"};
      }
      const MemoryFaults& faults = m_access.m_faults;
      if (log.writeFailed && faults.failLaterWrites) {
        return {IoErrorKind::Failed, "write: injected failure"};
      }
      std::size_t allowed = data.size();
      if (faults.failWritesAfter && !log.writeFailed) {
        allowed = std::min(allowed, *faults.failWritesAfter - std::min(*faults.failWritesAfter, log.bytesWritten));
        if (allowed < data.size() && faults.failingWriteLands) {
          log.writeFailed = true;
          Put(offset, data);
          log.bytesWritten += data.size();
          return {IoErrorKind::Failed, "write: injected failure after the bytes were stored"};
        }
        if (allowed == 0) {
          log.writeFailed = true;
          return {IoErrorKind::Failed, "write: injected failure"};
        }
      }
      Put(offset, data.first(allowed));
      done = allowed;
      log.bytesWritten += allowed;
      return {};
    }

    IoStatus Flush() override {
      MemoryLog& log = m_access.m_log;
      ++log.flushes;
      if (m_access.m_faults.failFirstFlush && log.flushes == 1) {
        return {IoErrorKind::Failed, "flush: injected failure"};
      }
      return {};
    }

    // The save's read-back may be made to differ; a restore's read-back
    // after it sees the file as it is.
    IoStatus ReadStoredAt(std::uint64_t offset, std::span<std::byte> out) override {
      MemoryLog& log = m_access.m_log;
      ++log.storedReads;
      IoStatus status = ReadAt(offset, out);
      if (status.ok() && m_access.m_faults.corruptReadsAfterWrite && log.writes > 0 && log.storedReads == 1 &&
          !out.empty()) {
        out[out.size() / 2] ^= std::byte{0x5A};
      }
      return status;
    }

    // One file at one name: nothing can take its place.
    IoStatus StillAtItsPath() override { return {}; }

   private:
    // Like a file on disk, a write past the end makes the file longer.
    void Put(std::uint64_t offset, std::span<const std::byte> data) {
      std::vector<std::byte>& image = m_access.m_image;
      const auto start = static_cast<std::size_t>(offset);
      if (start + data.size() > image.size()) {
        image.resize(start + data.size());
      }
      std::copy(data.begin(), data.end(), image.begin() + static_cast<std::ptrdiff_t>(start));
    }

    MemoryFileAccess& m_access;
    OpenMode m_mode;
  };

  std::string m_path;
  std::vector<std::byte>& m_image;
  MemoryFaults m_faults;
  MemoryLog m_log;
};

}  // namespace varnok::fuzz
