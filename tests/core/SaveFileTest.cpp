// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving the inventory on real files: the bytes written, the
// bytes kept, and every refusal leaving the file as it was.
#include "savefile/SaveFile.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <utility>

#include "FaultyFileAccess.h"
#include "TestFiles.h"
#include "Unprivileged.h"

namespace varnok {
namespace {

using test::BoxAt;
using test::Bytes;
using test::CarriedAt;
using test::MarkerAt;
using test::OpenedSave;
using test::ReadBytes;
using test::SampleSave;
using test::WriteBytes;

namespace fs = std::filesystem;

constexpr const char* kNoSymlinks =
    "cannot make symbolic links here (Wine only pretends to; Windows needs developer mode or admin rights)";

bool IsSymlink(const std::string& path) {
#ifdef _WIN32
  // MinGW's std::filesystem does not see links; the attributes show them.
  const DWORD attributes = GetFileAttributesW(fs::path(path).wstring().c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
  return fs::is_symlink(path);
#endif
}

// Makes `link` a symbolic link to `target`; false where this system cannot.
bool MakeSymlink(const std::string& target, const std::string& link) {
#ifdef _WIN32
  // MinGW's std::filesystem has no create_symlink, so ask Windows, and then
  // look: Wine's CreateSymbolicLinkW reports success without making a link.
  CreateSymbolicLinkW(fs::path(link).wstring().c_str(), fs::path(target).wstring().c_str(),
                      SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  return IsSymlink(link);
#else
  fs::create_symlink(target, link);
  return true;
#endif
}

// A state that already holds an inventory, so a refused load can be seen to
// leave it alone.
OpenedSave StateWithSentinel() {
  OpenedSave state;
  state.inventory.carried.fill({99, 42});
  state.inventory.box.fill({98, 41});
  return state;
}

void ExpectSentinel(const OpenedSave& state) {
  for (const ItemSlot& slot : state.inventory.carried) {
    EXPECT_EQ(slot, (ItemSlot{99, 42}));
  }
  for (const ItemSlot& slot : state.inventory.box) {
    EXPECT_EQ(slot, (ItemSlot{98, 41}));
  }
  EXPECT_FALSE(state.loaded.has_value());
}

// Every byte outside the slot code, count and marker bytes must be the same.
void ExpectOnlyInventoryBytesDiffer(const Bytes& before, const Bytes& after) {
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!IsSlotByte(i)) {
      ASSERT_EQ(before[i], after[i]) << "byte " << i << " changed";
    }
  }
}

class SaveFileTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::unique_ptr<FileAccess> files = MakePlatformFileAccess();
  std::string path = dir.file("SAVE01.BIOHAZARD2");
};

TEST_F(SaveFileTest, LoadReadsCodesAndCountsOfAllSlots) {
  WriteBytes(path, SampleSave());
  OpenedSave state;
  ASSERT_TRUE(LoadSave(path, state.inventory, state.loaded, *files).ok());
  EXPECT_EQ(state.inventory.carried[0], (ItemSlot{17, 15}));
  EXPECT_EQ(state.inventory.carried[3], (ItemSlot{20, 60}));
  EXPECT_EQ(state.inventory.carried[7], (ItemSlot{0, 0}));
  EXPECT_EQ(state.inventory.box[0], (ItemSlot{30, 3}));
  EXPECT_EQ(state.inventory.box[3], (ItemSlot{200, 7}));
  EXPECT_EQ(state.inventory.box[64], (ItemSlot{0, 0}));
}

TEST_F(SaveFileTest, SavingWithoutChangesKeepsEveryByteButTheMarkers) {
  Bytes before = SampleSave();
  // A stale marker on an ordinary carried item, and odd box marker bytes.
  test::SetSlot(before, CarriedAt(4), 35, 1, 1);
  test::SetSlot(before, BoxAt(0), 30, 3, 0xBEEF);
  WriteBytes(path, before);

  OpenedSave state;
  ASSERT_TRUE(LoadSave(path, state.inventory, state.loaded, *files).ok());
  ASSERT_TRUE(WriteSave(path, *state.loaded, state.inventory, *files).ok());
  const Bytes after = ReadBytes(path);

  ExpectOnlyInventoryBytesDiffer(before, after);
  Bytes expected = before;
  test::SetSlot(expected, CarriedAt(4), 35, 1, 0);  // carried markers are recomputed
  EXPECT_EQ(after, expected);
}

TEST_F(SaveFileTest, MarkersFollowTheWriteOrder) {
  Bytes before = SampleSave();
  WriteBytes(path, before);
  OpenedSave state;
  ASSERT_TRUE(LoadSave(path, state.inventory, state.loaded, *files).ok());

  // Only slots 0, 2, 4 and 6 are looked at: the weapon in slots 1 and 2 marks
  // slots 2 and 3 (slot 2 opens a pair) and leaves slot 1 at 0; the weapon
  // opening pair (4, 5) marks both, whatever slot 5 holds.
  state.inventory.carried = {{{1, 1}, {16, 100}, {16, 100}, {0, 0}, {18, 1}, {20, 5}, {0, 0}, {0, 0}}};
  state.inventory.box[1] = {30, 1};    // was 15 with marker 3: the 3 stays
  state.inventory.box[4] = {18, 1};    // now a two-slot weapon: marker becomes 3
  state.inventory.box[5] = {14, 100};  // on top of a pattern marker
  ASSERT_TRUE(WriteSave(path, *state.loaded, state.inventory, *files).ok());
  const Bytes after = ReadBytes(path);

  const std::uint16_t carriedMarkers[8] = {0, 0, 1, 2, 1, 2, 0, 0};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(MarkerAt(after, CarriedAt(i)), carriedMarkers[i]) << "carried " << i;
  }
  EXPECT_EQ(MarkerAt(after, BoxAt(1)), 3);
  EXPECT_EQ(MarkerAt(after, BoxAt(4)), 3);
  EXPECT_EQ(after[BoxAt(5) + 3], std::byte{0});
  EXPECT_EQ(MarkerAt(after, BoxAt(5)), 3);
  EXPECT_EQ(after[BoxAt(4)], std::byte{18});
  EXPECT_EQ(after[BoxAt(5) + 1], std::byte{100});
  ExpectOnlyInventoryBytesDiffer(before, after);
  // Box markers of untouched, ordinary slots keep the file's bytes.
  EXPECT_EQ(MarkerAt(after, BoxAt(2)), MarkerAt(before, BoxAt(2)));
}

