// SPDX-License-Identifier: GPL-3.0-or-later
// The narrow file interface the save code works through: open an existing
// file, ask what it is, read and write at an offset, flush. The platform
// implementations use the system's own calls; tests put failing files in
// their place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace varnok {

enum class IoErrorKind {
  None,
  NotFound,        // no such path, or a link that leads nowhere
  NotRegularFile,  // a directory, FIFO, device or socket
  AccessDenied,
  Locked,     // another program holds the file in a way that forbids us
  NoSpace,    // the disk is full
  QuotaFull,  // the user's share of the disk (quota) is used up
  ReadOnly,   // the file lies on a read-only file system or medium
  Failed,     // any other error of the system, or an unexpected end of file
  Replaced,   // the path no longer names the file that was opened
  Exists,     // a new file or folder was to be made, and the name is taken
};

// The system's own cause of a failed call, where it is one of the common
// ones: those get our own words in both languages (SaveMessages), since
// the system's words follow a locale that may be unset ("No such file or
// directory" inside a Japanese message) or unable to show them ("??????").
enum class SystemCause {
  None,          // no call failed, or the system gave no cause
  NotFound,      // ENOENT, ENOTDIR; ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND
  NoRights,      // EACCES, EPERM; ERROR_ACCESS_DENIED
  InUse,         // EAGAIN, EBUSY, ETXTBSY; ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION
  NoRoom,        // ENOSPC; ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL
  QuotaFull,     // EDQUOT; ERROR_DISK_QUOTA_EXCEEDED
  ReadOnly,      // EROFS; ERROR_WRITE_PROTECT
  IoError,       // EIO; ERROR_IO_DEVICE, ERROR_CRC, ERROR_READ_FAULT, ERROR_WRITE_FAULT
  TooManyLinks,  // ELOOP; ERROR_CANT_RESOLVE_FILENAME
  Other,         // anything else: only the system's own text says what
};

struct IoStatus {
  IoErrorKind kind = IoErrorKind::None;
  // The system's words, with the call that failed; empty where the system
  // said nothing (an end of file, a write that made no progress), since
  // the kind and the stage already say all we know. On POSIX they come
  // from the C locale, in ASCII, so that no locale turns them into "?".
  std::string reason;
  // Writes: how many bytes, from the start of the data, the system said
  // reached the file, on failure too. Only what it said: a device can store
  // every byte and still fail the call with none counted, so a count of 0
  // does not show that the file is unchanged.
  std::size_t written = 0;
  // Which of the common causes the system gave, and the call that failed,
  // so that the words for it can be our own.
  SystemCause system = SystemCause::None;
  std::string call{};

  [[nodiscard]] bool ok() const { return kind == IoErrorKind::None; }
};

// What tells one file from another that later took its name. Device and
// inode on POSIX, volume serial number and file index on Windows; a file
// number can be handed on once its file is deleted, so the time the file
// was created is compared too where the file system keeps it (nanoseconds
// since 1970 on Linux, 100 ns ticks since 1601 on Windows, else 0).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  std::uint64_t created = 0;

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
  // One read or write of the system at `offset`. It may do less than asked:
  // `done` says how much. A read that returns 0 bytes met the end of file.
  virtual IoStatus ReadSome(std::uint64_t offset, std::span<std::byte> out, std::size_t& done) = 0;
  virtual IoStatus WriteSome(std::uint64_t offset, std::span<const std::byte> data, std::size_t& done) = 0;
  // Pushes written data to the storage device.
  virtual IoStatus Flush() = 0;
  // Reads exactly out.size() bytes as the storage device holds them rather
  // than as the system's cache remembers them, as far as the system lets
  // us. Only meaningful after Flush: unflushed data lives in the cache alone.
  virtual IoStatus ReadStoredAt(std::uint64_t offset, std::span<std::byte> out) = 0;
  // Whether the path this file was opened by still leads to it, following
  // links as the open did: Replaced when another file or a folder stands
  // there now, NotFound when nothing does. Many programs save by writing a
  // new file and renaming it over the old one, and neither a lock nor a
  // share mode stops that; bytes written after it go into a file nobody
  // reads any more.
  virtual IoStatus StillAtItsPath() = 0;

  // Reads exactly out.size() bytes or fails; short reads are continued.
  IoStatus ReadAt(std::uint64_t offset, std::span<std::byte> out) {
    std::size_t total = 0;
    while (total < out.size()) {
      std::size_t done = 0;
      if (IoStatus status = ReadSome(offset + total, out.subspan(total), done); !status.ok()) {
        return status;
      }
      if (done == 0) {
        return {IoErrorKind::Failed, {}};
      }
      total += done;
    }
    return {};
  }

  // Writes exactly data.size() bytes or fails; short writes are continued.
  // The status says how many bytes reached the file, also on failure.
  IoStatus WriteAt(std::uint64_t offset, std::span<const std::byte> data) {
    std::size_t total = 0;
    while (total < data.size()) {
      std::size_t done = 0;
      IoStatus status = WriteSome(offset + total, data.subspan(total), done);
      total += done;
      if (!status.ok()) {
        status.written = total;
        return status;
      }
      if (done == 0) {
        return {IoErrorKind::Failed, {}, total};
      }
    }
    return {IoErrorKind::None, {}, total};
  }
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

// The common cause an errno value stands for, Other for the rest. On
// Windows too: the C library's own calls (a stream's open) set errno there.
SystemCause CauseOfErrno(int error);

// The C library's words for an errno value as the C locale gives them, in
// ASCII: the user's locale would translate them and, where its character
// type cannot show the translation, hand back question marks.
std::string ErrnoText(int error);

#ifndef _WIN32
// The POSIX file access, with `betweenCheckAndOpen` called after the path
// was found to be a regular file and before it is opened: the moment
// another program could put something else in its place. For tests.
std::unique_ptr<FileAccess> MakePosixFileAccess(std::function<void(const std::string& path)> betweenCheckAndOpen);

// What an errno value of a file call means to the save code; the reason is
// the call's name and the system's words in the C locale.
IoStatus StatusFromErrno(int error, const char* call);
#else
// The Win32 file access, with `afterLock` called when a file opened for
// writing has been locked and before the path is checked to lead to it
// still: the moment another program could put another file there. For
// tests.
std::unique_ptr<FileAccess> MakeWin32FileAccess(std::function<void(const std::string& path)> afterLock);

// The system's own words for a Win32 error code, in UTF-8: in `language`
// (a LANGID), or with 0 in the user's language as the system picks it. The
// number when the system has no words for it.
std::string SystemWords(std::uint32_t error, std::uint16_t language);

// What a Win32 error code of a file call means to the save code; the
// reason is the call's name and the system's words.
IoStatus StatusFromLastError(std::uint32_t error, const char* call);

// The common cause a Win32 error code stands for, Other for the rest.
SystemCause CauseOfLastError(std::uint32_t error);

// What a WriteFile call asked for `requested` bytes did: `done` is the
// bytes it reports written, also when it failed part way; `error` is
// GetLastError() when it failed.
IoStatus StatusFromWriteFile(bool succeeded, std::uint32_t written, std::uint32_t requested, std::uint32_t error,
                             std::size_t& done);
#endif

}  // namespace varnok
