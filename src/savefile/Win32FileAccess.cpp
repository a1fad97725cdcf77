// SPDX-License-Identifier: GPL-3.0-or-later
// File access through Win32 calls: CreateFileW with OPEN_EXISTING,
// positioned ReadFile/WriteFile, FlushFileBuffers, and a byte-range lock on
// the whole file while it is open for writing.
#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <limits>
#include <string_view>
#include <system_error>

#include "savefile/FileAccess.h"

namespace varnok {

namespace {

IoStatus FromLastError(DWORD error, const char* call) {
  IoErrorKind kind = IoErrorKind::Failed;
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      kind = IoErrorKind::NotFound;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      kind = IoErrorKind::AccessDenied;
      break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      kind = IoErrorKind::Locked;
      break;
    case ERROR_NOT_READY:
      kind = IoErrorKind::NotFound;
      break;
    default:
      break;
  }
  return {kind, std::string(call) + ": " + std::system_category().message(static_cast<int>(error))};
}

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

class Win32OpenFile final : public OpenFile {
 public:
  explicit Win32OpenFile(HANDLE handle) : m_handle(handle) {}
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
      return FromLastError(error, "LockFileEx");
    }
    // A file system without byte-range locks (some network shares): nobody
    // else can hold one there either, so writing is safe without it.
    return {};
  }

  IoStatus Info(FileInfo& info) override {
    // Ask the type first: GetFileInformationByHandle fails on character
    // devices and pipes instead of describing them.
    SetLastError(NO_ERROR);
    const DWORD type = GetFileType(m_handle);
    if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) {
      return FromLastError(GetLastError(), "GetFileType");
    }
    if (type != FILE_TYPE_DISK) {
      info = FileInfo{};
      return {};
    }
    BY_HANDLE_FILE_INFORMATION data{};
    if (!GetFileInformationByHandle(m_handle, &data)) {
      return FromLastError(GetLastError(), "GetFileInformationByHandle");
    }
    info.regular = (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    info.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32U) | data.nFileSizeLow;
    info.identity = {data.dwVolumeSerialNumber,
                     (static_cast<std::uint64_t>(data.nFileIndexHigh) << 32U) | data.nFileIndexLow};
    return {};
  }

  IoStatus ReadAt(std::uint64_t offset, std::span<std::byte> out) override {
    std::size_t done = 0;
    while (done < out.size()) {
      OVERLAPPED overlapped = At(offset + done);
      DWORD n = 0;
      const auto chunk = static_cast<DWORD>(std::min(out.size() - done, kMaxChunk));
      if (!ReadFile(m_handle, out.data() + done, chunk, &n, &overlapped)) {
        const DWORD error = GetLastError();
        if (error == ERROR_HANDLE_EOF) {
          return {IoErrorKind::Failed, "ReadFile: unexpected end of file"};
        }
        return FromLastError(error, "ReadFile");
      }
      if (n == 0) {
        return {IoErrorKind::Failed, "ReadFile: unexpected end of file"};
      }
      done += n;
    }
    return {};
  }

  IoStatus WriteAt(std::uint64_t offset, std::span<const std::byte> data) override {
    std::size_t done = 0;
    while (done < data.size()) {
      OVERLAPPED overlapped = At(offset + done);
      DWORD n = 0;
      const auto chunk = static_cast<DWORD>(std::min(data.size() - done, kMaxChunk));
      if (!WriteFile(m_handle, data.data() + done, chunk, &n, &overlapped)) {
        return FromLastError(GetLastError(), "WriteFile");
      }
      if (n == 0) {
        return {IoErrorKind::Failed, "WriteFile: no progress"};
      }
      done += n;
    }
    return {};
  }

  IoStatus Flush() override {
    if (!FlushFileBuffers(m_handle)) {
      return FromLastError(GetLastError(), "FlushFileBuffers");
    }
    return {};
  }

 private:
  HANDLE m_handle;
  bool m_locked = false;
};

class Win32FileAccess final : public FileAccess {
 public:
  IoStatus Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) override {
    const std::wstring wide = Widen(path);
    if (wide.empty()) {
      return {IoErrorKind::NotFound, "MultiByteToWideChar: not a valid path"};
    }
    if (NamesADevice(wide)) {
      return {IoErrorKind::NotRegularFile, "GetFullPathNameW: names a device, not a file"};
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      return FromLastError(GetLastError(), "GetFileAttributesW");
    }
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
      return {IoErrorKind::NotRegularFile, "GetFileAttributesW: a directory or device"};
    }
    const DWORD access = mode == OpenMode::ReadWrite ? (GENERIC_READ | GENERIC_WRITE) : GENERIC_READ;
    // While we write, nobody else may write: the game saving at the same
    // moment would interleave with us.
    const DWORD share = mode == OpenMode::ReadWrite ? FILE_SHARE_READ : (FILE_SHARE_READ | FILE_SHARE_WRITE);
    HANDLE handle = CreateFileW(wide.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      return FromLastError(GetLastError(), "CreateFileW");
    }
    auto opened = std::make_unique<Win32OpenFile>(handle);
    FileInfo info;
    if (IoStatus status = opened->Info(info); !status.ok()) {
      return status;
    }
    if (!info.regular) {
      return {IoErrorKind::NotRegularFile, "CreateFileW: not a regular file"};
    }
    if (mode == OpenMode::ReadWrite) {
      if (IoStatus status = opened->LockWhole(); !status.ok()) {
        return status;
      }
    }
    file = std::move(opened);
    return {};
  }
};

}  // namespace

std::unique_ptr<FileAccess> MakePlatformFileAccess() { return std::make_unique<Win32FileAccess>(); }

}  // namespace varnok

#endif  // _WIN32
