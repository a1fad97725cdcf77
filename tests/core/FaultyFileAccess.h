// SPDX-License-Identifier: GPL-3.0-or-later
// A file access that wraps the real one and makes chosen calls fail, so the
// save code's recovery can be tested on a real file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "savefile/FileAccess.h"

namespace varnok::test {

enum class SaveStage { AfterWrites, AfterFlush, AfterReadBack };

struct Faults {
  // The save's writes put this many bytes out in all, then the write that
  // would go further fails (with `writeFailure`).
  std::optional<std::size_t> failWritesAfter;
  IoErrorKind writeFailure = IoErrorKind::Failed;
  // The failing write puts all its bytes into the file first and then
  // fails with none counted, as a device may that stores the data and then
  // reports an I/O error.
  bool failingWriteLands = false;
  // Every write after that failure fails at once (the restore fails too).
  bool failLaterWrites = false;
  // The first flush fails.
  bool failFirstFlush = false;
  // Reads after the first write return one byte flipped: the read-back of
  // the save, and reads through the cache.
  bool corruptReadBack = false;
  // Reads of what the device holds after the first one (the read-back of a
  // restore) return one byte flipped.
  bool corruptLaterReadBacks = false;
  // The read of the region on load or before the write fails.
  bool failFirstRead = false;
  // Each system read or write does at most this many bytes, as a system
  // may; the rest has to be asked for again.
  std::optional<std::size_t> shortReads;
  std::optional<std::size_t> shortWrites;
  // Opening for writing fails with this kind (a read-only mount, say).
  std::optional<IoErrorKind> refuseWriting;
  // The file reports a different creation time than it has: another file
  // that was given the number of the deleted one.
  bool otherBirthTime = false;
  // Runs just before the first write reaches the file, after every check:
  // where another program can get in between.
  std::function<void()> beforeFirstWrite;
  // Runs once at each later stage of a save, when the stage is first
  // reached: after its writes (at the first flush), after the first flush,
  // after the first read of what the device holds (its read-back).
  std::function<void(SaveStage)> atStage;
};

// Where a positioned read or write went, whether or not it succeeded.
struct Access {
  std::uint64_t offset = 0;
  std::size_t size = 0;
};

struct FaultLog {
  int writes = 0;  // system writes, failed ones too
  int flushes = 0;
  int reads = 0;        // system reads through the cache
  int storedReads = 0;  // reads of what the device holds
  std::size_t bytesWritten = 0;
  std::vector<Access> readRanges;
  std::vector<Access> writeRanges;
  // Calls in order: 'r' read, 's' stored read, 'w' write, 'f' flush.
  std::string calls;
};

class FaultyFile final : public OpenFile {
 public:
  FaultyFile(std::unique_ptr<OpenFile> real, const Faults& faults, FaultLog& log)
      : m_real(std::move(real)), m_faults(faults), m_log(log) {}

  IoStatus Info(FileInfo& info) override {
    IoStatus status = m_real->Info(info);
    if (m_faults.otherBirthTime) {
      info.identity.created += 1;
    }
    return status;
  }

  IoStatus ReadSome(std::uint64_t offset, std::span<std::byte> out, std::size_t& done) override {
    ++m_log.reads;
    m_log.calls += 'r';
    m_log.readRanges.push_back({offset, out.size()});
    if (m_faults.failFirstRead && m_log.reads == 1) {
      done = 0;
      return {IoErrorKind::Failed, "injected read failure"};
    }
    const std::span<std::byte> part = out.first(std::min(out.size(), m_faults.shortReads.value_or(out.size())));
    IoStatus status = m_real->ReadSome(offset, part, done);
    Corrupt(status, part.first(done), m_faults.corruptReadBack);
    return status;
  }

