// SPDX-License-Identifier: GPL-3.0-or-later
// A file access that wraps the real one and makes chosen calls fail, so the
// save code's recovery can be tested on a real file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "savefile/FileAccess.h"

namespace varnok::test {

struct Faults {
  // The first positioned write puts this many bytes out, then fails.
  std::optional<std::size_t> failFirstWriteAfter;
  // Every write after the first fails at once (the restore fails too).
  bool failLaterWrites = false;
  // The first flush fails.
  bool failFirstFlush = false;
  // Reads after the first write return one byte flipped.
  bool corruptReadBack = false;
  // The read of the region on load or before the write fails.
  bool failFirstRead = false;
};

// Where a positioned read or write went, whether or not it succeeded.
struct Access {
  std::uint64_t offset = 0;
  std::size_t size = 0;
};

struct FaultLog {
  int writes = 0;
  int flushes = 0;
  int reads = 0;
  std::vector<Access> readRanges;
  std::vector<Access> writeRanges;
};

class FaultyFile final : public OpenFile {
 public:
  FaultyFile(std::unique_ptr<OpenFile> real, const Faults& faults, FaultLog& log)
      : m_real(std::move(real)), m_faults(faults), m_log(log) {}

  IoStatus Info(FileInfo& info) override { return m_real->Info(info); }

  IoStatus ReadAt(std::uint64_t offset, std::span<std::byte> out) override {
    ++m_log.reads;
    m_log.readRanges.push_back({offset, out.size()});
    if (m_faults.failFirstRead && m_log.reads == 1) {
      return {IoErrorKind::Failed, "injected read failure"};
    }
    IoStatus status = m_real->ReadAt(offset, out);
    if (status.ok() && m_faults.corruptReadBack && m_log.writes > 0 && !out.empty()) {
      out[out.size() / 2] ^= std::byte{0x5A};
    }
    return status;
  }

  IoStatus WriteAt(std::uint64_t offset, std::span<const std::byte> data) override {
    ++m_log.writes;
    m_log.writeRanges.push_back({offset, data.size()});
    if (m_log.writes == 1 && m_faults.failFirstWriteAfter) {
      const std::size_t part = std::min(*m_faults.failFirstWriteAfter, data.size());
      if (part > 0) {
        if (IoStatus status = m_real->WriteAt(offset, data.first(part)); !status.ok()) {
          return status;
        }
      }
      return {IoErrorKind::Failed, "injected write failure"};
    }
    if (m_log.writes > 1 && m_faults.failLaterWrites) {
      return {IoErrorKind::Failed, "injected write failure"};
    }
    return m_real->WriteAt(offset, data);
  }

  IoStatus Flush() override {
    ++m_log.flushes;
    if (m_faults.failFirstFlush && m_log.flushes == 1) {
      return {IoErrorKind::Failed, "injected flush failure"};
    }
    return m_real->Flush();
  }

 private:
  std::unique_ptr<OpenFile> m_real;
  Faults m_faults;
  FaultLog& m_log;
};

class FaultyFileAccess final : public FileAccess {
 public:
  explicit FaultyFileAccess(Faults faults) : m_real(MakePlatformFileAccess()), m_faults(faults) {}

  IoStatus Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) override {
    std::unique_ptr<OpenFile> real;
    IoStatus status = m_real->Open(path, mode, real);
    if (status.ok()) {
      file = std::make_unique<FaultyFile>(std::move(real), m_faults, m_log);
    }
    return status;
  }

  [[nodiscard]] const FaultLog& log() const { return m_log; }

 private:
  std::unique_ptr<FileAccess> m_real;
  Faults m_faults;
  FaultLog m_log;
};

}  // namespace varnok::test
