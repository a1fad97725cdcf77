// SPDX-License-Identifier: GPL-3.0-or-later
// Every situation the file code can meet, as one table over real files: each
// row builds its situation, runs one load or save, and checks the error, what
// is on disk afterwards and where the code read and wrote.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "FaultyFileAccess.h"
#include "TestFiles.h"
#include "Unprivileged.h"
#include "savefile/SaveFile.h"
#include "savefile/SaveMessages.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::OpenedSave;

enum class Action { Load, Save };

// Own: this process. Unprivileged: a child process without root's rights,
// so that mode bits mean something even when the tests run as root.
enum class Rights { Own, Unprivileged };

enum class Outcome {
  Unchanged,  // every file byte for byte as before; nothing created or removed
  Written,    // the region holds the new inventory, every other byte as before
  Uncertain,  // every byte outside the region as before; each region byte old or new
};

struct Row {
  const char* name = "";
  Action action = Action::Load;
  // Load: puts whatever the row is about at `path`. Save: runs after the
  // sample save at `path` was loaded, and changes the file behind our back.
  std::function<void(const std::string& path)> setup = {};
  // A path outside the temporary folder, handed over instead of `path`.
  const char* elsewhere = nullptr;
  Rights rights = Rights::Own;
  test::Faults faults = {};
  SaveError error = SaveError::None;
  Outcome outcome = Outcome::Unchanged;
  // What the system said, where a row is about that.
  IoErrorKind cause = IoErrorKind::None;
  // Flushes of a save that got as far as writing: one for the save, one
  // more for a restore that got as far as its flush (which it makes to
  // confirm the file, even where nothing had to be put back).
  std::optional<int> flushes = std::nullopt;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The refusals that must come before the first write.
bool IsRefusal(SaveError error) {
  switch (error) {
    case SaveError::NotFound:
    case SaveError::NotRegularFile:
    case SaveError::AccessDenied:
    case SaveError::Locked:
    case SaveError::TooShort:
    case SaveError::ReadFailed:
    case SaveError::NotSameFile:
    case SaveError::ChangedOnDisk:
    case SaveError::BackupFailed:
      return true;
    case SaveError::None:
    case SaveError::WriteFailed:
    case SaveError::VerifyFailed:
    case SaveError::ReadBackDiffers:
    case SaveError::FlushFailed:
    case SaveError::RestoreFailed:
    case SaveError::CheckRestoreFailed:
      break;
  }
  return false;
}

std::uint64_t Fnv1a(const std::vector<char>& bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : bytes) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  return hash;
}

// Reads a regular file even when a row took the owner's read right away
// (which stops a test that does not run as root).
std::vector<char> ReadAll(const fs::path& path) {
  const fs::perms perms = fs::status(path).permissions();
  const bool unreadable = (perms & fs::perms::owner_read) == fs::perms::none;
  if (unreadable) {
    fs::permissions(path, fs::perms::owner_read, fs::perm_options::add);
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes(fs::file_size(path));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  if (unreadable) {
    fs::permissions(path, perms);
  }
  return bytes;
}

// One line per thing at a path, without following links and without opening
// anything but regular files: a FIFO or device must not be touched.
std::string Describe(const fs::path& path, bool withContent) {
  const fs::file_status status = fs::symlink_status(path);
  std::ostringstream line;
  line << static_cast<int>(status.type());
  if (status.type() == fs::file_type::not_found) {
    return line.str();
  }
  line << " mode " << std::oct << static_cast<unsigned>(status.permissions()) << std::dec;
  if (status.type() == fs::file_type::symlink) {
    line << " -> " << fs::read_symlink(path).string();
  }
  if (status.type() == fs::file_type::regular) {
    line << " size " << fs::file_size(path);
    if (withContent) {
      line << " fnv " << std::hex << Fnv1a(ReadAll(path));
    }
  }
  return line.str();
}

// Everything under `root`, and `target` wherever it is. Two equal snapshots
// mean no file was created, removed, retyped or changed by a single byte.
std::string Snapshot(const fs::path& root, const fs::path& target, bool withTargetContent) {
  std::map<std::string, std::string> lines;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    lines[entry.path().string()] = Describe(entry.path(), withTargetContent || entry.path() != target);
  }
  lines["target " + target.string()] = Describe(target, withTargetContent);
  std::string all;
  for (const auto& [name, line] : lines) {
    all += name + ": " + line + "\n";
  }
  return all;
}

