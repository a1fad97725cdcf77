// SPDX-License-Identifier: GPL-3.0-or-later
// File access through POSIX calls: open, fstat, statx, pread, pwrite,
// fdatasync, posix_fadvise, and on Linux an open file description lock over
// the inventory while the file is open for writing; and the folder calls of
// backups: mkdir, open with O_EXCL, renameat2 or link, readdir, unlink.
#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "savefile/FileAccess.h"
#include "savefile/FolderAccess.h"
#include "savefile/PosixCalls.h"
#include "savefile/SaveFormat.h"

namespace varnok {

IoStatus StatusFromErrno(int error, const char* call) {
  IoErrorKind kind = IoErrorKind::Failed;
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
      kind = IoErrorKind::NotFound;
      break;
    case EACCES:
    case EPERM:
      kind = IoErrorKind::AccessDenied;
      break;
    case EROFS:
      kind = IoErrorKind::ReadOnly;
      break;
    case ENOSPC:
      kind = IoErrorKind::NoSpace;
      break;
#ifdef EDQUOT
    case EDQUOT:
      kind = IoErrorKind::QuotaFull;
      break;
#endif
    case EISDIR:
    case ENXIO:
      kind = IoErrorKind::NotRegularFile;
      break;
    case ETXTBSY:
    case EWOULDBLOCK:
      kind = IoErrorKind::Locked;
      break;
    case EEXIST:
      kind = IoErrorKind::Exists;
      break;
    default:
      break;
  }
  IoStatus status{kind, std::string(call) + ": " + ErrnoText(error)};
  status.system = CauseOfErrno(error);
  status.call = call;
  return status;
}

namespace {

IoStatus Failure(IoErrorKind kind, std::string reason) { return {kind, std::move(reason)}; }

// The time the file was born, where the kernel and the file system report
// it; 0 elsewhere, which then matches only another 0.
std::uint64_t BirthTime([[maybe_unused]] int fd) {
#if defined(__linux__) && defined(STATX_BTIME)
  struct statx stx {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &stx) == 0 && (stx.stx_mask & STATX_BTIME) != 0) {
    return static_cast<std::uint64_t>(stx.stx_btime.tv_sec) * 1'000'000'000U + stx.stx_btime.tv_nsec;
  }
#endif
  return 0;
}

// One pread or pwrite, repeated only when a signal interrupted it before
// any byte moved; a short count is the caller's to continue.
template <typename Transfer>
IoStatus OneTransfer(Transfer transfer, const char* call, std::size_t& done) {
  done = 0;
  ssize_t n = -1;
  do {
    n = transfer();
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    return StatusFromErrno(errno, call);
  }
  done = static_cast<std::size_t>(n);
  return {};
}

class PosixOpenFile final : public OpenFile {
 public:
  PosixOpenFile(int fd, std::string path, std::shared_ptr<const PosixCalls> calls)
      : m_fd(fd), m_path(std::move(path)), m_calls(std::move(calls)) {}
  PosixOpenFile(const PosixOpenFile&) = delete;
  PosixOpenFile& operator=(const PosixOpenFile&) = delete;
  PosixOpenFile(PosixOpenFile&&) = delete;
  PosixOpenFile& operator=(PosixOpenFile&&) = delete;
  ~PosixOpenFile() override { ::close(m_fd); }  // which also lets go of our lock

  // Takes a write lock over the inventory, held until the file is closed.
  // Advisory: it keeps out only programs that ask for a lock themselves.
  // Wine keeps a Windows program's LockFileEx as a POSIX record lock, so the
  // game or a tool run under Wine and we keep each other out when they lock,
  // as a careful Linux tool does. An open file description lock, not a
  // classic POSIX one: the classic lock belongs to the process, and closing
  // any other descriptor of this process on the same file would silently
  // drop it.
  IoStatus LockInventory() {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(kRegionOffset);
    lock.l_len = static_cast<off_t>(kRegionSize);
    lock.l_pid = 0;  // an open file description lock requires it
    int result = -1;
    do {
      result = m_calls->setLock(m_fd, lock);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
      return {};
    }
    const int error = errno;
    switch (error) {
      case EAGAIN:
      case EACCES: {
        // Another program's lock; EACCES is what some systems say for it.
        IoStatus status = StatusFromErrno(error, "fcntl(F_OFD_SETLK)");
        status.kind = IoErrorKind::Locked;
        status.system = SystemCause::InUse;
        return status;
      }
      case ENOLCK:
      case EINVAL:
      case EOPNOTSUPP:
        // A file system or kernel without these locks: nobody else can
        // hold one there either, so writing is safe without it.
        return {};
      default:
        return StatusFromErrno(error, "fcntl(F_OFD_SETLK)");
    }
  }

