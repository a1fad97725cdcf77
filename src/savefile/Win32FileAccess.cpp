// SPDX-License-Identifier: GPL-3.0-or-later
// File access through Win32 calls: CreateFileW with OPEN_EXISTING,
// positioned ReadFile/WriteFile, FlushFileBuffers, and a byte-range lock on
// the whole file while it is open for writing; and the folder calls of
// backups: CreateDirectoryW, CREATE_NEW, MoveFileExW, FindFirstFileW,
// DeleteFileW.
#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// MinGW-w64 10 (Debian 12) lacks this one; the value is Windows' own.
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif
#ifndef ERROR_CANT_RESOLVE_FILENAME
#define ERROR_CANT_RESOLVE_FILENAME 1921L
#endif

#include <algorithm>
#include <cwctype>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "savefile/FileAccess.h"
#include "savefile/FolderAccess.h"

namespace varnok {

std::string SystemWords(std::uint32_t error, std::uint16_t language) {
  // The wide call and our own conversion to UTF-8: the narrow call, and
  // std::system_category() with it, gives the words in the ANSI code page,
  // which on a Japanese Windows is Shift-JIS and turns to garbage when
  // shown as UTF-8.
  wchar_t* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is where the
  // system puts its own buffer's address.
  auto* into = reinterpret_cast<wchar_t*>(&text);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                          FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                      nullptr, error, language, into, 0, nullptr);
  std::wstring_view words(text != nullptr ? text : L"", text != nullptr ? length : 0);
  // The system ends its words with a line break, or with a space when asked
  // for one line; a detail shown after our own sentence wants neither.
  while (!words.empty() && std::iswspace(words.back()) != 0) {
    words.remove_suffix(1);
  }
  std::string utf8;
  if (!words.empty()) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, words.data(), static_cast<int>(words.size()), nullptr, 0, nullptr, nullptr);
    if (size > 0) {
      utf8.resize(static_cast<std::size_t>(size));
      WideCharToMultiByte(CP_UTF8, 0, words.data(), static_cast<int>(words.size()), utf8.data(), size, nullptr,
                          nullptr);
    }
  }
  LocalFree(text);
  // Without words for it, the number alone: it reads the same in every
  // language and can still be looked up.
  return utf8.empty() ? std::to_string(error) : utf8;
}

SystemCause CauseOfLastError(std::uint32_t error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return SystemCause::NotFound;
    case ERROR_ACCESS_DENIED:
      return SystemCause::NoRights;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return SystemCause::InUse;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return SystemCause::NoRoom;
    case ERROR_DISK_QUOTA_EXCEEDED:
      return SystemCause::QuotaFull;
    case ERROR_WRITE_PROTECT:
      return SystemCause::ReadOnly;
    case ERROR_IO_DEVICE:
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
      return SystemCause::IoError;
    case ERROR_CANT_RESOLVE_FILENAME:
      return SystemCause::TooManyLinks;
    default:
      return SystemCause::Other;
  }
}

IoStatus StatusFromLastError(std::uint32_t error, const char* call) {
  IoErrorKind kind = IoErrorKind::Failed;
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_CANT_RESOLVE_FILENAME:  // a loop of links, as ELOOP
      kind = IoErrorKind::NotFound;
      break;
    case ERROR_ACCESS_DENIED:
      kind = IoErrorKind::AccessDenied;
      break;
    case ERROR_WRITE_PROTECT:
      kind = IoErrorKind::ReadOnly;
      break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      kind = IoErrorKind::NoSpace;
      break;
    case ERROR_DISK_QUOTA_EXCEEDED:
      kind = IoErrorKind::QuotaFull;
      break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      kind = IoErrorKind::Locked;
      break;
    case ERROR_NOT_READY:
      kind = IoErrorKind::NotFound;
      break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      kind = IoErrorKind::Exists;
      break;
    default:
      break;
  }
  IoStatus status{kind, std::string(call) + ": " + SystemWords(error, 0)};
  status.system = CauseOfLastError(error);
  status.call = call;
  return status;
}

IoStatus StatusFromWriteFile(bool succeeded, std::uint32_t written, std::uint32_t requested, std::uint32_t error,
                             std::size_t& done) {
  // A write that fails part way has still put its first bytes into the
  // file, and WriteFile says how many: they count, as on POSIX. The save
  // does not rest on them, since a device may store more than it reports.
  done = std::min(written, requested);
  return succeeded ? IoStatus{} : StatusFromLastError(error, "WriteFile");
}

