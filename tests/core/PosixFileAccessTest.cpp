// SPDX-License-Identifier: GPL-3.0-or-later
// What only the POSIX file access does: refusing a FIFO or a folder swapped
// in between the look and the open without hanging, naming full disks and
// read-only mounts, knowing a file by its birth time, reading back from the
// device rather than the cache, leaving the gap to whoever writes it, and
// the lock over the inventory that keeps other lockers out while we write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FaultyFileAccess.h"
#include "TestFiles.h"
#include "savefile/PosixCalls.h"
#include "savefile/SaveFile.h"
#include "savefile/SaveMessages.h"

#ifndef TMPFS_MAGIC
#define TMPFS_MAGIC 0x01021994
#endif

namespace varnok {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::OpenedSave;
using test::SampleSave;
using test::WriteBytes;

constexpr int kHung = 124;

// Runs `body` in a child process and gives it `seconds`: a child that is
// still running then is killed, and the answer is kHung, so that a call
// that blocks for good fails the test instead of stalling the run.
int InChildWithTimeout(const std::function<int()>& body, int seconds) {
  const pid_t pid = ::fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return -1;
  }
  if (pid == 0) {
    ::_exit(body());
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return kHung;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PosixFileAccessTest, SomethingElseSwappedInBeforeTheOpenIsRefusedWithoutWaiting) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> swap;
  };
  // Opening a FIFO for reading waits for a writer forever, unless asked
  // not to; the open then succeeds and only a second look tells.
  const Case cases[] = {
      {"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
      {"directory", [](const std::string& p) { fs::create_directory(p); }},
      {"link to a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); }},
  };
  for (const Case& c : cases) {
    for (const OpenMode mode : {OpenMode::Read, OpenMode::ReadWrite}) {
      SCOPED_TRACE(std::string(c.what) + (mode == OpenMode::Read ? " read" : " write"));
      const test::TempDir dir;
      const std::string path = dir.file("SAVE00.BIOHAZARD2");
      WriteBytes(path, SampleSave());
      const int answer = InChildWithTimeout(
          [&] {
            auto files = MakePosixFileAccess([&](const std::string& p) {
              fs::remove(p);
              c.swap(p);
            });
            std::unique_ptr<OpenFile> file;
            const IoStatus status = files->Open(path, mode, file);
            return status.kind == IoErrorKind::NotRegularFile && file == nullptr ? 0 : 1;
          },
          10);
      EXPECT_NE(answer, kHung) << "the open blocked";
      EXPECT_EQ(answer, 0) << "opened something that is not a regular file";
    }
  }
}

TEST(PosixFileAccessTest, ALoadWithAFifoSwappedInFailsPlainly) {
  const test::TempDir dir;
  const std::string path = dir.file("SAVE00.BIOHAZARD2");
  WriteBytes(path, SampleSave());
  const int answer = InChildWithTimeout(
      [&] {
        auto files = MakePosixFileAccess([](const std::string& p) {
          fs::remove(p);
          ::mkfifo(p.c_str(), 0600);
        });
        OpenedSave state;
        const SaveResult result = LoadSave(path, state.inventory, state.loaded, *files);
        return result.error == SaveError::NotRegularFile && !state.loaded ? 0 : 1;
      },
      10);
  EXPECT_NE(answer, kHung) << "the load blocked";
  EXPECT_EQ(answer, 0);
}

TEST(PosixFileAccessTest, FullDisksAndReadOnlyPlacesAreNamed) {
  struct Case {
    int error;
    IoErrorKind kind;
  };
  const Case cases[] = {
      {ENOSPC, IoErrorKind::NoSpace},        {EDQUOT, IoErrorKind::QuotaFull},   {EROFS, IoErrorKind::ReadOnly},
      {EACCES, IoErrorKind::AccessDenied},   {EPERM, IoErrorKind::AccessDenied}, {ENOENT, IoErrorKind::NotFound},
      {EISDIR, IoErrorKind::NotRegularFile}, {EIO, IoErrorKind::Failed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StatusFromErrno(c.error, "pwrite").kind, c.kind) << c.error;
  }
}

// Each common cause the system gives is said in our own words, in either
// language, after the call that failed; any other keeps the system's words,
// taken from the C locale so that no locale can turn them into "?". The
// errno comes from a real read of the POSIX file access and goes through
// LoadSave, as a player's would.
TEST(PosixFileAccessTest, TheSystemsCommonCausesAreSaidInOurOwnWords) {
  struct Case {
    int error;
    SystemCause cause;
    std::string japanese;
    std::string english;
  };
  const Case cases[] = {
      {ENOENT, SystemCause::NotFound, "pread: ファイルかフォルダが見つかりません", "pread: no such file or folder"},
      {ENOTDIR, SystemCause::NotFound, "pread: ファイルかフォルダが見つかりません", "pread: no such file or folder"},
      {EACCES, SystemCause::NoRights, "pread: 権限がありません", "pread: permission denied"},
      {EPERM, SystemCause::NoRights, "pread: 権限がありません", "pread: permission denied"},
      {EAGAIN, SystemCause::InUse, "pread: 他のプログラムが使用中です", "pread: in use by another program"},
      {EBUSY, SystemCause::InUse, "pread: 他のプログラムが使用中です", "pread: in use by another program"},
      {ETXTBSY, SystemCause::InUse, "pread: 他のプログラムが使用中です", "pread: in use by another program"},
      {ENOSPC, SystemCause::NoRoom, "pread: ディスクの空きがありません", "pread: no space left on the disk"},
      {EDQUOT, SystemCause::QuotaFull, "pread: ディスクの使用量の上限に達しています", "pread: disk quota exceeded"},
      {EROFS, SystemCause::ReadOnly, "pread: 読み取り専用です", "pread: read-only"},
      {EIO, SystemCause::IoError, "pread: 装置との読み書きでエラーが起きました",
       "pread: input/output error of the device"},
      {ELOOP, SystemCause::TooManyLinks, "pread: シンボリックリンクが多すぎるか、輪になっています",
       "pread: too many symbolic links, or a loop of them"},
      {EMFILE, SystemCause::Other, "pread: Too many open files", "pread: Too many open files"},
      {EOVERFLOW, SystemCause::Other, "pread: Value too large for defined data type",
       "pread: Value too large for defined data type"},
  };
  test::TempDir dir;
  const std::string path = dir.file("SAVE01.BIOHAZARD2");
  WriteBytes(path, SampleSave());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(CauseOfErrno(c.error), c.cause);
    PosixCalls calls;
    calls.pread = [error = c.error](int, void*, std::size_t, off_t) -> ssize_t {
      errno = error;
      return -1;
    };
    const std::unique_ptr<FileAccess> files = MakePosixFileAccess(std::move(calls));
    OpenedSave state;
    const SaveResult result = LoadSave(path, state.inventory, state.loaded, *files);
    ASSERT_EQ(result.error, SaveError::ReadFailed);
    EXPECT_EQ(result.system, c.cause);
    EXPECT_EQ(FailureDetail(Text(Language::Japanese), result), c.japanese);
    EXPECT_EQ(FailureDetail(Text(Language::English), result), c.english);
  }
}