  // Device and inode settle it: while we hold the file open, its inode
  // cannot be handed to another file.
  IoStatus StillAtItsPath() override {
    struct stat named {};
    if (::stat(m_path.c_str(), &named) != 0) {
      return StatusFromErrno(errno, "stat");
    }
    struct stat opened {};
    if (::fstat(m_fd, &opened) != 0) {
      return StatusFromErrno(errno, "fstat");
    }
    if (named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
      return Failure(IoErrorKind::Replaced, {});
    }
    return {};
  }

  IoStatus Info(FileInfo& info) override {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
      return StatusFromErrno(errno, "fstat");
    }
    info.regular = S_ISREG(st.st_mode);
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), BirthTime(m_fd)};
    return {};
  }

  IoStatus ReadSome(std::uint64_t offset, std::span<std::byte> out, std::size_t& done) override {
    return OneTransfer([&] { return m_calls->pread(m_fd, out.data(), out.size(), static_cast<off_t>(offset)); },
                       "pread", done);
  }

  IoStatus WriteSome(std::uint64_t offset, std::span<const std::byte> data, std::size_t& done) override {
    return OneTransfer([&] { return m_calls->pwrite(m_fd, data.data(), data.size(), static_cast<off_t>(offset)); },
                       "pwrite", done);
  }

  IoStatus Flush() override {
    // A failed flush is reported once and never retried: after a failure the
    // kernel may already have dropped the dirty pages, so a second call
    // could succeed without the data being on the disk.
#if defined(__APPLE__)
    const char* call = "fsync";
#else
    const char* call = "fdatasync";
#endif
    if (m_calls->flush(m_fd) != 0) {
      return StatusFromErrno(errno, call);
    }
    return {};
  }

  IoStatus ReadStoredAt(std::uint64_t offset, std::span<std::byte> out) override {
#if defined(POSIX_FADV_DONTNEED)
    // After the flush the cached pages are clean and the kernel lets them
    // go, so the read below has to fetch the bytes from the device. It
    // drops whole pages only, hence the range is widened to page bounds.
    // Where the cache is the storage (tmpfs) nothing is dropped, and where
    // the call fails the read is simply served from the cache.
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const std::uint64_t page = pageSize > 0 ? static_cast<std::uint64_t>(pageSize) : 4096U;
    const std::uint64_t start = offset / page * page;
    const std::uint64_t end = (offset + out.size() + page - 1) / page * page;
    m_calls->fadvise(m_fd, static_cast<off_t>(start), static_cast<off_t>(end - start), POSIX_FADV_DONTNEED);
#endif
    return ReadAt(offset, out);
  }

 private:
  int m_fd;
  std::string m_path;
  std::shared_ptr<const PosixCalls> m_calls;
};

class PosixFileAccess final : public FileAccess {
 public:
  PosixFileAccess(std::function<void(const std::string&)> betweenCheckAndOpen, PosixCalls calls)
      : m_betweenCheckAndOpen(std::move(betweenCheckAndOpen)),
        m_calls(std::make_shared<const PosixCalls>(std::move(calls))) {}

  IoStatus Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) override {
    // Look before opening: opening a FIFO blocks and opening a device can
    // have side effects, so only regular files are opened at all.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
      return StatusFromErrno(errno, "stat");
    }
    if (!S_ISREG(before.st_mode)) {
      return Failure(IoErrorKind::NotRegularFile, {});
    }
    if (m_betweenCheckAndOpen) {
      m_betweenCheckAndOpen(path);
    }
    // O_NONBLOCK and the second check cover a swap between stat and open.
    const int flags = (mode == OpenMode::ReadWrite ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = -1;
    do {
      fd = ::open(path.c_str(), flags);  // NOLINT(cppcoreguidelines-pro-type-vararg)
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      return StatusFromErrno(errno, "open");
    }
    auto opened = std::make_unique<PosixOpenFile>(fd, path, m_calls);
    FileInfo info;
    if (IoStatus status = opened->Info(info); !status.ok()) {
      return status;
    }
    if (!info.regular) {
      return Failure(IoErrorKind::NotRegularFile, {});
    }
    // As on Windows: a file opened for writing is ours alone for the
    // inventory until it is closed, and another program's lock there
    // refuses the save before anything is checked or written.
    if (mode == OpenMode::ReadWrite) {
      if (IoStatus status = opened->LockInventory(); !status.ok()) {
        return status;
      }
      // Many programs save by writing a new file and renaming it over the
      // old one. Had one done so since our open, our bytes would go into
      // the old file, which nobody reads any more, and the save would seem
      // to have worked. The lock keeps out programs that write into the
      // file, not one that puts another in its place, so this is looked at
      // once the lock is ours, before the file is used, and again by the
      // save once its bytes are read back.
      if (IoStatus status = opened->StillAtItsPath(); !status.ok()) {
        return status;
      }
    }
    file = std::move(opened);
    return {};
  }

 private:
  std::function<void(const std::string&)> m_betweenCheckAndOpen;
  // Shared with every file opened, which may outlive this object.
  std::shared_ptr<const PosixCalls> m_calls;
};