SaveResult Perform(Action action, const std::string& path, OpenedSave& state, FileAccess& files) {
  return action == Action::Load ? LoadSave(path, state.inventory, state.loaded, files)
                                : WriteSave(path, *state.loaded, state.inventory, files);
}

RegionBytes RegionOf(const Bytes& bytes) { return RegionIn(bytes); }

RegionBytes RegionInFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(kRegionOffset));
  RegionBytes region{};
  in.read(reinterpret_cast<char*>(region.data()), static_cast<std::streamsize>(region.size()));
  EXPECT_TRUE(in.good()) << "cannot read the region of " << path;
  return region;
}

// Setups for the load rows.
auto Sized(std::size_t size) {
  return [size](const std::string& path) {
    test::WriteBytes(path, size >= kMinimumFileSize ? test::SampleSave(size) : test::PatternBytes(size));
  };
}

auto WithRights(fs::perms perms) {
  return [perms](const std::string& path) { fs::permissions(path, perms); };
}

test::Faults MakeFaults(const std::function<void(test::Faults&)>& set) {
  test::Faults faults;
  set(faults);
  return faults;
}

const std::vector<Row>& Rows() {
  using enum Action;
  using enum Outcome;
  static const std::vector<Row> rows = {
      // Loading.
      {.name = "load missing path", .error = SaveError::NotFound},
      {.name = "load dangling symlink",
       .setup = [](const std::string& p) { fs::create_symlink(p + ".gone", p); },
       .error = SaveError::NotFound},
      {.name = "load directory named like a save",
       .setup = [](const std::string& p) { fs::create_directory(p); },
       .error = SaveError::NotRegularFile},
#ifndef _WIN32
      // Opening a FIFO for reading would wait for a writer forever.
      {.name = "load fifo",
       .setup = [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       .error = SaveError::NotRegularFile},
      {.name = "load character device", .elsewhere = "/dev/null", .error = SaveError::NotRegularFile},
#endif
      {.name = "load 0 bytes", .setup = Sized(0), .error = SaveError::TooShort},
      {.name = "load 1 byte", .setup = Sized(1), .error = SaveError::TooShort},
      {.name = "load 1735 bytes", .setup = Sized(kMinimumFileSize - 1), .error = SaveError::TooShort},
      {.name = "load 1736 bytes works", .setup = Sized(kMinimumFileSize)},
      {.name = "load 8 MiB works", .setup = Sized(std::size_t{8} << 20U)},
      {.name = "load without read permission",
       .setup =
           [](const std::string& p) {
             Sized(2048)(p);
             WithRights(fs::perms::none)(p);
           },
       .rights = Rights::Unprivileged,
       .error = SaveError::AccessDenied},
      {.name = "load read of the region fails",
       .setup = Sized(2048),
       .faults = MakeFaults([](test::Faults& f) { f.failFirstRead = true; }),
       .error = SaveError::ReadFailed},
      {.name = "load reads come back short", .setup = Sized(2048), .faults = MakeFaults([](test::Faults& f) {
                                                                     f.shortReads = 7;
                                                                   })},

      // Saving: the file changed between load and save.
      {.name = "save after nothing changed on disk works", .action = Save, .outcome = Written, .flushes = 1},
      {.name = "save writes come back short",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) { f.shortWrites = 5; }),
       .outcome = Written,
       .flushes = 1},
      {.name = "save reads come back short",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) { f.shortReads = 7; }),
       .outcome = Written,
       .flushes = 1},
      {.name = "save file deleted after loading",
       .action = Save,
       .setup = [](const std::string& p) { fs::remove(p); },
       .error = SaveError::NotFound},
      {.name = "save file replaced by another file",
       .action = Save,
       .setup =
           [](const std::string& p) {
             test::WriteBytes(p + ".new", test::SampleSave());
             fs::rename(p + ".new", p);
           },
       .error = SaveError::NotSameFile},
      {.name = "save file replaced by a directory",
       .action = Save,
       .setup =
           [](const std::string& p) {
             fs::remove(p);
             fs::create_directory(p);
           },
       .error = SaveError::NotRegularFile},
      {.name = "save file truncated below 1736",
       .action = Save,
       .setup = [](const std::string& p) { fs::resize_file(p, kMinimumFileSize - 1); },
       .error = SaveError::TooShort},
      {.name = "save file's number given to a new file",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) { f.otherBirthTime = true; }),
       .error = SaveError::NotSameFile},
      {.name = "save on a read-only file system",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) { f.refuseWriting = IoErrorKind::ReadOnly; }),
       .error = SaveError::AccessDenied,
       .cause = IoErrorKind::ReadOnly},
      {.name = "save without write permission",
       .action = Save,
       .setup = WithRights(fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read),
       .rights = Rights::Unprivileged,
       .error = SaveError::AccessDenied},
      {.name = "save inventory changed on disk",
       .action = Save,
       .setup =
           [](const std::string& p) {
             Bytes bytes = test::ReadBytes(p);
             bytes[test::BoxAt(40)] = std::byte{44};
             test::WriteBytes(p, bytes);
           },
       .error = SaveError::ChangedOnDisk},
      {.name = "save gap between the lists changed on disk",
       .action = Save,
       .setup =
           [](const std::string& p) {
             Bytes bytes = test::ReadBytes(p);
             bytes[kGapOffset + kGapSize - 1] ^= std::byte{0xFF};
             test::WriteBytes(p, bytes);
           },
       .error = SaveError::ChangedOnDisk},

      // Saving: the system fails us part way.
      {.name = "save read of the region fails",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) { f.failFirstRead = true; }),
       .error = SaveError::ReadFailed},
      {.name = "save write fails at once",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) { f.failWritesAfter = 0; }),
       .error = SaveError::WriteFailed,
       .flushes = 1},
      {.name = "save write fails part way",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) { f.failWritesAfter = 100; }),
       .error = SaveError::WriteFailed,
       .flushes = 1},
      {.name = "save write fails after the carried list",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) { f.failWritesAfter = kWrittenParts[0].size; }),
       .error = SaveError::WriteFailed,
       .flushes = 1},
      {.name = "save flush fails",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) { f.failFirstFlush = true; }),
       .error = SaveError::FlushFailed,
       .outcome = Uncertain,
       .flushes = 2},
      {.name = "save read-back differs",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) { f.corruptReadBack = true; }),
       .error = SaveError::ReadBackDiffers,
       .flushes = 2},
      // The original bytes were put back, but the file does not show them:
      // nothing may claim it is unchanged, and every write went through.
      {.name = "save read-back and the restore's read-back differ",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) {
         f.corruptReadBack = true;
         f.corruptLaterReadBacks = true;
       }),
       .error = SaveError::CheckRestoreFailed,
       .outcome = Uncertain,
       .flushes = 2},
      {.name = "save read-back differs, the restore's write lands and fails",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) {
         f.corruptReadBack = true;
         f.failWritesAfter = kWrittenParts[0].size + kWrittenParts[1].size;
         f.failingWriteLands = true;
       }),
       .error = SaveError::CheckRestoreFailed,
       .outcome = Uncertain,
       .flushes = 1},
      {.name = "save write and restore fail",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) {
         f.failWritesAfter = 100;
         f.failLaterWrites = true;
       }),
       .error = SaveError::RestoreFailed,
       .outcome = Uncertain,
       .flushes = 0},
      // A full disk before the first byte: the file is seen to hold the
      // original, nothing is written back, so nothing can fail to be put
      // back, and the file is known to be unchanged.
      {.name = "save disk full before any byte",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) {
         f.failWritesAfter = 0;
         f.writeFailure = IoErrorKind::NoSpace;
         f.failLaterWrites = true;
       }),
       .error = SaveError::WriteFailed,
       .cause = IoErrorKind::NoSpace,
       .flushes = 1},
      // A write whose bytes reach the file although it fails and counts
      // none: the file changed all the same, and only a look tells.
      {.name = "save carried write lands and fails, restored",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) {
         f.failWritesAfter = 0;
         f.failingWriteLands = true;
       }),
       .error = SaveError::WriteFailed,
       .flushes = 1},
      {.name = "save box write lands and fails, restored",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) {
         f.failWritesAfter = kWrittenParts[0].size;
         f.failingWriteLands = true;
       }),
       .error = SaveError::WriteFailed,
       .flushes = 1},
      {.name = "save carried write lands and fails, restore fails",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) {
         f.failWritesAfter = 0;
         f.failingWriteLands = true;
         f.failLaterWrites = true;
       }),
       .error = SaveError::RestoreFailed,
       .outcome = Uncertain,
       .flushes = 0},
      {.name = "save box write lands and fails, restore fails",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) {
         f.failWritesAfter = kWrittenParts[0].size;
         f.failingWriteLands = true;
         f.failLaterWrites = true;
       }),
       .error = SaveError::RestoreFailed,
       .outcome = Uncertain,
       .flushes = 0},
      {.name = "save disk full after the carried list, restore fails",
       .action = Save,
       .faults = MakeFaults([](test::Faults& f) {
         f.failWritesAfter = kWrittenParts[0].size;
         f.writeFailure = IoErrorKind::NoSpace;
         f.failLaterWrites = true;
       }),
       .error = SaveError::RestoreFailed,
       .outcome = Uncertain,
       .cause = IoErrorKind::NoSpace,
       .flushes = 0},
  };
  return rows;
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      c = '_';
    }
  }
  return name;
}