namespace {

std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) {
    return {};
  }
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (length <= 0) {
    return {};
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) {
    return {};
  }
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  if (size <= 0) {
    return {};
  }
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED overlapped{};
  overlapped.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFULL);
  overlapped.OffsetHigh = static_cast<DWORD>(offset >> 32U);
  return overlapped;
}

constexpr std::size_t kMaxChunk = std::numeric_limits<DWORD>::max();

bool StartsWith(std::wstring_view text, std::wstring_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](wchar_t p, wchar_t t) { return std::towupper(p) == std::towupper(t); });
}

// True when the path names a device rather than a file: NUL, CON, COM1 and
// the other reserved names (which older Windows finds in every folder, even
// with an extension), or anything in the \\.\ and \\?\ device namespaces
// other than a drive or share path written in that form. Opening a serial
// port or connecting to a pipe has effects of its own, so these are refused
// before anything is opened; GetFullPathNameW resolves the reserved names
// the same way CreateFileW would.
bool NamesADevice(const std::wstring& path) {
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) {
    return false;  // the open that follows reports the problem
  }
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) {
    return false;
  }
  full.resize(length);
  if (!StartsWith(full, L"\\\\.\\") && !StartsWith(full, L"\\\\?\\")) {
    return false;
  }
  const std::wstring_view rest = std::wstring_view(full).substr(4);
  const bool onDrive = rest.size() > 3 && std::iswalpha(rest[0]) != 0 && rest[1] == L':' && rest[2] == L'\\';
  const bool onShare = StartsWith(rest, L"UNC\\");
  return !onDrive && !onShare;
}

// Wine, on Linux, reports as a file's creation time a time that every
// write to the file moves on, which would make each save look like a
// replaced file; there the creation time is left out of the identity.
bool CreationTimeIsKept() {
  static const bool kept = [] {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr;
  }();
  return kept;
}