TEST_F(SaveFileTest, SavingTwiceWorksAndFollowsTheLastWrite) {
  WriteBytes(path, SampleSave());
  OpenedSave state;
  ASSERT_TRUE(LoadSave(path, state.inventory, state.loaded, *files).ok());
  state.inventory.box[10] = {23, 100};
  ASSERT_TRUE(WriteSave(path, *state.loaded, state.inventory, *files).ok());
  state.inventory.box[11] = {24, 100};
  ASSERT_TRUE(WriteSave(path, *state.loaded, state.inventory, *files).ok());
  const Bytes after = ReadBytes(path);
  EXPECT_EQ(after[BoxAt(10)], std::byte{23});
  EXPECT_EQ(after[BoxAt(11)], std::byte{24});
}

TEST_F(SaveFileTest, SizesAtTheEdge) {
  for (const std::size_t size : {std::size_t{1736}, std::size_t{4} << 20U}) {
    const Bytes before = SampleSave(size);
    WriteBytes(path, before);
    OpenedSave state;
    ASSERT_TRUE(LoadSave(path, state.inventory, state.loaded, *files).ok()) << size;
    state.inventory.carried[5] = {7, 15};
    ASSERT_TRUE(WriteSave(path, *state.loaded, state.inventory, *files).ok()) << size;
    const Bytes after = ReadBytes(path);
    ExpectOnlyInventoryBytesDiffer(before, after);
    EXPECT_EQ(after[CarriedAt(5)], std::byte{7});
  }
}