// The same words for what a player meets most: a save that is not there, a
// path through a file, a loop of links.
TEST(PosixFileAccessTest, AMissingSaveIsSaidInOurOwnWords) {
  test::TempDir dir;
  const std::string file = dir.file("SAVE01.BIOHAZARD2");
  WriteBytes(file, SampleSave());
  const std::string loop = dir.file("LOOP.BIOHAZARD2");
  fs::create_symlink(loop, loop);
  struct Case {
    std::string path;
    std::string japanese;
    std::string english;
  };
  const Case cases[] = {
      {dir.file("missing.BIOHAZARD2"), "stat: ファイルかフォルダが見つかりません", "stat: no such file or folder"},
      {file + "/SAVE02.BIOHAZARD2", "stat: ファイルかフォルダが見つかりません", "stat: no such file or folder"},
      {loop, "stat: シンボリックリンクが多すぎるか、輪になっています",
       "stat: too many symbolic links, or a loop of them"},
  };
  const std::unique_ptr<FileAccess> files = MakePlatformFileAccess();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    OpenedSave state;
    const SaveResult result = LoadSave(c.path, state.inventory, state.loaded, *files);
    EXPECT_EQ(result.error, SaveError::NotFound);
    EXPECT_EQ(FailureDetail(Text(Language::Japanese), result), c.japanese);
    EXPECT_EQ(FailureDetail(Text(Language::English), result), c.english);
  }
}