  IoStatus WriteSome(std::uint64_t offset, std::span<const std::byte> data, std::size_t& done) override {
    done = 0;
    if (m_log.writes == 0 && m_faults.beforeFirstWrite) {
      m_faults.beforeFirstWrite();
    }
    ++m_log.writes;
    m_log.calls += 'w';
    m_log.writeRanges.push_back({offset, data.size()});
    if (m_failed && m_faults.failLaterWrites) {
      return {IoErrorKind::Failed, "injected write failure"};
    }
    std::size_t allowed = data.size();
    if (m_faults.failWritesAfter && !m_failed) {
      allowed = std::min(allowed, *m_faults.failWritesAfter - std::min(*m_faults.failWritesAfter, m_bytesWritten));
      if (allowed < data.size() && m_faults.failingWriteLands) {
        m_failed = true;
        const IoStatus stored = m_real->WriteAt(offset, data);
        m_log.bytesWritten += stored.written;
        return {m_faults.writeFailure, "injected write failure after the bytes were stored"};
      }
      if (allowed == 0) {
        m_failed = true;
        return {m_faults.writeFailure, "injected write failure"};
      }
    }
    allowed = std::min(allowed, m_faults.shortWrites.value_or(allowed));
    IoStatus status = m_real->WriteSome(offset, data.first(allowed), done);
    m_bytesWritten += done;
    m_log.bytesWritten += done;
    return status;
  }

  IoStatus Flush() override {
    ++m_log.flushes;
    m_log.calls += 'f';
    if (m_log.flushes == 1) {
      Reached(SaveStage::AfterWrites);
    }
    if (m_faults.failFirstFlush && m_log.flushes == 1) {
      return {IoErrorKind::Failed, "injected flush failure"};
    }
    IoStatus status = m_real->Flush();
    if (m_log.flushes == 1) {
      Reached(SaveStage::AfterFlush);
    }
    return status;
  }

  IoStatus ReadStoredAt(std::uint64_t offset, std::span<std::byte> out) override {
    ++m_log.storedReads;
    m_log.calls += 's';
    m_log.readRanges.push_back({offset, out.size()});
    IoStatus status = m_real->ReadStoredAt(offset, out);
    Corrupt(status, out, m_log.storedReads == 1 ? m_faults.corruptReadBack : m_faults.corruptLaterReadBacks);
    if (m_log.storedReads == 1) {
      Reached(SaveStage::AfterReadBack);
    }
    return status;
  }

  IoStatus StillAtItsPath() override { return m_real->StillAtItsPath(); }

 private:
  void Reached(SaveStage stage) const {
    if (m_faults.atStage) {
      m_faults.atStage(stage);
    }
  }

  void Corrupt(const IoStatus& status, std::span<std::byte> bytes, bool corrupt) const {
    if (status.ok() && corrupt && m_log.writes > 0 && !bytes.empty()) {
      bytes[bytes.size() / 2] ^= std::byte{0x5A};
    }
  }

  std::unique_ptr<OpenFile> m_real;
  Faults m_faults;
  FaultLog& m_log;
  bool m_failed = false;
  std::size_t m_bytesWritten = 0;
};

class FaultyFileAccess final : public FileAccess {
 public:
  explicit FaultyFileAccess(Faults faults) : m_real(MakePlatformFileAccess()), m_faults(std::move(faults)) {}

  IoStatus Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) override {
    if (mode == OpenMode::ReadWrite && m_faults.refuseWriting) {
      return {*m_faults.refuseWriting, "injected open failure"};
    }
    std::unique_ptr<OpenFile> real;
    IoStatus status = m_real->Open(path, mode, real);
    if (status.ok()) {
      file = std::make_unique<FaultyFile>(std::move(real), m_faults, m_log);
    }
    return status;
  }

  // Files opened from now on meet these faults instead; the log goes on.
  void Rearm(Faults faults) { m_faults = std::move(faults); }

  [[nodiscard]] const FaultLog& log() const { return m_log; }

 private:
  std::unique_ptr<FileAccess> m_real;
  Faults m_faults;
  FaultLog m_log;
};

}  // namespace varnok::test