TEST_F(SaveFileTest, LoadFollowsASymbolicLink) {
  WriteBytes(path, SampleSave());
  const std::string link = dir.file("link.BIOHAZARD2");
  if (!MakeSymlink(path, link)) {
    GTEST_SKIP() << kNoSymlinks;
  }
  OpenedSave state;
  ASSERT_TRUE(LoadSave(link, state.inventory, state.loaded, *files).ok());
  state.inventory.box[20] = {25, 100};
  ASSERT_TRUE(WriteSave(link, *state.loaded, state.inventory, *files).ok());
  EXPECT_EQ(ReadBytes(path)[BoxAt(20)], std::byte{25});
  EXPECT_TRUE(IsSymlink(link));
}

TEST_F(SaveFileTest, LoadRefusesWhatIsNotASave) {
  struct Case {
    const char* what;
    std::function<std::string(const test::TempDir&)> make;
    SaveError error;
  };
  auto sized = [](std::size_t size) {
    return [size](const test::TempDir& d) {
      const std::string p = d.file("short.BIOHAZARD2");
      WriteBytes(p, test::PatternBytes(size));
      return p;
    };
  };
  const Case cases[] = {
      {"missing", [](const test::TempDir& d) { return d.file("none.BIOHAZARD2"); }, SaveError::NotFound},
      {"dangling link",
       [](const test::TempDir& d) {
         const std::string p = d.file("dangling.BIOHAZARD2");
         return MakeSymlink(d.file("gone"), p) ? p : std::string();
       },
       SaveError::NotFound},
      {"directory",
       [](const test::TempDir& d) {
         const std::string p = d.file("dir.BIOHAZARD2");
         fs::create_directory(p);
         return p;
       },
       SaveError::NotRegularFile},
#ifdef _WIN32
      // Windows keeps pipes out of folders; Win32FileAccessTest tries them.
      {"character device", [](const test::TempDir&) { return std::string("NUL"); }, SaveError::NotRegularFile},
#else
      {"fifo",
       [](const test::TempDir& d) {
         const std::string p = d.file("fifo.BIOHAZARD2");
         ::mkfifo(p.c_str(), 0600);
         return p;
       },
       SaveError::NotRegularFile},
      {"character device", [](const test::TempDir&) { return std::string("/dev/null"); }, SaveError::NotRegularFile},
#endif
      {"empty", sized(0), SaveError::TooShort},
      {"one byte", sized(1), SaveError::TooShort},
      {"one byte short", sized(1735), SaveError::TooShort},
      {"path through a file",
       [](const test::TempDir& d) {
         WriteBytes(d.file("plain"), SampleSave());
         return d.file("plain") + "/x.BIOHAZARD2";
       },
       SaveError::NotFound},
  };
  std::string cannotMake;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir caseDir;
    const std::string casePath = c.make(caseDir);
    if (casePath.empty()) {
      cannotMake += std::string(" [") + c.what + "]";
      continue;
    }
    const bool existed = fs::exists(fs::symlink_status(casePath));
    OpenedSave state = StateWithSentinel();
    const SaveResult result = LoadSave(casePath, state.inventory, state.loaded, *files);
    EXPECT_EQ(result.error, c.error) << result.reason;
    ExpectSentinel(state);
    EXPECT_EQ(fs::exists(fs::symlink_status(casePath)), existed);
  }
  if (!cannotMake.empty()) {
    GTEST_SKIP() << "the other cases ran; not tried:" << cannotMake << ": " << kNoSymlinks;
  }
}