bool SameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION first{};
  BY_HANDLE_FILE_INFORMATION second{};
  return GetFileInformationByHandle(a, &first) && GetFileInformationByHandle(b, &second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

class Win32OpenFile final : public OpenFile {
 public:
  Win32OpenFile(HANDLE handle, std::wstring path) : m_handle(handle), m_path(std::move(path)) {}
  Win32OpenFile(const Win32OpenFile&) = delete;
  Win32OpenFile& operator=(const Win32OpenFile&) = delete;
  Win32OpenFile(Win32OpenFile&&) = delete;
  Win32OpenFile& operator=(Win32OpenFile&&) = delete;
  ~Win32OpenFile() override {
    if (m_locked) {
      // Closing would release the lock too, but only when the system gets
      // round to it; the game may want the file right after we are done.
      OVERLAPPED whole{};
      UnlockFileEx(m_handle, 0, MAXDWORD, MAXDWORD, &whole);
    }
    CloseHandle(m_handle);
  }

  // Locks the whole file for this handle alone. Byte-range locks bind every
  // read and write on Windows: a write into a range another program has
  // locked fails, and so would our attempt to put the old bytes back. Taking
  // the lock first turns that into a refusal before anything is written, and
  // keeps readers from seeing a half-written inventory. The whole file, not
  // just the inventory: a program holding a lock anywhere in the save is in
  // the middle of something with it.
  IoStatus LockWhole() {
    OVERLAPPED whole{};
    if (LockFileEx(m_handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
      m_locked = true;
      return {};
    }
    const DWORD error = GetLastError();
    if (error == ERROR_LOCK_VIOLATION) {
      return StatusFromLastError(error, "LockFileEx");
    }
    // A file system without byte-range locks (some network shares): nobody
    // else can hold one there either, so writing is safe without it.
    return {};
  }

  // Whether the path still leads to this open file. Our share mode keeps
  // the file itself from being renamed or deleted while we hold it, but not
  // a folder on the way from being renamed, nor a link or junction on the
  // way from being pointed elsewhere. The path is opened again for no
  // access and with every kind of sharing, which neither our share mode nor
  // our lock nor another program's stands in the way of; with backup
  // semantics a folder put in the file's place opens too, and reads as
  // another file rather than as a refusal.
  IoStatus StillAtItsPath() override {
    HANDLE named = CreateFileW(m_path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE) {
      return StatusFromLastError(GetLastError(), "CreateFileW");
    }
    BY_HANDLE_FILE_INFORMATION ours{};
    BY_HANDLE_FILE_INFORMATION theirs{};
    const bool known =
        GetFileInformationByHandle(m_handle, &ours) != FALSE && GetFileInformationByHandle(named, &theirs) != FALSE;
    const DWORD error = known ? NO_ERROR : GetLastError();
    CloseHandle(named);
    if (!known) {
      return StatusFromLastError(error, "GetFileInformationByHandle");
    }
    if (ours.dwVolumeSerialNumber != theirs.dwVolumeSerialNumber || ours.nFileIndexHigh != theirs.nFileIndexHigh ||
        ours.nFileIndexLow != theirs.nFileIndexLow) {
      return {IoErrorKind::Replaced, {}};
    }
    return {};
  }

  IoStatus Info(FileInfo& info) override {
    // Ask the type first: GetFileInformationByHandle fails on character
    // devices and pipes instead of describing them.
    SetLastError(NO_ERROR);
    const DWORD type = GetFileType(m_handle);
    if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) {
      return StatusFromLastError(GetLastError(), "GetFileType");
    }
    if (type != FILE_TYPE_DISK) {
      info = FileInfo{};
      return {};
    }
    BY_HANDLE_FILE_INFORMATION data{};
    if (!GetFileInformationByHandle(m_handle, &data)) {
      return StatusFromLastError(GetLastError(), "GetFileInformationByHandle");
    }
    info.regular = (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    info.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32U) | data.nFileSizeLow;
    const std::uint64_t created =
        (static_cast<std::uint64_t>(data.ftCreationTime.dwHighDateTime) << 32U) | data.ftCreationTime.dwLowDateTime;
    info.identity = {data.dwVolumeSerialNumber,
                     (static_cast<std::uint64_t>(data.nFileIndexHigh) << 32U) | data.nFileIndexLow,
                     CreationTimeIsKept() ? created : 0};
    return {};
  }

  IoStatus ReadSome(std::uint64_t offset, std::span<std::byte> out, std::size_t& done) override {
    done = 0;
    OVERLAPPED overlapped = At(offset);
    DWORD n = 0;
    const auto chunk = static_cast<DWORD>(std::min(out.size(), kMaxChunk));
    if (!ReadFile(m_handle, out.data(), chunk, &n, &overlapped)) {
      const DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF) {
        return {};  // 0 bytes: the end of the file
      }
      return StatusFromLastError(error, "ReadFile");
    }
    done = n;
    return {};
  }

  IoStatus WriteSome(std::uint64_t offset, std::span<const std::byte> data, std::size_t& done) override {
    OVERLAPPED overlapped = At(offset);
    DWORD n = 0;
    const auto chunk = static_cast<DWORD>(std::min(data.size(), kMaxChunk));
    const bool succeeded = WriteFile(m_handle, data.data(), chunk, &n, &overlapped) != FALSE;
    return StatusFromWriteFile(succeeded, n, chunk, succeeded ? 0 : GetLastError(), done);
  }

  IoStatus Flush() override {
    if (!FlushFileBuffers(m_handle)) {
      return StatusFromLastError(GetLastError(), "FlushFileBuffers");
    }
    return {};
  }

  // Reads through a second handle that bypasses the system's cache. Such a
  // handle reads whole sectors into sector-aligned memory only, so the
  // aligned span that covers the bytes is read and the bytes are cut out of
  // it. Where the volume's sector size or the second handle is not to be
  // had, the ordinary read through the cache.
  IoStatus ReadStoredAt(std::uint64_t offset, std::span<std::byte> out) override {
    const std::uint64_t align = UncachedAlignment();
    if (align == 0 || out.empty()) {
      return ReadAt(offset, out);
    }
    const std::uint64_t start = offset / align * align;
    const std::uint64_t end = (offset + out.size() + align - 1) / align * align;
    const std::uint64_t length = end - start;
    if (length > kMaxUncachedRead) {
      return ReadAt(offset, out);
    }
    // Page-aligned, which is sector-aligned for every sector size we accept.
    void* buffer = VirtualAlloc(nullptr, static_cast<SIZE_T>(length), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (buffer == nullptr) {
      return ReadAt(offset, out);
    }
    HANDLE uncached = CreateFileW(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_NO_BUFFERING, nullptr);
    // The path is opened again, so make sure it still leads to our file.
    if (uncached != INVALID_HANDLE_VALUE && !SameFile(m_handle, uncached)) {
      CloseHandle(uncached);
      uncached = INVALID_HANDLE_VALUE;
    }
    if (uncached == INVALID_HANDLE_VALUE) {
      VirtualFree(buffer, 0, MEM_RELEASE);
      return ReadAt(offset, out);
    }
    // Our own exclusive lock binds the second handle like any other, so for
    // the read the file is held under a shared lock instead: that still
    // keeps every writer out, ourselves included, and lets reads through.
    // Both turns leave a moment in which another program could take a lock
    // of its own; then our reads or writes fail and the save says so.
    const bool relocked = m_locked && ExchangeLock(0);
    OVERLAPPED at = At(start);
    DWORD n = 0;
    const bool read = ReadFile(uncached, buffer, static_cast<DWORD>(length), &n, &at) != FALSE;
    const DWORD error = GetLastError();
    if (relocked) {
      ExchangeLock(LOCKFILE_EXCLUSIVE_LOCK);
    }
    CloseHandle(uncached);
    IoStatus status;
    if (!read) {
      status = StatusFromLastError(error, "ReadFile (uncached)");
    } else if (n < offset - start + out.size()) {
      status = {IoErrorKind::Failed, {}};
    } else {
      const auto* bytes = static_cast<const std::byte*>(buffer);
      std::copy_n(bytes + (offset - start), out.size(), out.begin());
    }
    VirtualFree(buffer, 0, MEM_RELEASE);
    return status;
  }

 private:
  static constexpr std::uint64_t kMaxUncachedRead = std::uint64_t{1} << 20U;
  static constexpr DWORD kPage = 4096;

  // What an uncached read must be aligned to: a page, when the volume's
  // sector size divides it (512 and 4096 bytes do); 0 when it cannot be
  // learnt or does not fit.
  [[nodiscard]] std::uint64_t UncachedAlignment() const {
    std::wstring root(MAX_PATH + 1, L'\0');
    if (!GetVolumePathNameW(m_path.c_str(), root.data(), static_cast<DWORD>(root.size()))) {
      return 0;
    }
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
    DWORD freeClusters = 0;
    DWORD clusters = 0;
    if (!GetDiskFreeSpaceW(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) {
      return 0;
    }
    if (bytesPerSector == 0 || bytesPerSector > kPage || kPage % bytesPerSector != 0) {
      return 0;
    }
    return kPage;
  }

  // Trades our whole-file lock for one of the other kind (`flags` 0 for
  // shared). False, and no lock held, when the new lock cannot be had.
  bool ExchangeLock(DWORD flags) {
    OVERLAPPED whole{};
    UnlockFileEx(m_handle, 0, MAXDWORD, MAXDWORD, &whole);
    whole = {};
    m_locked = LockFileEx(m_handle, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole) != FALSE;
    return m_locked;
  }

  HANDLE m_handle;
  std::wstring m_path;
  bool m_locked = false;
};

class Win32FileAccess final : public FileAccess {
 public:
  explicit Win32FileAccess(std::function<void(const std::string&)> afterLock) : m_afterLock(std::move(afterLock)) {}

  IoStatus Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) override {
    const std::wstring wide = Widen(path);
    if (wide.empty()) {
      return {IoErrorKind::NotFound, {}};
    }
    if (NamesADevice(wide)) {
      return {IoErrorKind::NotRegularFile, {}};
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      return StatusFromLastError(GetLastError(), "GetFileAttributesW");
    }
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
      return {IoErrorKind::NotRegularFile, {}};
    }
    const DWORD access = mode == OpenMode::ReadWrite ? (GENERIC_READ | GENERIC_WRITE) : GENERIC_READ;
    // While we write, nobody else may write: the game saving at the same
    // moment would interleave with us.
    const DWORD share = mode == OpenMode::ReadWrite ? FILE_SHARE_READ : (FILE_SHARE_READ | FILE_SHARE_WRITE);
    HANDLE handle = CreateFileW(wide.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      return StatusFromLastError(GetLastError(), "CreateFileW");
    }
    auto opened = std::make_unique<Win32OpenFile>(handle, wide);
    FileInfo info;
    if (IoStatus status = opened->Info(info); !status.ok()) {
      return status;
    }
    if (!info.regular) {
      return {IoErrorKind::NotRegularFile, {}};
    }
    if (mode == OpenMode::ReadWrite) {
      if (IoStatus status = opened->LockWhole(); !status.ok()) {
        return status;
      }
      if (m_afterLock) {
        m_afterLock(path);
      }
      // Had the path come to lead to another file since our open, our bytes
      // would go into one that is no longer where the user looks, and the
      // save would seem to have worked. Looked at once the lock is ours,
      // before the file is used, and again by the save once its bytes are
      // read back.
      if (IoStatus status = opened->StillAtItsPath(); !status.ok()) {
        return status;
      }
    }
    file = std::move(opened);
    return {};
  }

 private:
  std::function<void(const std::string&)> m_afterLock;
};

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// A part of a path that names no folder we could make: nothing, a drive
// ("C:"), or a share and its server (\\server\share and what leads
// to it, three separators at most).
bool IsRootPart(const std::wstring& folder) {
  if (folder.empty() || IsSeparator(folder.back()) || folder.back() == L':') {
    return true;
  }
  const bool share = folder.size() > 1 && IsSeparator(folder[0]) && IsSeparator(folder[1]);
  return share && std::count_if(folder.begin(), folder.end(), IsSeparator) <= 3;
}