TEST(PosixFileAccessTest, TheIdentityHoldsTheBirthTimeWhereTheFileSystemKeepsIt) {
  const test::TempDir dir;
  const std::string path = dir.file("SAVE00.BIOHAZARD2");
  WriteBytes(path, SampleSave());
  struct statx stx {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &stx) != 0 || (stx.stx_mask & STATX_BTIME) == 0) {
    GTEST_SKIP() << "this file system does not report when a file was born";
  }
  auto files = MakePlatformFileAccess();
  std::unique_ptr<OpenFile> file;
  ASSERT_TRUE(files->Open(path, OpenMode::Read, file).ok());
  FileInfo info;
  ASSERT_TRUE(file->Info(info).ok());
  EXPECT_EQ(info.identity.created,
            static_cast<std::uint64_t>(stx.stx_btime.tv_sec) * 1'000'000'000U + stx.stx_btime.tv_nsec);
}

// Bytes this process has had fetched from a storage device.
std::optional<std::uint64_t> BytesReadFromDevice() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "read_bytes:") {
      return value;
    }
  }
  return std::nullopt;
}

TEST(PosixFileAccessTest, TheReadBackComesFromTheDeviceNotTheCache) {
  const test::TempDir dir;
  struct statfs where {};
  ASSERT_EQ(::statfs(dir.path().c_str(), &where), 0);
  if (where.f_type == TMPFS_MAGIC) {
    GTEST_SKIP() << "the temporary folder is on tmpfs, where the cache is the storage";
  }
  if (!BytesReadFromDevice()) {
    GTEST_SKIP() << "this kernel does not count the bytes a process reads from devices";
  }
  const std::string path = dir.file("SAVE00.BIOHAZARD2");
  WriteBytes(path, SampleSave());
  auto files = MakePlatformFileAccess();
  std::unique_ptr<OpenFile> file;
  ASSERT_TRUE(files->Open(path, OpenMode::ReadWrite, file).ok());
  RegionBytes region{};
  ASSERT_TRUE(file->ReadAt(kRegionOffset, region).ok());
  region[5] ^= std::byte{1};
  ASSERT_TRUE(file->WriteAt(kRegionOffset, region).ok());
  // The flush leaves the pages clean, which is what lets them be dropped;
  // without it they stay in the cache and the read below never reaches
  // the device.
  ASSERT_TRUE(file->Flush().ok());

  const std::uint64_t before = *BytesReadFromDevice();
  RegionBytes stored{};
  ASSERT_TRUE(file->ReadStoredAt(kRegionOffset, stored).ok());
  const std::uint64_t after = *BytesReadFromDevice();
  EXPECT_EQ(stored, region);
  EXPECT_GE(after - before, kRegionSize) << "the read was served from the cache";
}

TEST(PosixFileAccessTest, AWriteIntoTheGapWhileWeSaveSurvives) {
  const test::TempDir dir;
  const std::string path = dir.file("SAVE00.BIOHAZARD2");
  const Bytes before = SampleSave();
  WriteBytes(path, before);
  auto plain = MakePlatformFileAccess();
  OpenedSave state;
  ASSERT_TRUE(LoadSave(path, state.inventory, state.loaded, *plain).ok());
  state.inventory.carried[6] = {21, 100};
  state.inventory.box[50] = {16, 100};
  const RegionBytes intended =
      ComposeRegion(state.loaded->region, Inventory{state.inventory.carried, state.inventory.box});

  // Another program writes one byte of the gap after our checks, just
  // before our first write.
  constexpr std::size_t kForeign = kGapOffset + 5;
  test::Faults faults;
  faults.beforeFirstWrite = [&] {
    std::fstream other(path, std::ios::binary | std::ios::in | std::ios::out);
    other.seekp(static_cast<std::streamoff>(kForeign));
    other.put(static_cast<char>(~std::to_integer<unsigned char>(before[kForeign])));
  };
  test::FaultyFileAccess files(faults);
  const SaveResult result = WriteSave(path, *state.loaded, state.inventory, files);
  ASSERT_TRUE(result.ok()) << result.reason;

  Bytes expected = before;
  std::copy(intended.begin(), intended.end(), expected.begin() + static_cast<std::ptrdiff_t>(kRegionOffset));
  expected[kForeign] = ~before[kForeign];
  EXPECT_EQ(test::ReadBytes(path), expected);
}