TEST_F(SaveFileTest, SaveRefusesWhenTheFileIsNoLongerWhatWasLoaded) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> change;
    SaveError error;
    bool fileRemains;
  };
  const Case cases[] = {
      {"deleted", [](const std::string& p) { fs::remove(p); }, SaveError::NotFound, false},
      {"replaced by another file",
       [](const std::string& p) {
         WriteBytes(p + ".new", SampleSave());
         fs::rename(p + ".new", p);
       },
       SaveError::NotSameFile, true},
      {"replaced by a directory",
       [](const std::string& p) {
         fs::remove(p);
         fs::create_directory(p);
       },
       SaveError::NotRegularFile, true},
      {"truncated", [](const std::string& p) { fs::resize_file(p, 1735); }, SaveError::TooShort, true},
      {"inventory changed by the game",
       [](const std::string& p) {
         Bytes bytes = ReadBytes(p);
         bytes[BoxAt(30)] = std::byte{40};
         WriteBytes(p, bytes);
       },
       SaveError::ChangedOnDisk, true},
      {"only a marker changed",
       [](const std::string& p) {
         Bytes bytes = ReadBytes(p);
         bytes[CarriedAt(0) + 2] = std::byte{0};
         WriteBytes(p, bytes);
       },
       SaveError::ChangedOnDisk, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir caseDir;
    const std::string casePath = caseDir.file("SAVE02.BIOHAZARD2");
    WriteBytes(casePath, SampleSave());
    OpenedSave state;
    ASSERT_TRUE(LoadSave(casePath, state.inventory, state.loaded, *files).ok());
    state.inventory.carried[6] = {21, 100};

    c.change(casePath);
    const bool isFile = fs::is_regular_file(casePath);
    const Bytes between = isFile ? ReadBytes(casePath) : Bytes{};
    const SaveResult result = WriteSave(casePath, *state.loaded, state.inventory, *files);
    EXPECT_EQ(result.error, c.error) << result.reason;
    EXPECT_FALSE(result.fileStateUncertain());
    EXPECT_EQ(fs::exists(casePath), c.fileRemains);
    if (isFile) {
      EXPECT_EQ(ReadBytes(casePath), between);
    }
  }
}

// Renames a folder the way another program would: MinGW's std::filesystem
// asks Windows to replace an existing target, which a folder cannot be.
bool RenameFolder(const fs::path& from, const fs::path& to) {
#ifdef _WIN32
  return MoveFileExW(from.wstring().c_str(), to.wstring().c_str(), 0) != FALSE;
#else
  std::error_code error;
  fs::rename(from, to, error);
  return !error;
#endif
}

TEST_F(SaveFileTest, AFileReplacedWhileSavingGetsItsOriginalBackAndTheSaveIsRefused) {
  // A game that saves by renaming a new file over the old one may do so at
  // any moment after the lock. Whatever we wrote went into the old file,
  // which no longer has the name: it must get its bytes back, and the user
  // must not be told that the save worked.
  struct Swap {
    const char* what;
    bool posixOnly;  // Windows keeps an open file from being renamed or removed
    bool anotherSaveThere;
    SaveError error;
  };
  const Swap swaps[] = {
      {"another file renamed over it", true, true, SaveError::NotSameFile},
      {"removed", true, false, SaveError::NotFound},
      {"its folder renamed, another put in its place", false, true, SaveError::NotSameFile},
      {"its folder renamed away", false, false, SaveError::NotFound},
  };
  const std::pair<test::SaveStage, const char*> stages[] = {
      {test::SaveStage::AfterWrites, "after the writes"},
      {test::SaveStage::AfterFlush, "after the flush"},
      {test::SaveStage::AfterReadBack, "after the read-back"},
  };
  std::string notTried;
  for (const Swap& swap : swaps) {
#ifdef _WIN32
    if (swap.posixOnly) {
      continue;
    }
#endif
    for (const auto& [stage, when] : stages) {
      SCOPED_TRACE(std::string(swap.what) + " " + when);
      const test::TempDir caseDir;
      const fs::path folder = caseDir.path() / "saves";
      const fs::path moved = caseDir.path() / "moved";
      fs::create_directory(folder);
      const std::string casePath = (folder / "SAVE03.BIOHAZARD2").string();
      const Bytes before = SampleSave();
      WriteBytes(casePath, before);
#ifndef _WIN32
      // A second name, so that the file we loaded can still be read once
      // the path has lost it.
      fs::create_hard_link(casePath, caseDir.path() / "loaded");
      const fs::path loadedFile = swap.posixOnly ? caseDir.path() / "loaded" : moved / "SAVE03.BIOHAZARD2";
#else
      const fs::path loadedFile = moved / "SAVE03.BIOHAZARD2";
#endif
      OpenedSave state;
      ASSERT_TRUE(LoadSave(casePath, state.inventory, state.loaded, *files).ok());
      state.inventory.box[20] = {23, 100};
      Bytes theirs = before;
      theirs[BoxAt(40)] = std::byte{63};

      bool swapped = false;
      test::Faults faults;
      faults.atStage = [&](test::SaveStage reached) {
        if (reached != stage) {
          return;
        }
        if (swap.posixOnly) {
          if (swap.anotherSaveThere) {
            WriteBytes(casePath + ".new", theirs);
            fs::rename(casePath + ".new", casePath);
          } else {
            fs::remove(casePath);
          }
          swapped = true;
          return;
        }
        swapped = RenameFolder(folder, moved);
        if (swapped && swap.anotherSaveThere) {
          fs::create_directory(folder);
          WriteBytes(casePath, theirs);
        }
      };
      test::FaultyFileAccess swapping(faults);
      const SaveResult result = WriteSave(casePath, *state.loaded, state.inventory, swapping);
      if (!swapped) {
        notTried += std::string(" ") + swap.what + " " + when + ";";
        continue;
      }
      EXPECT_EQ(result.error, swap.error) << result.reason;
      EXPECT_FALSE(result.fileStateUncertain());
      EXPECT_EQ(ReadBytes(loadedFile.string()), before);
      EXPECT_EQ(fs::exists(casePath), swap.anotherSaveThere);
      if (swap.anotherSaveThere) {
        EXPECT_EQ(ReadBytes(casePath), theirs);
      }
    }
  }
  if (!notTried.empty()) {
    GTEST_SKIP() << "this system keeps a folder from being renamed while a file in it is open; not tried:" << notTried;
  }
}

