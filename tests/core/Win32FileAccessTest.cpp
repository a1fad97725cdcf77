// SPDX-License-Identifier: GPL-3.0-or-later
// What only Windows has: other programs holding the save open with a share
// mode or a byte-range lock that forbids us, device names and pipes, the
// read-only attribute, UTF-8 paths handed to the wide-character calls, the
// several ways of writing one path, the system's own words in UTF-8 and the
// bytes a failed WriteFile did write.
#include <gtest/gtest.h>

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

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TestFiles.h"
#include "savefile/SaveFile.h"
#include "savefile/SaveMessages.h"
#include "savefile/SavePathRule.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using test::BoxAt;
using test::Bytes;
using test::OpenedSave;
using test::ReadBytes;
using test::SampleSave;
using test::WriteBytes;

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

UniqueHandle Owned(HANDLE handle) { return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle); }

std::wstring Wide(const std::string& path) { return fs::path(path).wstring(); }

// Opens the file the way another program, the game say, might hold it.
UniqueHandle OpenAsAnotherProgram(const std::string& path, DWORD access, DWORD share) {
  return Owned(CreateFileW(Wide(path).c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

Bytes ReadBytesAt(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Bytes bytes(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) {
    bytes[i] = std::byte(static_cast<unsigned char>(chars[i]));
  }
  return bytes;
}

// Into a pipe, as ctest reads it, standard output is fully buffered: a run
// of these tests under Wine that ended abnormally on a loaded machine left
// no line at all to say where. Unbuffered, what ran before the end shows.
[[maybe_unused]] const bool kOutputUnbuffered = std::setvbuf(stdout, nullptr, _IONBF, 0) == 0;

constexpr ItemSlot kEdit{23, 100};
constexpr std::size_t kEditedBoxSlot = 40;

class Win32FileAccessTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::unique_ptr<FileAccess> files = MakePlatformFileAccess();
  std::string path = dir.file("SAVE01.BIOHAZARD2");
  const Bytes before = SampleSave();

  // Writes the sample save, loads it and changes one box slot.
  OpenedSave LoadedAndEdited() {
    WriteBytes(path, before);
    OpenedSave state;
    const SaveResult loaded = LoadSave(path, state.inventory, state.loaded, *files);
    EXPECT_TRUE(loaded.ok()) << loaded.reason;
    state.inventory.box[kEditedBoxSlot] = kEdit;
    return state;
  }
};

TEST_F(Win32FileAccessTest, AnotherHandleThatForbidsWritingRefusesTheSave) {
  struct Case {
    const char* what;
    DWORD access;
    DWORD share;
    SaveError save;  // WriteSave while the other handle is open
    SaveError load;  // LoadSave while it is open
  };
  const Case cases[] = {
      {"reader sharing nothing", GENERIC_READ, 0, SaveError::Locked, SaveError::Locked},
      {"reader sharing reading only", GENERIC_READ, FILE_SHARE_READ, SaveError::Locked, SaveError::None},
      {"writer sharing reading", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, SaveError::Locked, SaveError::None},
      // While we write nobody else may, even one that would let us.
      {"writer sharing everything", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, SaveError::Locked,
       SaveError::None},
      {"reader sharing writing", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, SaveError::None, SaveError::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenedSave state = LoadedAndEdited();
    ASSERT_TRUE(state.loaded.has_value());
    {
      const UniqueHandle other = OpenAsAnotherProgram(path, c.access, c.share);
      ASSERT_TRUE(other) << "CreateFileW error " << GetLastError();
      const SaveResult saved = WriteSave(path, *state.loaded, state.inventory, *files);
      EXPECT_EQ(saved.error, c.save) << saved.reason;
      EXPECT_FALSE(saved.fileStateUncertain());
      OpenedSave reader;
      const SaveResult loaded = LoadSave(path, reader.inventory, reader.loaded, *files);
      EXPECT_EQ(loaded.error, c.load) << loaded.reason;
    }
    if (c.save == SaveError::None) {
      EXPECT_EQ(ReadBytes(path)[BoxAt(kEditedBoxSlot)], std::byte{kEdit.code});
      continue;
    }
    EXPECT_EQ(ReadBytes(path), before);
    // Once the other program lets go, the same edit saves.
    const SaveResult retried = WriteSave(path, *state.loaded, state.inventory, *files);
    EXPECT_TRUE(retried.ok()) << retried.reason;
    EXPECT_EQ(ReadBytes(path)[BoxAt(kEditedBoxSlot)], std::byte{kEdit.code});
  }
}

TEST_F(Win32FileAccessTest, AByteRangeLockOfAnotherHandleRefusesTheSave) {
  struct Case {
    const char* what;
    DWORD flags;
    std::uint64_t offset;
    DWORD length;
  };
  // Any lock means another program is busy with the file, even one on bytes
  // we would not write.
  const Case cases[] = {
      {"exclusive, on the inventory", LOCKFILE_EXCLUSIVE_LOCK, kRegionOffset, kRegionSize},
      {"shared, on the inventory", 0, kRegionOffset, kRegionSize},
      {"shared, on one box byte", 0, kBoxOffset + 100, 1},
      {"exclusive, on the first byte", LOCKFILE_EXCLUSIVE_LOCK, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenedSave state = LoadedAndEdited();
    ASSERT_TRUE(state.loaded.has_value());
    {
      // A reader that shares writing does not stop a save by itself (see
      // above), so here the lock alone is at work.
      const UniqueHandle locker = OpenAsAnotherProgram(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
      ASSERT_TRUE(locker) << "CreateFileW error " << GetLastError();
      OVERLAPPED at{};
      at.Offset = static_cast<DWORD>(c.offset & 0xFFFFFFFFU);
      at.OffsetHigh = static_cast<DWORD>(c.offset >> 32U);
      ASSERT_TRUE(LockFileEx(locker.get(), c.flags | LOCKFILE_FAIL_IMMEDIATELY, 0, c.length, 0, &at))
          << "LockFileEx error " << GetLastError();
      const SaveResult saved = WriteSave(path, *state.loaded, state.inventory, *files);
      EXPECT_EQ(saved.error, SaveError::Locked) << saved.reason;
      EXPECT_FALSE(saved.fileStateUncertain());
    }
    EXPECT_EQ(ReadBytes(path), before);
    const SaveResult retried = WriteSave(path, *state.loaded, state.inventory, *files);
    EXPECT_TRUE(retried.ok()) << retried.reason;
  }
}

TEST_F(Win32FileAccessTest, DevicesAndPipesAreRefusedWithoutBeingOpened) {
  // A live pipe with nobody connected: a client that opened it would show on
  // this end.
  const std::string pipeName = R"(\\.\pipe\varnok-test-)" + std::to_string(GetCurrentProcessId());
  const UniqueHandle pipe = Owned(
      CreateNamedPipeW(Wide(pipeName).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 0, 0, 0, nullptr));
  ASSERT_TRUE(pipe) << "CreateNamedPipeW error " << GetLastError();
  ASSERT_FALSE(ConnectNamedPipe(pipe.get(), nullptr));
  ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PIPE_LISTENING));

  OpenedSave loaded = LoadedAndEdited();
  ASSERT_TRUE(loaded.loaded.has_value());
  const std::string devices[] = {
      "NUL",
      "nul",
      "CON",
      "COM1",
      R"(\\.\NUL)",
      R"(\\.\C:)",
      R"(\\?\GLOBALROOT\Device\Null)",
      R"(\\.\PhysicalDrive0)",
      pipeName,
      "//./pipe/varnok-test-" + std::to_string(GetCurrentProcessId()),
  };
  for (const std::string& device : devices) {
    SCOPED_TRACE(device);
    OpenedSave state;
    const SaveResult load = LoadSave(device, state.inventory, state.loaded, *files);
    EXPECT_EQ(load.error, SaveError::NotRegularFile) << load.reason;
    EXPECT_FALSE(state.loaded.has_value());
    const SaveResult save = WriteSave(device, *loaded.loaded, loaded.inventory, *files);
    EXPECT_EQ(save.error, SaveError::NotRegularFile) << save.reason;
  }
  EXPECT_FALSE(ConnectNamedPipe(pipe.get(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PIPE_LISTENING)) << "something connected to the pipe";
  EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(Win32FileAccessTest, EveryFormOfAFilesPathLoadsAndSavesIt) {
  const std::string full = fs::absolute(path).string();
  std::string forward = full;
  std::replace(forward.begin(), forward.end(), '\\', '/');
  std::string lower = full;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; });
  const std::string forms[] = {
      full, forward, lower, R"(\\?\)" + full, R"(\\.\)" + full,
  };
  for (const std::string& form : forms) {
    SCOPED_TRACE(form);
    // Loaded through the plain path, saved through this form: the same file.
    OpenedSave state = LoadedAndEdited();
    ASSERT_TRUE(state.loaded.has_value());
    OpenedSave reloaded;
    const SaveResult load = LoadSave(form, reloaded.inventory, reloaded.loaded, *files);
    ASSERT_TRUE(load.ok()) << load.reason;
    EXPECT_EQ(reloaded.inventory.carried, state.inventory.carried);
    const SaveResult save = WriteSave(form, *state.loaded, state.inventory, *files);
    ASSERT_TRUE(save.ok()) << save.reason;
    EXPECT_EQ(ReadBytes(path)[BoxAt(kEditedBoxSlot)], std::byte{kEdit.code});
  }
}

TEST_F(Win32FileAccessTest, PathsAreUtf8) {
  // Japanese in the file name, and in the folder's name as well: the path
  // reaches the wide-character calls whole, never through the ANSI code page.
  const fs::path folder = dir.path() / fs::path(u8"バイオハザード２ セーブ");
  fs::create_directory(folder);
  const fs::path names[] = {
      dir.path() / fs::path(u8"セーブ ｾｰﾌﾞ é.BIOHAZARD2"),
      folder / fs::path(u8"ｾｰﾌﾞ０１ データ.BIOHAZARD2"),
  };
  for (const fs::path& named : names) {
    SCOPED_TRACE(Utf8(named));
    {
      std::ofstream out(named, std::ios::binary);
      out.write(reinterpret_cast<const char*>(before.data()), static_cast<std::streamsize>(before.size()));
    }
    OpenedSave state;
    const SaveResult load = LoadSave(Utf8(named), state.inventory, state.loaded, *files);
    ASSERT_TRUE(load.ok()) << load.reason;
    state.inventory.box[kEditedBoxSlot] = kEdit;
    const SaveResult save = WriteSave(Utf8(named), *state.loaded, state.inventory, *files);
    ASSERT_TRUE(save.ok()) << save.reason;
    EXPECT_EQ(ReadBytesAt(named)[BoxAt(kEditedBoxSlot)], std::byte{kEdit.code});
    EXPECT_EQ(std::distance(fs::directory_iterator(named.parent_path()), fs::directory_iterator()),
              named.parent_path() == dir.path() ? 2 : 1);
  }

  // Bytes that are not UTF-8 name no file; nothing may be made of them.
  OpenedSave other;
  const SaveResult invalid =
      LoadSave(dir.path().string() + "\\\xFF\xFE.BIOHAZARD2", other.inventory, other.loaded, *files);
  EXPECT_EQ(invalid.error, SaveError::NotFound) << invalid.reason;
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST_F(Win32FileAccessTest, APathThatLeadsElsewhereOnceLockedIsNotWrittenThrough) {
  struct Case {
    const char* what;
    bool anotherSaveThere;  // a new folder of the old name, holding another save
    SaveError save;
  };
  const Case cases[] = {
      {"its folder renamed, another put in its place", true, SaveError::NotSameFile},
      {"its folder renamed away", false, SaveError::NotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempDir caseDir;
    const fs::path folder = caseDir.path() / "saves";
    const fs::path moved = caseDir.path() / "moved";
    fs::create_directory(folder);
    const std::string inFolder = (folder / "SAVE01.BIOHAZARD2").string();
    WriteBytes(inFolder, before);
    OpenedSave state;
    ASSERT_TRUE(LoadSave(inFolder, state.inventory, state.loaded, *files).ok());
    state.inventory.box[kEditedBoxSlot] = kEdit;
    Bytes theirs = before;
    theirs[BoxAt(50)] = std::byte{63};

    // Our share mode keeps the file itself in place; the folder on its way
    // is another matter.
    bool renamed = false;
    DWORD refusal = 0;
    const auto swapping = MakeWin32FileAccess([&](const std::string&) {
      renamed = MoveFileExW(folder.wstring().c_str(), moved.wstring().c_str(), 0) != FALSE;
      refusal = renamed ? 0 : GetLastError();
      if (renamed && c.anotherSaveThere) {
        fs::create_directory(folder);
        WriteBytes(inFolder, theirs);
      }
    });
    const SaveResult saved = WriteSave(inFolder, *state.loaded, state.inventory, *swapping);
    if (!renamed) {
      GTEST_SKIP() << "this system keeps a folder from being renamed while a file in it is open (error " << refusal
                   << "), so the path cannot come to lead elsewhere this way";
    }
    EXPECT_EQ(saved.error, c.save) << saved.reason;
    EXPECT_FALSE(saved.fileStateUncertain());
    EXPECT_EQ(ReadBytes((moved / "SAVE01.BIOHAZARD2").string()), before);
    if (c.anotherSaveThere) {
      EXPECT_EQ(ReadBytes(inFolder), theirs);
    }
  }
}

TEST_F(Win32FileAccessTest, TheUncachedReadBackSeesTheWriteAndKeepsOtherProgramsOut) {
  // 1736 bytes: the aligned span read around the inventory runs past the
  // end of the file.
  for (const std::size_t size : {std::size_t{1736}, std::size_t{8192}}) {
    SCOPED_TRACE(size);
    WriteBytes(path, SampleSave(size));
    std::unique_ptr<OpenFile> file;
    const IoStatus opened = files->Open(path, OpenMode::ReadWrite, file);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    RegionBytes region{};
    ASSERT_TRUE(file->ReadAt(kRegionOffset, region).ok());
    region[200] ^= std::byte{0xFF};
    ASSERT_TRUE(file->WriteAt(kRegionOffset, region).ok());
    ASSERT_TRUE(file->Flush().ok());
    RegionBytes stored{};
    const IoStatus read = file->ReadStoredAt(kRegionOffset, stored);
    ASSERT_TRUE(read.ok()) << read.reason;
    EXPECT_EQ(stored, region);

    // The file is ours alone again afterwards: nobody else gets a lock.
    const UniqueHandle other = OpenAsAnotherProgram(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(other) << "CreateFileW error " << GetLastError();
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(kRegionOffset);
    EXPECT_FALSE(LockFileEx(other.get(), LOCKFILE_FAIL_IMMEDIATELY, 0, kRegionSize, 0, &at));
    file.reset();
  }
}

TEST_F(Win32FileAccessTest, TheIdentityHoldsTheCreationTime) {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr) {
    GTEST_SKIP() << "Wine reports a creation time that every write moves on; it is not compared there";
  }
  WriteBytes(path, before);
  std::unique_ptr<OpenFile> file;
  ASSERT_TRUE(files->Open(path, OpenMode::Read, file).ok());
  FileInfo info;
  ASSERT_TRUE(file->Info(info).ok());
  const UniqueHandle other = OpenAsAnotherProgram(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_TRUE(other);
  FILETIME created{};
  ASSERT_TRUE(GetFileTime(other.get(), &created, nullptr, nullptr));
  EXPECT_NE(info.identity.created, 0U);
  EXPECT_EQ(info.identity.created, (static_cast<std::uint64_t>(created.dwHighDateTime) << 32U) | created.dwLowDateTime);
}

TEST_F(Win32FileAccessTest, TheReadOnlyAttributeRefusesTheSaveButNotTheLoad) {
  OpenedSave state = LoadedAndEdited();
  ASSERT_TRUE(state.loaded.has_value());
  ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
  // Writable again however the test ends, so that the folder can go.
  struct ClearReadOnly {
    std::wstring path;
    ~ClearReadOnly() { SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL); }
  };
  const ClearReadOnly clear{Wide(path)};
  if (OpenAsAnotherProgram(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE)) {
    GTEST_SKIP() << "this system lets a read-only file be opened for writing (Wine does, when run as root)";
  }
  const SaveResult save = WriteSave(path, *state.loaded, state.inventory, *files);
  EXPECT_EQ(save.error, SaveError::AccessDenied) << save.reason;
  OpenedSave reloaded;
  const SaveResult load = LoadSave(path, reloaded.inventory, reloaded.loaded, *files);
  EXPECT_TRUE(load.ok()) << load.reason;
  EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(Win32FileAccessTest, TheChoosersPathOpensTheListedFile) {
  // Listed in lower case, opened by the upper-cased name the chooser makes.
  WriteBytes(dir.file("save02.biohazard2"), before);
  ASSERT_EQ(NativePathStyle(), PathStyle::Windows);
  const std::string chosen = ChosenSavePath(dir.path().string(), "save02.biohazard2", NativePathStyle());
  EXPECT_EQ(chosen, dir.file("SAVE02.BIOHAZARD2"));
  OpenedSave state;
  const SaveResult load = LoadSave(chosen, state.inventory, state.loaded, *files);
  ASSERT_TRUE(load.ok()) << load.reason;
  state.inventory.box[kEditedBoxSlot] = kEdit;
  const SaveResult save = WriteSave(chosen, *state.loaded, state.inventory, *files);
  ASSERT_TRUE(save.ok()) << save.reason;
  EXPECT_EQ(ReadBytes(dir.file("save02.biohazard2"))[BoxAt(kEditedBoxSlot)], std::byte{kEdit.code});
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// The system's words for `error` in `language`, read the plain way; empty
// where the system has none in that language.
std::wstring FormattedBySystem(DWORD error, WORD language) {
  std::wstring buffer(1024, L'\0');
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                      language, buffer.data(), static_cast<DWORD>(buffer.size()), nullptr);
  buffer.resize(length);
  while (!buffer.empty() && std::iswspace(buffer.back()) != 0) {
    buffer.pop_back();
  }
  return buffer;
}

// `text` as UTF-16, or nothing when it is not valid UTF-8.
std::optional<std::wstring> FromUtf8(const std::string& text) {
  if (text.empty()) {
    return std::wstring();
  }
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) {
    return std::nullopt;
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

TEST(Win32SystemWords, AreTheSystemsOwnInUtf8WhateverTheCodePage) {
  const WORD japanese = MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN);
  const WORD english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  int japaneseChecked = 0;
  for (const DWORD error :
       {ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION, ERROR_ACCESS_DENIED, ERROR_DISK_FULL, ERROR_FILE_NOT_FOUND}) {
    for (const WORD language : {WORD{0}, english, japanese}) {
      SCOPED_TRACE(testing::Message() << "error " << error << ", language " << language);
      const std::wstring expected = FormattedBySystem(error, language);
      if (expected.empty()) {
        continue;  // no words in this language on this system
      }
      const std::string words = SystemWords(error, language);
      const std::optional<std::wstring> decoded = FromUtf8(words);
      ASSERT_TRUE(decoded.has_value()) << "not UTF-8";
      EXPECT_EQ(*decoded, expected);
      EXPECT_EQ(words.find_first_of("\r\n"), std::string::npos);
      if (language == japanese) {
        // Japanese words hold no character the ANSI code page of a
        // Western system could give; a '?' is one it could not.
        EXPECT_EQ(words.find('?'), std::string::npos);
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](char c) { return (c & 0x80) != 0; }));
        ++japaneseChecked;
      }
    }
  }
  if (japaneseChecked == 0) {
    std::cout << "this system has no Japanese words for its errors; only the user's language was checked\n";
  }
  // A code the system has no words for is told by its number.
  EXPECT_EQ(SystemWords(0x3FFFFFFFU, 0), "1073741823");
}

// Each Windows code has its kind, the call's name and the system's words;
// the common causes map to the same ones as on POSIX, so that the detail
// line says them in our own words in either language, and only the rest
// keep the system's.
TEST(Win32SystemWords, EachErrorHasItsKindAndTheCallsNameBeforeTheWords) {
  struct Case {
    DWORD error;
    IoErrorKind kind;
    SystemCause cause;
    std::string japanese;  // the detail line; empty: the system's words
  };
  const Case cases[] = {
      {ERROR_FILE_NOT_FOUND, IoErrorKind::NotFound, SystemCause::NotFound,
       "CreateFileW: ファイルかフォルダが見つかりません"},
      {ERROR_PATH_NOT_FOUND, IoErrorKind::NotFound, SystemCause::NotFound,
       "CreateFileW: ファイルかフォルダが見つかりません"},
      {ERROR_ACCESS_DENIED, IoErrorKind::AccessDenied, SystemCause::NoRights, "CreateFileW: 権限がありません"},
      {ERROR_WRITE_PROTECT, IoErrorKind::ReadOnly, SystemCause::ReadOnly, "CreateFileW: 読み取り専用です"},
      {ERROR_DISK_FULL, IoErrorKind::NoSpace, SystemCause::NoRoom, "CreateFileW: ディスクの空きがありません"},
      {ERROR_HANDLE_DISK_FULL, IoErrorKind::NoSpace, SystemCause::NoRoom, "CreateFileW: ディスクの空きがありません"},
      {ERROR_DISK_QUOTA_EXCEEDED, IoErrorKind::QuotaFull, SystemCause::QuotaFull,
       "CreateFileW: ディスクの使用量の上限に達しています"},
      {ERROR_SHARING_VIOLATION, IoErrorKind::Locked, SystemCause::InUse, "CreateFileW: 他のプログラムが使用中です"},
      {ERROR_LOCK_VIOLATION, IoErrorKind::Locked, SystemCause::InUse, "CreateFileW: 他のプログラムが使用中です"},
      {ERROR_CRC, IoErrorKind::Failed, SystemCause::IoError, "CreateFileW: 装置との読み書きでエラーが起きました"},
      {ERROR_IO_DEVICE, IoErrorKind::Failed, SystemCause::IoError, "CreateFileW: 装置との読み書きでエラーが起きました"},
      {1921 /* ERROR_CANT_RESOLVE_FILENAME */, IoErrorKind::NotFound, SystemCause::TooManyLinks,
       "CreateFileW: シンボリックリンクが多すぎるか、輪になっています"},
      {ERROR_INVALID_NAME, IoErrorKind::NotFound, SystemCause::Other, ""},
      {ERROR_TOO_MANY_OPEN_FILES, IoErrorKind::Failed, SystemCause::Other, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    IoStatus status = StatusFromLastError(c.error, "CreateFileW");
    EXPECT_EQ(status.kind, c.kind);
    EXPECT_EQ(status.system, c.cause);
    EXPECT_EQ(CauseOfLastError(c.error), c.cause);
    EXPECT_EQ(status.reason, "CreateFileW: " + SystemWords(c.error, 0));
    SaveResult result{SaveError::ReadFailed, status.reason, status.kind};
    result.system = status.system;
    result.call = status.call;
    EXPECT_EQ(FailureDetail(Text(Language::Japanese), result), c.japanese.empty() ? status.reason : c.japanese);
    if (!c.japanese.empty()) {
      EXPECT_EQ(FailureDetail(Text(Language::English), result),
                "CreateFileW: " + SystemCauseWords(Text(Language::English), c.cause));
    }
  }
}

TEST(Win32WriteFile, TheBytesAFailedWriteDidWriteAreCounted) {
  struct Case {
    const char* what;
    bool succeeded;
    DWORD written;
    DWORD error;
    std::size_t done;
    IoErrorKind kind;
  };
  constexpr DWORD kRequested = 304;
  const Case cases[] = {
      {"all written", true, kRequested, 0, kRequested, IoErrorKind::None},
      {"short, the rest asked for again", true, 100, 0, 100, IoErrorKind::None},
      {"disk full part way", false, 100, ERROR_DISK_FULL, 100, IoErrorKind::NoSpace},
      {"quota full part way", false, 7, ERROR_DISK_QUOTA_EXCEEDED, 7, IoErrorKind::QuotaFull},
      {"refused before any byte", false, 0, ERROR_LOCK_VIOLATION, 0, IoErrorKind::Locked},
      {"more than asked is not believed", false, kRequested + 50, ERROR_CRC, kRequested, IoErrorKind::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t done = 12345;
    const IoStatus status = StatusFromWriteFile(c.succeeded, c.written, kRequested, c.error, done);
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(status.kind, c.kind);
    if (!c.succeeded) {
      EXPECT_EQ(status.reason, "WriteFile: " + SystemWords(c.error, 0));
    }
  }
}

}  // namespace
}  // namespace varnok