TEST(PosixFileAccessTest, AFilePutInThePathsPlaceAtTheLockIsNotWrittenInto) {
  struct Case {
    const char* what;
    // Runs just before the lock is taken, when the save has opened the
    // file it loaded; `theirs` is another save, ready to be put there.
    std::function<void(const std::string& path, const Bytes& theirs)> swap;
    SaveError save;
  };
  const Case cases[] = {
      {"another file renamed over it",
       [](const std::string& p, const Bytes& theirs) {
         WriteBytes(p + ".new", theirs);
         fs::rename(p + ".new", p);
       },
       SaveError::NotSameFile},
      {"removed", [](const std::string& p, const Bytes&) { fs::remove(p); }, SaveError::NotFound},
      {"a folder in its place",
       [](const std::string& p, const Bytes&) {
         fs::remove(p);
         fs::create_directory(p);
       },
       SaveError::NotSameFile},
      // Another way to the same file is still the same file.
      {"a link to the same file renamed over it",
       [](const std::string& p, const Bytes&) {
         fs::create_symlink(fs::path(p).parent_path() / "loaded", p + ".link");
         fs::rename(p + ".link", p);
       },
       SaveError::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempDir dir;
    const std::string path = dir.file("SAVE00.BIOHAZARD2");
    const std::string loadedFile = dir.file("loaded");
    const Bytes before = SampleSave();
    Bytes theirs = SampleSave();
    theirs[test::BoxAt(40)] = std::byte{63};
    WriteBytes(path, before);
    // A second name for the file we load, so that its bytes can still be
    // read once the path has lost it.
    fs::create_hard_link(path, loadedFile);
    OpenedSave state;
    ASSERT_TRUE(LoadSave(path, state.inventory, state.loaded, *MakePlatformFileAccess()).ok());
    state.inventory.box[10] = {23, 100};

    const PosixCalls real;
    PosixCalls calls;
    int locks = 0;
    calls.setLock = [&](int fd, struct flock& lock) {
      if (++locks == 1) {
        c.swap(path, theirs);
      }
      return real.setLock(fd, lock);
    };
    const SaveResult saved = WriteSave(path, *state.loaded, state.inventory, *MakePosixFileAccess(calls));
    EXPECT_EQ(saved.error, c.save) << saved.reason;
    EXPECT_EQ(locks, 1);
    EXPECT_FALSE(saved.fileStateUncertain());
    if (c.save == SaveError::None) {
      EXPECT_EQ(test::ReadBytes(loadedFile)[test::BoxAt(10)], std::byte{23});
      continue;
    }
    EXPECT_EQ(test::ReadBytes(loadedFile), before);
    if (fs::is_regular_file(path)) {
      EXPECT_EQ(test::ReadBytes(path), theirs);
    }
  }
}

// Another program holding a byte-range lock on the save: a child process
// that takes the lock, says so, and keeps it until the test lets it go.
class LockHolder {
 public:
  enum class Kind { Classic, OpenFileDescription };

  LockHolder(const std::string& path, Kind kind, short type, off_t start, off_t length) {
    int ready[2] = {-1, -1};
    if (::pipe(ready) != 0 || ::pipe(m_release) != 0) {
      ADD_FAILURE() << "pipe failed";
      return;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(ready[0]);
      ::close(m_release[1]);
      const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);  // NOLINT(cppcoreguidelines-pro-type-vararg)
      struct flock lock {};
      lock.l_type = type;
      lock.l_whence = SEEK_SET;
      lock.l_start = start;
      lock.l_len = length;
      const int command = kind == Kind::Classic ? F_SETLK : F_OFD_SETLK;
      const char answer = fd >= 0 && ::fcntl(fd, command, &lock) == 0 ? 'y' : 'n';
      static_cast<void>(::write(ready[1], &answer, 1));
      char ignored = 0;
      static_cast<void>(::read(m_release[0], &ignored, 1));  // until the test closes its end
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(m_release[0]);
    char answer = 'n';
    m_locked = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  LockHolder(LockHolder&&) = delete;
  LockHolder& operator=(LockHolder&&) = delete;
  ~LockHolder() { Release(); }

  [[nodiscard]] bool locked() const { return m_locked; }

  void Release() {
    if (m_pid > 0) {
      ::close(m_release[1]);
      ::waitpid(m_pid, nullptr, 0);
      m_pid = -1;
    }
  }

 private:
  pid_t m_pid = -1;
  int m_release[2] = {-1, -1};
  bool m_locked = false;
};

// Whether a child process gets a classic write lock on the whole inventory
// right now: what the game under Wine, or another tool, would find.
bool AnotherProgramCanLockTheInventory(const std::string& path) {
  const LockHolder other(path, LockHolder::Kind::Classic, F_WRLCK, static_cast<off_t>(kRegionOffset),
                         static_cast<off_t>(kRegionSize));
  return other.locked();
}

TEST(PosixFileAccessTest, AnotherProgramsLockOnTheInventoryRefusesTheSave) {
  using Kind = LockHolder::Kind;
  struct Case {
    const char* what;
    Kind kind;
    short type;
    off_t start;
    off_t length;  // 0: to the end of the file
    bool refused;
  };
  const auto region = static_cast<off_t>(kRegionOffset);
  const auto end = static_cast<off_t>(kInventoryEnd);
  const Case cases[] = {
      {"classic write lock on one box slot", Kind::Classic, F_WRLCK, static_cast<off_t>(test::BoxAt(10)), 4, true},
      {"classic read lock on the whole inventory", Kind::Classic, F_RDLCK, region, end - region, true},
      {"classic write lock on the gap", Kind::Classic, F_WRLCK, static_cast<off_t>(kGapOffset), 1, true},
      {"open file description write lock on the whole file", Kind::OpenFileDescription, F_WRLCK, 0, 0, true},
      {"open file description read lock on the last byte", Kind::OpenFileDescription, F_RDLCK, end - 1, 1, true},
      {"classic write lock on the first carried byte", Kind::Classic, F_WRLCK, region, 1, true},
      // Locks elsewhere in the file are the game's business, not ours.
      {"classic write lock on all before the inventory", Kind::Classic, F_WRLCK, 0, region, false},
      {"open file description write lock on all after it", Kind::OpenFileDescription, F_WRLCK, end, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempDir dir;
    const std::string path = dir.file("SAVE00.BIOHAZARD2");
    const Bytes before = SampleSave();
    WriteBytes(path, before);
    auto files = MakePlatformFileAccess();
    OpenedSave state;
    ASSERT_TRUE(LoadSave(path, state.inventory, state.loaded, *files).ok());
    state.inventory.box[10] = {23, 100};

    LockHolder other(path, c.kind, c.type, c.start, c.length);
    ASSERT_TRUE(other.locked());
    std::unique_ptr<OpenFile> file;
    const IoStatus opened = files->Open(path, OpenMode::ReadWrite, file);
    EXPECT_EQ(opened.kind, c.refused ? IoErrorKind::Locked : IoErrorKind::None) << opened.reason;
    file.reset();
    const SaveResult saved = WriteSave(path, *state.loaded, state.inventory, *files);
    EXPECT_EQ(saved.error, c.refused ? SaveError::Locked : SaveError::None) << saved.reason;
    EXPECT_FALSE(saved.fileStateUncertain());
    // Reading takes no lock: the save can still be loaded.
    OpenedSave reader;
    EXPECT_TRUE(LoadSave(path, reader.inventory, reader.loaded, *files).ok());
    if (!c.refused) {
      continue;
    }
    EXPECT_EQ(test::ReadBytes(path), before);
    // Once the other program lets go, the same edit saves.
    other.Release();
    const SaveResult retried = WriteSave(path, *state.loaded, state.inventory, *files);
    EXPECT_TRUE(retried.ok()) << retried.reason;
    EXPECT_EQ(test::ReadBytes(path)[test::BoxAt(10)], std::byte{23});
  }
}

TEST(PosixFileAccessTest, TheLockIsHeldFromOpeningForWritingUntilClosing) {
  const test::TempDir dir;
  const std::string path = dir.file("SAVE00.BIOHAZARD2");
  WriteBytes(path, SampleSave());
  auto files = MakePlatformFileAccess();
  std::unique_ptr<OpenFile> file;
  ASSERT_TRUE(files->Open(path, OpenMode::Read, file).ok());
  EXPECT_TRUE(AnotherProgramCanLockTheInventory(path)) << "opening for reading locked the file";
  ASSERT_TRUE(files->Open(path, OpenMode::ReadWrite, file).ok());
  EXPECT_FALSE(AnotherProgramCanLockTheInventory(path)) << "opening for writing took no lock";
  // Another descriptor of ours on the file, closed, does not take the lock
  // with it, as it would take a classic POSIX lock.
  std::unique_ptr<OpenFile> reader;
  ASSERT_TRUE(files->Open(path, OpenMode::Read, reader).ok());
  reader.reset();
  EXPECT_FALSE(AnotherProgramCanLockTheInventory(path)) << "closing another descriptor dropped the lock";
  file.reset();
  EXPECT_TRUE(AnotherProgramCanLockTheInventory(path)) << "closing the file kept the lock";
}

TEST(PosixFileAccessTest, WhatTheSystemSaysToTheLockDecidesTheSave) {
  struct Case {
    int error;  // 0: the lock is granted
    SaveError save;
  };
  const Case cases[] = {
      {0, SaveError::None},
      // Another program's lock, in the words of different systems.
      {EAGAIN, SaveError::Locked},
      {EACCES, SaveError::Locked},
      // No lock support on this file system (some network mounts) or in
      // this kernel: nobody can hold a lock there, so the save goes on.
      {ENOLCK, SaveError::None},
      {EINVAL, SaveError::None},
      {EOPNOTSUPP, SaveError::None},
      // Anything else is not understood, and nothing is written.
      {EIO, SaveError::ReadFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const test::TempDir dir;
    const std::string path = dir.file("SAVE00.BIOHAZARD2");
    const Bytes before = SampleSave();
    WriteBytes(path, before);
    OpenedSave state;
    ASSERT_TRUE(LoadSave(path, state.inventory, state.loaded, *MakePlatformFileAccess()).ok());
    state.inventory.box[10] = {23, 100};
    int attempts = 0;
    PosixCalls calls;
    calls.setLock = [&](int /*fd*/, struct flock& lock) {
      ++attempts;
      EXPECT_EQ(lock.l_type, F_WRLCK);
      EXPECT_EQ(lock.l_whence, SEEK_SET);
      EXPECT_EQ(lock.l_start, static_cast<off_t>(kRegionOffset));
      EXPECT_EQ(lock.l_len, static_cast<off_t>(kRegionSize));
      errno = c.error;
      return c.error == 0 ? 0 : -1;
    };
    auto files = MakePosixFileAccess(calls);
    const SaveResult saved = WriteSave(path, *state.loaded, state.inventory, *files);
    EXPECT_EQ(saved.error, c.save) << saved.reason;
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(test::ReadBytes(path)[test::BoxAt(10)],
              c.save == SaveError::None ? std::byte{23} : before[test::BoxAt(10)]);
    if (c.save == SaveError::Locked) {
      EXPECT_NE(saved.reason.find("fcntl(F_OFD_SETLK): "), std::string::npos) << saved.reason;
    }
    // Loading never asks for a lock.
    attempts = 0;
    OpenedSave reader;
    EXPECT_TRUE(LoadSave(path, reader.inventory, reader.loaded, *files).ok());
    EXPECT_EQ(attempts, 0);
  }
}

}  // namespace
}  // namespace varnok