class Win32FolderAccess final : public FolderAccess {
 public:
  IoStatus OpenToRead(const std::string& path, std::unique_ptr<OpenFile>& file) override {
    return m_files.Open(path, OpenMode::Read, file);
  }

  IoStatus MakeFolders(const std::string& path) override {
    const std::wstring wide = Widen(path);
    if (wide.empty()) {
      return {IoErrorKind::NotFound, {}};
    }
    // Each folder on the way, from the top; a drive ("C:") or a share's
    // name (\\server\share) is not made, only passed.
    for (std::size_t end = 0; end <= wide.size(); ++end) {
      if (end < wide.size() && !IsSeparator(wide[end])) {
        continue;
      }
      const std::wstring folder = wide.substr(0, end);
      if (IsRootPart(folder)) {
        continue;
      }
      if (!CreateDirectoryW(folder.c_str(), nullptr)) {
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED) {
          return StatusFromLastError(error, "CreateDirectoryW");
        }
        const DWORD attributes = GetFileAttributesW(folder.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
          return StatusFromLastError(error, "CreateDirectoryW");
        }
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
          return {IoErrorKind::NotRegularFile, "CreateDirectoryW: " + SystemWords(ERROR_DIRECTORY, 0)};
        }
      }
    }
    return {};
  }

  IoStatus CreateNew(const std::string& path, std::unique_ptr<OpenFile>& file) override {
    const std::wstring wide = Widen(path);
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      return StatusFromLastError(GetLastError(), "CreateFileW");
    }
    file = std::make_unique<Win32OpenFile>(handle, wide);
    return {};
  }

  IoStatus RenameNew(const std::string& from, const std::string& to) override {
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is
    // taken; MOVEFILE_WRITE_THROUGH returns only once it is on the disk.
    if (!MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
      return StatusFromLastError(GetLastError(), "MoveFileExW");
    }
    return {};
  }

  IoStatus List(const std::string& folder, std::vector<std::string>& names) override {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((Widen(folder) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
      return StatusFromLastError(GetLastError(), "FindFirstFileW");
    }
    names.clear();
    do {
      const std::wstring_view name(static_cast<const wchar_t*>(found.cFileName));
      if (name != L"." && name != L"..") {
        names.push_back(Narrow(name));
      }
    } while (FindNextFileW(search, &found));
    const DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
      return StatusFromLastError(error, "FindNextFileW");
    }
    return {};
  }

  IoStatus Remove(const std::string& path) override {
    if (!DeleteFileW(Widen(path).c_str())) {
      return StatusFromLastError(GetLastError(), "DeleteFileW");
    }
    return {};
  }

  IoStatus FullPath(const std::string& path, std::string& full) override {
    const std::wstring wide = Widen(path);
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
      return StatusFromLastError(GetLastError(), "GetFullPathNameW");
    }
    std::wstring buffer(needed, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), needed, buffer.data(), nullptr);
    if (length == 0 || length >= needed) {
      return StatusFromLastError(GetLastError(), "GetFullPathNameW");
    }
    buffer.resize(length);
    while (buffer.size() > 3 && IsSeparator(buffer.back())) {
      buffer.pop_back();
    }
    full = Narrow(buffer);
    return {};
  }

 private:
  Win32FileAccess m_files{nullptr};
};

}  // namespace

std::unique_ptr<FolderAccess> MakePlatformFolderAccess() { return std::make_unique<Win32FolderAccess>(); }

std::optional<std::string> EnvironmentValue(const char* name) {
  const std::wstring wide = Widen(name);
  const DWORD needed = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
  if (needed == 0) {
    return std::nullopt;
  }
  std::wstring value(needed, L'\0');
  const DWORD length = GetEnvironmentVariableW(wide.c_str(), value.data(), needed);
  if (length == 0 || length >= needed) {
    return std::nullopt;
  }
  value.resize(length);
  return Narrow(value);
}

std::unique_ptr<FileAccess> MakePlatformFileAccess() { return std::make_unique<Win32FileAccess>(nullptr); }

std::unique_ptr<FileAccess> MakeWin32FileAccess(std::function<void(const std::string& path)> afterLock) {
  return std::make_unique<Win32FileAccess>(std::move(afterLock));
}

}  // namespace varnok

#endif  // _WIN32