TEST_F(SaveFileTest, AFileReplacedWhileSavingWhoseRestoreCannotBeConfirmedIsUncertain) {
  const fs::path folder = dir.path() / "saves";
  fs::create_directory(folder);
  const std::string casePath = (folder / "SAVE04.BIOHAZARD2").string();
  WriteBytes(casePath, SampleSave());
  OpenedSave state;
  ASSERT_TRUE(LoadSave(casePath, state.inventory, state.loaded, *files).ok());
  state.inventory.box[20] = {23, 100};
  bool swapped = false;
  test::Faults faults;
  faults.corruptLaterReadBacks = true;
  faults.atStage = [&](test::SaveStage reached) {
    if (reached == test::SaveStage::AfterReadBack) {
      swapped = RenameFolder(folder, dir.path() / "moved");
    }
  };
  test::FaultyFileAccess swapping(faults);
  const SaveResult result = WriteSave(casePath, *state.loaded, state.inventory, swapping);
  if (!swapped) {
    GTEST_SKIP() << "this system keeps a folder from being renamed while a file in it is open";
  }
  EXPECT_EQ(result.error, SaveError::CheckRestoreFailed) << result.reason;
  EXPECT_TRUE(result.fileStateUncertain());
}

TEST_F(SaveFileTest, PermissionsAreRespected) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows grants access by ACL, not by a user id a child could drop; "
                  "Win32FileAccessTest covers the read-only attribute";
#else
  // The child process cannot reach a 0700 temporary folder of root's.
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const Bytes before = SampleSave();
  WriteBytes(path, before);

  fs::permissions(path, fs::perms::none);
  const std::optional<int> load = test::RunUnprivileged([&] {
    auto childFiles = MakePlatformFileAccess();
    OpenedSave state;
    return static_cast<int>(LoadSave(path, state.inventory, state.loaded, *childFiles).error);
  });
  if (!load) {
    GTEST_SKIP() << "cannot run as an unprivileged user here";
  }
  EXPECT_EQ(*load, static_cast<int>(SaveError::AccessDenied));

  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::optional<int> save = test::RunUnprivileged([&] {
    auto childFiles = MakePlatformFileAccess();
    OpenedSave state;
    if (!LoadSave(path, state.inventory, state.loaded, *childFiles).ok()) {
      return 100;
    }
    state.inventory.carried[0] = {1, 1};
    return static_cast<int>(WriteSave(path, *state.loaded, state.inventory, *childFiles).error);
  });
  ASSERT_TRUE(save.has_value());
  EXPECT_EQ(*save, static_cast<int>(SaveError::AccessDenied));
  fs::permissions(path, fs::perms::owner_all);
  EXPECT_EQ(ReadBytes(path), before);