OpenedSave StateWithSentinel() {
  OpenedSave state;
  state.inventory.carried.fill({99, 42});
  state.inventory.box.fill({98, 41});
  return state;
}

class FaultMatrix : public ::testing::TestWithParam<Row> {};

TEST_P(FaultMatrix, Row) {
  const Row& row = GetParam();
  const test::TempDir dir;
  const std::string made = dir.file("SAVE00.BIOHAZARD2");
  const std::string path = row.elsewhere != nullptr ? row.elsewhere : made;
  if (row.rights == Rights::Unprivileged) {
    // The child cannot reach into a 0700 temporary folder of root's.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }

  OpenedSave state = StateWithSentinel();
  const Bytes sample = test::SampleSave();
  if (row.action == Action::Save) {
    test::WriteBytes(made, sample);
    const auto plain = MakePlatformFileAccess();
    ASSERT_TRUE(LoadSave(made, state.inventory, state.loaded, *plain).ok());
    // Every slot changes, so that any part of the new region that reaches
    // the disk shows.
    state.inventory.carried = {};
    state.inventory.box.fill({16, 100});
  }
  if (row.setup) {
    row.setup(made);
  }
  const OpenedSave stateBefore = state;
  const std::string before = Snapshot(dir.path(), path, row.outcome == Outcome::Unchanged);

  test::FaultyFileAccess files(row.faults);
  SaveResult result;
  if (row.rights == Rights::Own) {
#ifndef _WIN32
    // A load that blocks (on the FIFO) ends the test process instead of
    // hanging until the test runner gives up.
    ::alarm(30);
#endif
    result = Perform(row.action, path, state, files);
#ifndef _WIN32
    ::alarm(0);
#endif
  } else {
    const std::optional<int> error = test::RunUnprivileged([&] {
      auto childFiles = MakePlatformFileAccess();
      return static_cast<int>(Perform(row.action, path, state, *childFiles).error);
    });
    if (!error) {
      GTEST_SKIP() << "cannot run a child process as an unprivileged user here";
    }
    result.error = static_cast<SaveError>(*error);
  }

  EXPECT_EQ(result.error, row.error) << result.reason;
  EXPECT_EQ(result.fileStateUncertain(), row.outcome == Outcome::Uncertain);
  // What the user reads of the file's fate is what became of it.
  if (row.action == Action::Save && !result.ok()) {
    const std::string message = SaveFailureMessage(Text(Language::Japanese), FrontEnd::Window, result);
    EXPECT_EQ(message.find("ファイルは変更されていません") != std::string::npos, row.outcome == Outcome::Unchanged)
        << message;
  }
  if (row.cause != IoErrorKind::None) {
    EXPECT_EQ(result.cause, row.cause);
  }
  if (row.flushes) {
    EXPECT_EQ(files.log().flushes, *row.flushes) << files.log().calls;
  }

  // The code never reads or writes outside the inventory region, and a
  // refusal writes nothing at all.
  for (const auto* ranges : {&files.log().readRanges, &files.log().writeRanges}) {
    for (const test::Access& access : *ranges) {
      EXPECT_GE(access.offset, kRegionOffset);
      EXPECT_LE(access.offset + access.size, kInventoryEnd) << "at " << access.offset;
    }
  }
  // Nor the twelve bytes between the lists, not even with their own values.
  for (const test::Access& access : files.log().writeRanges) {
    EXPECT_TRUE(access.offset + access.size <= kGapOffset || access.offset >= kGapOffset + kGapSize)
        << "write at " << access.offset << " of " << access.size;
  }
  if (IsRefusal(row.error)) {
    EXPECT_EQ(files.log().writes, 0);
  }
  // A save that worked checked what the device holds, after the flush.
  if (row.action == Action::Save && result.ok()) {
    const std::string& calls = files.log().calls;
    EXPECT_EQ(files.log().storedReads, 1);
    EXPECT_LT(calls.find('f'), calls.find('s')) << calls;
    EXPECT_EQ(calls.back(), 's') << calls;
  }

  // What is on disk now.
  EXPECT_EQ(Snapshot(dir.path(), path, row.outcome == Outcome::Unchanged), before);
  const RegionBytes newRegion =
      ComposeRegion(RegionOf(sample), Inventory{stateBefore.inventory.carried, stateBefore.inventory.box});
  if (row.outcome == Outcome::Written) {
    Bytes expected = sample;
    PutRegion(expected, newRegion);
    EXPECT_EQ(test::ReadBytes(made), expected);
  }
  if (row.outcome == Outcome::Uncertain) {
    const Bytes after = test::ReadBytes(made);
    ASSERT_EQ(after.size(), sample.size());
    for (std::size_t i = 0; i < sample.size(); ++i) {
      const bool inRegion = i >= kRegionOffset && i < kInventoryEnd;
      const bool oldOrNew = after[i] == sample[i] || (inRegion && after[i] == newRegion[i - kRegionOffset]);
      EXPECT_TRUE(oldOrNew) << "byte " << i;
    }
  }

  // What is in memory now; the child's memory is out of reach.
  if (row.rights == Rights::Unprivileged) {
    return;
  }
  if (row.action == Action::Load && result.ok()) {
    const RegionBytes region = RegionInFile(path);
    const Inventory inventory = ParseRegion(region);
    EXPECT_EQ(state.inventory.carried, inventory.carried);
    EXPECT_EQ(state.inventory.box, inventory.box);
    ASSERT_TRUE(state.loaded.has_value());
    EXPECT_EQ(state.loaded->region, region);
    return;
  }
  // A failed load leaves the sentinel; a save never touches the lists, and
  // remembers the new region only once it is on disk.
  EXPECT_EQ(state.inventory.carried, stateBefore.inventory.carried);
  EXPECT_EQ(state.inventory.box, stateBefore.inventory.box);
  ASSERT_EQ(state.loaded.has_value(), stateBefore.loaded.has_value());
  if (state.loaded) {
    EXPECT_EQ(state.loaded->identity, stateBefore.loaded->identity);
    EXPECT_EQ(state.loaded->region, result.ok() ? newRegion : stateBefore.loaded->region);
    // What an uncertain save tried to write is kept, so that a retry can
    // tell our own bytes from another program's.
    const std::vector<RegionBytes> tried =
        result.fileStateUncertain() ? std::vector<RegionBytes>{newRegion} : std::vector<RegionBytes>{};
    EXPECT_EQ(state.loaded->uncertainWrites, tried);
  }

  // Whatever a failing system left behind, the same edit saves once the
  // system works again, over our own bytes and no one else's.
  if (row.action == Action::Save && !IsRefusal(row.error)) {
    const auto plain = MakePlatformFileAccess();
    const SaveResult again = WriteSave(path, *state.loaded, state.inventory, *plain);
    EXPECT_TRUE(again.ok()) << static_cast<int>(again.error) << " " << again.reason;
    Bytes expected = sample;
    PutRegion(expected, newRegion);
    EXPECT_EQ(test::ReadBytes(made), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Situations, FaultMatrix, ::testing::ValuesIn(Rows()), RowName);

}  // namespace
}  // namespace varnok
