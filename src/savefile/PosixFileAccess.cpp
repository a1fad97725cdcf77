// SPDX-License-Identifier: GPL-3.0-or-later
// File access through POSIX calls: open, fstat, pread, pwrite, fdatasync.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "savefile/FileAccess.h"

namespace varnok {

namespace {

IoStatus FromErrno(int error, const char* call) {
  IoErrorKind kind = IoErrorKind::Failed;
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
      kind = IoErrorKind::NotFound;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      kind = IoErrorKind::AccessDenied;
      break;
    case EISDIR:
    case ENXIO:
      kind = IoErrorKind::NotRegularFile;
      break;
    case ETXTBSY:
    case EWOULDBLOCK:
      kind = IoErrorKind::Locked;
      break;
    default:
      break;
  }
  return {kind, std::string(call) + ": " + std::system_category().message(error)};
}

IoStatus Failure(IoErrorKind kind, std::string reason) { return {kind, std::move(reason)}; }

class PosixOpenFile final : public OpenFile {
 public:
  explicit PosixOpenFile(int fd) : m_fd(fd) {}
  PosixOpenFile(const PosixOpenFile&) = delete;
  PosixOpenFile& operator=(const PosixOpenFile&) = delete;
  PosixOpenFile(PosixOpenFile&&) = delete;
  PosixOpenFile& operator=(PosixOpenFile&&) = delete;
  ~PosixOpenFile() override { ::close(m_fd); }

  IoStatus Info(FileInfo& info) override {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
      return FromErrno(errno, "fstat");
    }
    info.regular = S_ISREG(st.st_mode);
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return {};
  }

  IoStatus ReadAt(std::uint64_t offset, std::span<std::byte> out) override {
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t n = ::pread(m_fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) {
          continue;
        }
        return FromErrno(errno, "pread");
      }
      if (n == 0) {
        return Failure(IoErrorKind::Failed, "pread: unexpected end of file");
      }
      done += static_cast<std::size_t>(n);
    }
    return {};
  }

  IoStatus WriteAt(std::uint64_t offset, std::span<const std::byte> data) override {
    std::size_t done = 0;
    while (done < data.size()) {
      const ssize_t n = ::pwrite(m_fd, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) {
          continue;
        }
        return FromErrno(errno, "pwrite");
      }
      if (n == 0) {
        return Failure(IoErrorKind::Failed, "pwrite: no progress");
      }
      done += static_cast<std::size_t>(n);
    }
    return {};
  }

  IoStatus Flush() override {
    // A failed flush is reported once and never retried: after a failure the
    // kernel may already have dropped the dirty pages, so a second call
    // could succeed without the data being on the disk.
#if defined(__APPLE__)
    if (::fsync(m_fd) != 0) {
      return FromErrno(errno, "fsync");
    }
#else
    if (::fdatasync(m_fd) != 0) {
      return FromErrno(errno, "fdatasync");
    }
#endif
    return {};
  }

 private:
  int m_fd;
};

class PosixFileAccess final : public FileAccess {
 public:
  IoStatus Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) override {
    // Look before opening: opening a FIFO blocks and opening a device can
    // have side effects, so only regular files are opened at all.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
      return FromErrno(errno, "stat");
    }
    if (!S_ISREG(before.st_mode)) {
      return Failure(IoErrorKind::NotRegularFile, "stat: not a regular file");
    }
    // O_NONBLOCK and the second check cover a swap between stat and open.
    const int flags = (mode == OpenMode::ReadWrite ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = -1;
    do {
      fd = ::open(path.c_str(), flags);  // NOLINT(cppcoreguidelines-pro-type-vararg)
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      return FromErrno(errno, "open");
    }
    auto opened = std::make_unique<PosixOpenFile>(fd);
    FileInfo info;
    if (IoStatus status = opened->Info(info); !status.ok()) {
      return status;
    }
    if (!info.regular) {
      return Failure(IoErrorKind::NotRegularFile, "open: not a regular file");
    }
    file = std::move(opened);
    return {};
  }
};

}  // namespace

std::unique_ptr<FileAccess> MakePlatformFileAccess() { return std::make_unique<PosixFileAccess>(); }

}  // namespace varnok

#endif  // !_WIN32