// Pushes a folder's entries to the device, so that a file renamed into it
// is still there after a crash. Where the system cannot, nothing is lost
// that waiting would not also lose.
void FlushFolder(const std::string& folder) {
  const int fd =
      ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // NOLINT(cppcoreguidelines-pro-type-vararg)
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

class PosixFolderAccess final : public FolderAccess {
 public:
  IoStatus OpenToRead(const std::string& path, std::unique_ptr<OpenFile>& file) override {
    return m_files.Open(path, OpenMode::Read, file);
  }

  IoStatus MakeFolders(const std::string& path) override {
    if (path.empty()) {
      return Failure(IoErrorKind::NotFound, {});
    }
    // Each folder on the way, from the top: those that exist are passed by.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
      const std::string folder = path.substr(0, end);
      if (!folder.empty() && folder.back() != '/') {
        if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
          return StatusFromErrno(errno, "mkdir");
        }
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0) {
          return StatusFromErrno(errno, "stat");
        }
        if (!S_ISDIR(st.st_mode)) {
          return Failure(IoErrorKind::NotRegularFile, "mkdir: " + std::system_category().message(ENOTDIR));
        }
      }
      if (end == std::string::npos) {
        return {};
      }
    }
  }

  IoStatus CreateNew(const std::string& path, std::unique_ptr<OpenFile>& file) override {
    int fd = -1;
    do {
      // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
      fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      return StatusFromErrno(errno, "open");
    }
    file = std::make_unique<PosixOpenFile>(fd, path, std::make_shared<const PosixCalls>());
    return {};
  }

  IoStatus RenameNew(const std::string& from, const std::string& to) override {
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
      FlushFolder(FolderOf(to));
      return {};
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
      return StatusFromErrno(errno, "renameat2");
    }
#endif
    // Without a rename that refuses to replace: a second name, which fails
    // when taken, and the first one given up.
    if (::link(from.c_str(), to.c_str()) != 0) {
      return StatusFromErrno(errno, "link");
    }
    ::unlink(from.c_str());
    FlushFolder(FolderOf(to));
    return {};
  }

  IoStatus List(const std::string& folder, std::vector<std::string>& names) override {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
      return StatusFromErrno(errno, "opendir");
    }
    names.clear();
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = static_cast<const char*>(entry->d_name);
      if (name != "." && name != "..") {
        names.push_back(name);
      }
      errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0) {
      return StatusFromErrno(error, "readdir");
    }
    return {};
  }

  IoStatus Remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) {
      return StatusFromErrno(errno, "unlink");
    }
    return {};
  }

  IoStatus FullPath(const std::string& path, std::string& full) override {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
      return StatusFromErrno(errno, "realpath");
    }
    full = resolved;
    std::free(resolved);  // NOLINT(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
    return {};
  }

 private:
  PosixFileAccess m_files{nullptr, PosixCalls{}};
};

}  // namespace

std::unique_ptr<FolderAccess> MakePlatformFolderAccess() { return std::make_unique<PosixFolderAccess>(); }

std::optional<std::string> EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe)
  if (value == nullptr) {
    return std::nullopt;
  }
  return std::string(value);
}

std::unique_ptr<FileAccess> MakePlatformFileAccess() {
  return std::make_unique<PosixFileAccess>(nullptr, PosixCalls{});
}

std::unique_ptr<FileAccess> MakePosixFileAccess(std::function<void(const std::string& path)> betweenCheckAndOpen) {
  return std::make_unique<PosixFileAccess>(std::move(betweenCheckAndOpen), PosixCalls{});
}

std::unique_ptr<FileAccess> MakePosixFileAccess(PosixCalls calls) {
  return std::make_unique<PosixFileAccess>(nullptr, std::move(calls));
}

}  // namespace varnok

#endif  // !_WIN32
