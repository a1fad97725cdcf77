// SPDX-License-Identifier: GPL-3.0-or-later
// The narrow file interface the save code works through: open an existing
// file, ask what it is, read and write at an offset, flush. The platform
// implementations use the system's own calls; tests put failing files in
// their place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace varnok {

enum class IoErrorKind {
  None,
  NotFound,        // no such path, or a link that leads nowhere
  NotRegularFile,  // a directory, FIFO, device or socket
  AccessDenied,
  Locked,  // another program holds the file in a way that forbids us
  Failed,  // any other error of the system, or an unexpected end of file
};

struct IoStatus {
  IoErrorKind kind = IoErrorKind::None;
  std::string reason;  // the system's words, with the call that failed

  [[nodiscard]] bool ok() const { return kind == IoErrorKind::None; }
};

// Device and inode on POSIX, volume serial number and file index on Windows.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct FileInfo {
  bool regular = false;
  std::uint64_t size = 0;
  FileIdentity identity;
};

class OpenFile {
 public:
  OpenFile() = default;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  OpenFile(OpenFile&&) = delete;
  OpenFile& operator=(OpenFile&&) = delete;
  virtual ~OpenFile() = default;  // closes the file

  virtual IoStatus Info(FileInfo& info) = 0;
  // Reads exactly out.size() bytes or fails; short reads are continued.
  virtual IoStatus ReadAt(std::uint64_t offset, std::span<std::byte> out) = 0;
  // Writes exactly data.size() bytes or fails; short writes are continued.
  virtual IoStatus WriteAt(std::uint64_t offset, std::span<const std::byte> data) = 0;
  // Pushes written data to the storage device.
  virtual IoStatus Flush() = 0;
};

enum class OpenMode { Read, ReadWrite };

class FileAccess {
 public:
  FileAccess() = default;
  FileAccess(const FileAccess&) = delete;
  FileAccess& operator=(const FileAccess&) = delete;
  FileAccess(FileAccess&&) = delete;
  FileAccess& operator=(FileAccess&&) = delete;
  virtual ~FileAccess() = default;

  // Opens an existing regular file, following symbolic links. Never creates
  // or truncates, and never blocks on a FIFO or device: those are refused
  // before they are opened.
  virtual IoStatus Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) = 0;
};

// The file access of the platform this program was built for. `path` is
// UTF-8 on every platform.
std::unique_ptr<FileAccess> MakePlatformFileAccess();

}  // namespace varnok