#endif
}

TEST_F(SaveFileTest, FailedWritesAreUndone) {
  struct Case {
    const char* what;
    test::Faults faults;
    SaveError error;
    bool uncertain;
  };
  auto faults = [](auto set) {
    test::Faults f;
    set(f);
    return f;
  };
  const Case cases[] = {
      {"write fails at once", faults([](test::Faults& f) { f.failWritesAfter = 0; }), SaveError::WriteFailed, false},
      {"write fails part way", faults([](test::Faults& f) { f.failWritesAfter = 100; }), SaveError::WriteFailed, false},
      {"read-back differs", faults([](test::Faults& f) { f.corruptReadBack = true; }), SaveError::ReadBackDiffers,
       false},
      {"read-back and the restore's read-back differ", faults([](test::Faults& f) {
         f.corruptReadBack = true;
         f.corruptLaterReadBacks = true;
       }),
       SaveError::CheckRestoreFailed, true},
      {"flush fails", faults([](test::Faults& f) { f.failFirstFlush = true; }), SaveError::FlushFailed, true},
      {"write and restore fail", faults([](test::Faults& f) {
         f.failWritesAfter = 100;
         f.failLaterWrites = true;
       }),
       SaveError::RestoreFailed, true},
      {"read before writing fails", faults([](test::Faults& f) { f.failFirstRead = true; }), SaveError::ReadFailed,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes before = SampleSave();
    WriteBytes(path, before);
    OpenedSave state;
    ASSERT_TRUE(LoadSave(path, state.inventory, state.loaded, *files).ok());
    state.inventory.carried = {};
    state.inventory.box.fill({16, 100});

    test::FaultyFileAccess faulty(c.faults);
    const SaveResult result = WriteSave(path, *state.loaded, state.inventory, faulty);
    EXPECT_EQ(result.error, c.error) << result.reason;
    EXPECT_EQ(result.fileStateUncertain(), c.uncertain);
    if (!c.uncertain) {
      EXPECT_EQ(ReadBytes(path), before);
      // After an undone write the same state can still be saved for real.
      EXPECT_TRUE(WriteSave(path, *state.loaded, state.inventory, *files).ok());
    }
  }
}

TEST_F(SaveFileTest, ASaveAfterAnUncertainOneFinishesIt) {
  struct Case {
    const char* what;
    test::Faults faults;
    // Another program's byte in the carried list before the retry: neither
    // what we loaded nor what we meant to write.
    bool foreignByte;
    SaveError retry;
  };
  test::Faults partWayThenRestoreFails;
  partWayThenRestoreFails.failWritesAfter = 100;
  partWayThenRestoreFails.failLaterWrites = true;
  test::Faults flushFails;
  flushFails.failFirstFlush = true;
  const Case cases[] = {
      {"write part way, restore fails", partWayThenRestoreFails, false, SaveError::None},
      {"flush fails", flushFails, false, SaveError::None},
      {"write part way, restore fails, then another program", partWayThenRestoreFails, true, SaveError::ChangedOnDisk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes before = SampleSave();
    WriteBytes(path, before);
    OpenedSave state;
    ASSERT_TRUE(LoadSave(path, state.inventory, state.loaded, *files).ok());
    const RegionBytes loaded = state.loaded->region;
    state.inventory.carried = {};
    state.inventory.box.fill({16, 100});
    const RegionBytes intended = ComposeRegion(loaded, Inventory{state.inventory.carried, state.inventory.box});

    test::FaultyFileAccess faulty(c.faults);
    const SaveResult first = WriteSave(path, *state.loaded, state.inventory, faulty);
    ASSERT_TRUE(first.fileStateUncertain()) << first.reason;
    // Still the last region known to be in the file.
    EXPECT_EQ(state.loaded->region, loaded);
    Bytes between = ReadBytes(path);
    if (c.foreignByte) {
      between[CarriedAt(7)] = std::byte{0xEE};
      WriteBytes(path, between);
    }

    const SaveResult retry = WriteSave(path, *state.loaded, state.inventory, *files);
    EXPECT_EQ(retry.error, c.retry) << retry.reason;
    Bytes expected = before;
    PutRegion(expected, intended);
    if (retry.ok()) {
      EXPECT_EQ(ReadBytes(path), expected);
      EXPECT_EQ(state.loaded->region, intended);
      EXPECT_TRUE(state.loaded->uncertainWrites.empty());
    } else {
      EXPECT_EQ(ReadBytes(path), between);
      EXPECT_EQ(state.loaded->region, loaded);
    }
  }
}

// A later attempt that fails without putting the file right leaves the mix
// of the uncertain one there: it must say so rather than "unchanged".
TEST_F(SaveFileTest, AFailureAfterAnUncertainSaveSaysTheMixMayRemain) {
  WriteBytes(path, SampleSave());
  OpenedSave state;
  ASSERT_TRUE(LoadSave(path, state.inventory, state.loaded, *files).ok());
  state.inventory.box.fill({16, 100});
  test::Faults flushFails;
  flushFails.failFirstFlush = true;
  test::FaultyFileAccess first(flushFails);
  const SaveResult uncertain = WriteSave(path, *state.loaded, state.inventory, first);
  ASSERT_TRUE(uncertain.fileStateUncertain());
  EXPECT_FALSE(uncertain.earlierAttemptUncertain);

  test::Faults writeFails;
  writeFails.failWritesAfter = 0;
  test::FaultyFileAccess second(writeFails);
  const SaveResult failed = WriteSave(path, *state.loaded, state.inventory, second);
  EXPECT_EQ(failed.error, SaveError::WriteFailed);
  EXPECT_FALSE(failed.fileStateUncertain());
  EXPECT_TRUE(failed.earlierAttemptUncertain);

  // Once a save went through, nothing of the earlier attempt is left.
  ASSERT_TRUE(WriteSave(path, *state.loaded, state.inventory, *files).ok());
  test::FaultyFileAccess third(writeFails);
  const SaveResult afterGood = WriteSave(path, *state.loaded, state.inventory, third);
  EXPECT_EQ(afterGood.error, SaveError::WriteFailed);
  EXPECT_FALSE(afterGood.earlierAttemptUncertain);
}

// What a save leaves as the file's known contents is what it read back: a
// byte another program wrote into the gap meanwhile is part of the file now,
// and the next save must not refuse over it.
TEST_F(SaveFileTest, TheNextSaveAcceptsWhatAnotherProgramWroteIntoTheGap) {
  const Bytes before = SampleSave();
  WriteBytes(path, before);
  OpenedSave state;
  ASSERT_TRUE(LoadSave(path, state.inventory, state.loaded, *files).ok());
  state.inventory.box[3] = {23, 100};
  constexpr std::size_t kForeign = kGapOffset + 5;
  test::Faults faults;
  faults.beforeFirstWrite = [&] {
    Bytes now = ReadBytes(path);
    now[kForeign] = ~now[kForeign];
    WriteBytes(path, now);
  };
  test::FaultyFileAccess foreign(faults);
  ASSERT_TRUE(WriteSave(path, *state.loaded, state.inventory, foreign).ok());
  const Bytes written = ReadBytes(path);
  EXPECT_TRUE(std::equal(state.loaded->region.begin(), state.loaded->region.end(),
                         written.begin() + static_cast<std::ptrdiff_t>(kRegionOffset)));
#ifndef _WIN32
  // Windows keeps other programs from writing while we hold the file, so
  // only here does the other program's byte get in.
  EXPECT_EQ(written[kForeign], ~before[kForeign]);
#endif

  state.inventory.box[4] = {24, 2};
  const SaveResult next = WriteSave(path, *state.loaded, state.inventory, *files);
  EXPECT_TRUE(next.ok()) << static_cast<int>(next.error);
  EXPECT_EQ(ReadBytes(path)[kForeign], written[kForeign]);
}

TEST_F(SaveFileTest, ANewLoadForgetsAnUncertainSave) {
  WriteBytes(path, SampleSave());
  OpenedSave state;
  ASSERT_TRUE(LoadSave(path, state.inventory, state.loaded, *files).ok());
  state.inventory.box.fill({16, 100});
  test::Faults faults;
  faults.failWritesAfter = 100;
  faults.failLaterWrites = true;
  test::FaultyFileAccess faulty(faults);
  ASSERT_EQ(WriteSave(path, *state.loaded, state.inventory, faulty).error, SaveError::RestoreFailed);
  ASSERT_FALSE(state.loaded->uncertainWrites.empty());

  // Reopened: the mix is what the file holds now, and what a save checks.
  ASSERT_TRUE(LoadSave(path, state.inventory, state.loaded, *files).ok());
  EXPECT_TRUE(state.loaded->uncertainWrites.empty());
  const Bytes now = ReadBytes(path);
  EXPECT_TRUE(std::equal(state.loaded->region.begin(), state.loaded->region.end(),
                         now.begin() + static_cast<std::ptrdiff_t>(kRegionOffset)));
}

// Slot numbers against offsets worked out by hand from the file layout
// (carried slots from 1432, box slots from 1476, four bytes each): the first
// and last slot of each list and one in between. A slot written through its
// number must land on exactly those four bytes, marker little-endian, and
// read back through the region by the same number.
TEST(SaveFormat, SlotNumbersNameTheirListIndexAndBytes) {
  struct Row {
    std::size_t slot;
    SlotList list;
    std::size_t index;
    std::size_t offset;  // of the code byte in the file
  };
  const Row rows[] = {
      {0, SlotList::Carried, 0, 1432}, {1, SlotList::Carried, 1, 1436}, {7, SlotList::Carried, 7, 1460},
      {8, SlotList::Box, 0, 1476},     {9, SlotList::Box, 1, 1480},     {40, SlotList::Box, 32, 1604},
      {72, SlotList::Box, 64, 1732},
  };
  // Code 17, count 15, marker 0x0201 as the file holds them.
  const std::array<std::byte, 4> written = {std::byte{17}, std::byte{15}, std::byte{0x01}, std::byte{0x02}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.slot);
    EXPECT_EQ(IsCarriedSlot(row.slot), row.list == SlotList::Carried);
    EXPECT_EQ(ListOf(row.slot), row.list);
    EXPECT_EQ(IndexInList(row.slot), row.index);
    EXPECT_EQ(SlotNumber(row.list, row.index), row.slot);
    EXPECT_EQ(SlotOffset(row.slot), row.offset);
    EXPECT_EQ(SlotOffsetInRegion(row.slot), row.offset - 1432);
    EXPECT_EQ(MarkerOffset(row.slot), row.offset + 2);

    const Bytes before = test::PatternBytes(2048);
    Bytes bytes = before;
    WriteSlotAt(bytes, SlotOffset(row.slot), {17, 15, 0x0201});
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const bool inSlot = i >= row.offset && i < row.offset + written.size();
      const std::byte expected = inSlot ? written.at(i - row.offset) : before[i];
      ASSERT_EQ(bytes[i], expected) << "byte " << i;
    }
    EXPECT_EQ(ReadSlotAt(bytes, row.offset), (SlotBytes{17, 15, 0x0201}));
    const RegionBytes region = RegionIn(bytes);
    EXPECT_EQ(SlotIn(region, row.slot), (ItemSlot{17, 15}));
    EXPECT_EQ(MarkerIn(region, row.slot), 0x0201);
  }
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    EXPECT_EQ(SlotNumber(ListOf(slot), IndexInList(slot)), slot);
  }
}

// The bytes a save may write: each list's slots, not the bytes around the
// region nor the twelve-byte gap between the lists (1464..1475).
TEST(SaveFormat, SlotBytesEndAtTheGapAndTheRegion) {
  const std::pair<std::size_t, bool> rows[] = {
      {0, false},    {1431, false}, {1432, true}, {1463, true},  {1464, false},
      {1475, false}, {1476, true},  {1735, true}, {1736, false}, {4096, false},
  };
  for (const auto& [offset, slotByte] : rows) {
    EXPECT_EQ(IsSlotByte(offset), slotByte) << offset;
  }
}

}  // namespace
}  // namespace varnok
