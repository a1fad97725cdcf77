// SPDX-License-Identifier: GPL-3.0-or-later
// Backups before a save writes: their folder and names, one per opening,
// the rotation, and a save that is refused, untouched, when its backup
// cannot be made.
#include "savefile/Backup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "FaultyFileAccess.h"
#include "FaultyFolderAccess.h"
#include "TestFiles.h"
#include "Unprivileged.h"
#include "savefile/SaveFile.h"
#include "savefile/SaveMessages.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::ReadBytes;
using test::SampleSave;
using test::WriteBytes;

// Runs real saves in a temporary folder and checks what the backup step leaves on disk. The usual
// path is to load the save, change a carried item and call WriteSave with a BackupRequest, which
// copies the old file into the backup folder before the save's first byte is written. Other tests
// call MakeBackup, BackupPlaceFor and ListBackups directly. Faulty file and folder accesses
// replace the platform's to make a chosen step fail, or to run code at the moment a backup gets
// its name. The clock is this fixed time, so backup names are known in advance and two backups can
// be made to fall in the same second.
constexpr LocalTime kTime{2026, 12, 15, 1, 2, 3};

TEST(BackupNameTest, NamesSayTheSaveAndTheTimeAndCountInOneSecond) {
  struct Case {
    std::string path;
    LocalTime time;
    int counter;
    std::string name;
  };
  // A BIOHAZARD2 ending is dropped in either case and written back in capitals, while another
  // ending stays part of the stem, as in "copy.bin". Counter 1 adds nothing to the name; from 2 on
  // it appears in brackets.
  const std::vector<Case> cases = {
      {"/games/bio2/SAVE03.BIOHAZARD2", kTime, 1, "SAVE03 2026-12-15 01-02-03.BIOHAZARD2"},
      {"SAVE03.biohazard2", kTime, 1, "SAVE03 2026-12-15 01-02-03.BIOHAZARD2"},
      {"/x/SAVE10.BIOHAZARD2", {2027, 1, 4, 23, 59, 59}, 2, "SAVE10 2027-01-04 23-59-59 (2).BIOHAZARD2"},
      {"/x/copy.bin", kTime, 12, "copy.bin 2026-12-15 01-02-03 (12).BIOHAZARD2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BackupName(SaveStem(c.path), c.time, c.counter), c.name) << c.path;
  }
  // The time shown to people has colons. File names use hyphens instead, as Windows allows no
  // colon in a name.
  EXPECT_EQ(ShownTime(kTime), "2026-12-15 01:02:03");
}

#ifdef _WIN32
TEST(BackupRootTest, TheLocalApplicationDataFolder) {
  const auto lookup = [](const std::optional<std::string>& local) {
    // The value is captured by copy because the returned lambda outlives the argument it was made
    // from. It answers for LOCALAPPDATA alone, so asking for another variable finds nothing.
    return [local](const char* name) { return std::string(name) == "LOCALAPPDATA" ? local : std::nullopt; };
  };
  EXPECT_EQ(BackupRootFrom(lookup("C:\\Users\\leon\\AppData\\Local")),
            "C:\\Users\\leon\\AppData\\Local\\Varnok\\backups");
  // A variable set to nothing counts as unset; otherwise the root would become a path without its
  // leading folder.
  EXPECT_EQ(BackupRootFrom(lookup("")), std::nullopt);
  EXPECT_EQ(BackupRootFrom(lookup(std::nullopt)), std::nullopt);
}
#else
TEST(BackupRootTest, TheDataFolderOfTheXdgRulesOrTheHome) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::optional<std::string> root;
  };
  // XDG_DATA_HOME is used if it is an absolute path, and a slash at its end is not doubled. Empty
  // or relative, it is passed over for .local/share under HOME. With no usable HOME either, there
  // is no root.
  const std::vector<Case> cases = {
      {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/leon"}}, "/data/varnok/backups"},
      {{{"XDG_DATA_HOME", "/data/"}, {"HOME", "/home/leon"}}, "/data/varnok/backups"},
      {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/leon"}}, "/home/leon/.local/share/varnok/backups"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/leon"}}, "/home/leon/.local/share/varnok/backups"},
      {{{"HOME", "/home/leon"}}, "/home/leon/.local/share/varnok/backups"},
      {{}, std::nullopt},
      {{{"HOME", ""}}, std::nullopt},
  };
  for (const Case& c : cases) {
    // The return type is spelled out because the two branches differ. An unset variable gives
    // nullopt and one set to nothing gives an empty string, so the rows can test both.
    const auto lookup = [&](const char* name) -> std::optional<std::string> {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    EXPECT_EQ(BackupRootFrom(lookup), c.root);
  }
}
#endif

// A folder of saves and a backup folder, both in one temporary folder.
class BackupTest : public ::testing::Test {
 protected:
  // The backup folder is named here but not created, so a test can tell whether a save made it.
  // The request holds a plain pointer to m_folders, which must stay alive as long as the request
  // is used.
  void SetUp() override {
    fs::create_directories(m_temp.path() / "game");
    m_save = (m_temp.path() / "game" / "SAVE03.BIOHAZARD2").string();
    m_original = SampleSave(8192);
    WriteBytes(m_save, m_original);
    m_request = {m_folders.get(), (m_temp.path() / "backups").string(), kTime, kBackupsKept};
  }

  // Every backup in the backup folder, by name, and any other file there.
  [[nodiscard]] std::vector<fs::path> FilesUnderRoot() const {
    // The error_code overloads make a missing root an empty list instead of an exception, which
    // the tests that expect no backup rely on. Temporary files are listed too, so an empty list
    // also proves that nothing half-made was left.
    std::vector<fs::path> found;
    const fs::path root = m_request.root;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
      if (it->is_regular_file()) {
        found.push_back(it->path());
      }
    }
    // Directory iteration has no fixed order; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
  }

  // Loads the save and saves it with carried slot 1 changed to `code`.
  SaveResult LoadAndSave(std::uint8_t code, FileAccess& files, const BackupRequest* request) {
    test::OpenedSave opened;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a SaveResult.
    EXPECT_TRUE(LoadSave(m_save, opened.inventory, opened.loaded, *m_files).ok());
    opened.inventory.carried[5] = {code, 1};
    return WriteSave(m_save, *opened.loaded, opened.inventory, files, request);
  }

  test::TempDir m_temp;
  std::unique_ptr<FileAccess> m_files = MakePlatformFileAccess();
  std::unique_ptr<FolderAccess> m_folders = MakePlatformFolderAccess();
  std::string m_save;
  Bytes m_original;
  BackupRequest m_request;
};

TEST_F(BackupTest, TheFirstSaveOfAnOpeningKeepsTheWholeFileAsItWasAndLaterOnesNone) {
  test::OpenedSave opened;
  ASSERT_TRUE(LoadSave(m_save, opened.inventory, opened.loaded, *m_files).ok());
  opened.inventory.carried[5] = {30, 2};
  const SaveResult first = WriteSave(m_save, *opened.loaded, opened.inventory, *m_files, &m_request);
  ASSERT_TRUE(first.ok()) << first.reason;
  EXPECT_TRUE(first.backup.copied);
  opened.inventory.carried[6] = {31, 2};
  // The same loaded save is written again. It remembers that its backup was made, so this write
  // succeeds without a second one and reports an empty path.
  const SaveResult second = WriteSave(m_save, *opened.loaded, opened.inventory, *m_files, &m_request);
  ASSERT_TRUE(second.ok());
  EXPECT_FALSE(second.backup.copied);
  EXPECT_TRUE(second.backup.path.empty());

  const std::vector<fs::path> files = FilesUnderRoot();
  ASSERT_EQ(files.size(), 1U);
  EXPECT_EQ(files.front().filename(), "SAVE03 2026-12-15 01-02-03.BIOHAZARD2");
  EXPECT_EQ(files.front().string(), first.backup.path);
  // Compared after both writes, so this also shows that the second save did not touch the backup.
  EXPECT_EQ(ReadBytes(files.front().string()), m_original);
  // Without a real change to the save, the comparison above would prove little.
  EXPECT_NE(ReadBytes(m_save), m_original);
  // Grouped under the save's folder, never beside the save.
  EXPECT_EQ(files.front().parent_path().filename().string().rfind("game ", 0), 0U);
  // The distance between the iterators is the number of entries in the folder: the save alone,
  // with no backup or temporary file next to it.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_temp.path() / "game"), fs::directory_iterator()), 1);
}

TEST_F(BackupTest, WithoutARequestNothingIsKept) {
  ASSERT_TRUE(LoadAndSave(30, *m_files, nullptr).ok());
  EXPECT_TRUE(FilesUnderRoot().empty());
  // Not even the empty folder is created when no backup is asked for.
  EXPECT_FALSE(fs::exists(m_request.root));
}

TEST_F(BackupTest, TwoBackupsInOneSecondBothStay) {
  ASSERT_TRUE(LoadAndSave(30, *m_files, &m_request).ok());
  // Taken between the two saves, because the second backup must hold the file as the first save
  // left it, not the original.
  const Bytes afterFirst = ReadBytes(m_save);
  const SaveResult second = LoadAndSave(31, *m_files, &m_request);
  ASSERT_TRUE(second.ok());
  ASSERT_TRUE(second.backup.copied);
  // The first backup already has the plain name for this second, so the next one gets the counter
  // (2) instead of replacing it.
  EXPECT_EQ(fs::path(second.backup.path).filename(), "SAVE03 2026-12-15 01-02-03 (2).BIOHAZARD2");
  EXPECT_EQ(ReadBytes(second.backup.path), afterFirst);
  BackupPlace place;
  ASSERT_TRUE(BackupPlaceFor(m_request.root, m_save, *m_folders, place).ok());
  std::vector<BackupEntry> entries;
  ASSERT_TRUE(ListBackups(place, *m_folders, entries).ok());
  ASSERT_EQ(entries.size(), 2U);
  EXPECT_EQ(entries[0].counter, 2);  // newest first
  EXPECT_EQ(entries[1].counter, 1);
}

TEST_F(BackupTest, ASaveLikeItsNewestBackupIsNotCopiedAgain) {
  const BackupOutcome first = MakeBackup(m_request, m_save, m_original);
  ASSERT_TRUE(first.ok());
  BackupRequest later = m_request;
  // One second later the plain name is free again, so a skipped copy can only come from comparing
  // contents.
  later.time.second += 1;
  const BackupOutcome again = MakeBackup(later, m_save, m_original);
  ASSERT_TRUE(again.ok());
  EXPECT_FALSE(again.copied);
  // The outcome is still a success and names the existing backup that already holds these bytes.
  EXPECT_EQ(again.path, first.path);
  EXPECT_EQ(FilesUnderRoot().size(), 1U);
  Bytes changed = m_original;
  changed[0] ^= std::byte{1};  // outside the inventory: still another file
  EXPECT_TRUE(MakeBackup(later, m_save, changed).copied);
  EXPECT_EQ(FilesUnderRoot().size(), 2U);
}

TEST_F(BackupTest, OnlyTheNewestAreKeptAndOnlyOnceTheNewOneIsThere) {
  BackupRequest request = m_request;
  request.keep = 3;
  std::vector<std::string> made;
  for (int i = 0; i < 5; ++i) {
    Bytes bytes = m_original;
    // A different first byte for each round keeps a backup from being skipped as equal to the
    // newest one.
    bytes[0] = std::byte(static_cast<unsigned char>(i));
    request.time.minute = 10 + i;
    const BackupOutcome outcome = MakeBackup(request, m_save, bytes);
    ASSERT_TRUE(outcome.ok());
    made.push_back(outcome.path);
  }
  const std::vector<fs::path> files = FilesUnderRoot();
  ASSERT_EQ(files.size(), 3U);
  // Five backups at minutes 10 to 14 with keep = 3 leave those of minutes 12, 13 and 14, which are
  // made[2] to made[4].
  for (int i = 2; i < 5; ++i) {
    EXPECT_TRUE(fs::exists(made[static_cast<std::size_t>(i)])) << made[static_cast<std::size_t>(i)];
  }
  // A backup that fails removes none of the old ones.
  test::FolderFaults faults;
  // The rename gives a finished backup its final name, so failing there is the latest point at
  // which old backups could have been removed too early.
  faults.failRename = IoErrorKind::NoSpace;
  test::FaultyFolderAccess failing(faults);
  request.folders = &failing;
  // A later time and new contents make sure this attempt gets as far as the rename.
  request.time.minute = 30;
  Bytes other = m_original;
  other[0] = std::byte{99};
  EXPECT_FALSE(MakeBackup(request, m_save, other).ok());
  // Still three: the old ones stayed, and the failed attempt left no file of its own.
  EXPECT_EQ(FilesUnderRoot().size(), 3U);
}

TEST_F(BackupTest, TwoFoldersSaveBackupsApartAndTwoWaysToOneFolderTogether) {
  // Both save folders are called "game" and both saves have the same file name, so the paths
  // differ just in the folders above. This also creates "other", which the detour below passes
  // through.
  fs::create_directories(m_temp.path() / "other" / "game");
  const std::string otherSave = (m_temp.path() / "other" / "game" / "SAVE03.BIOHAZARD2").string();
  WriteBytes(otherSave, m_original);
  BackupPlace here;
  BackupPlace there;
  BackupPlace roundabout;
  ASSERT_TRUE(BackupPlaceFor(m_request.root, m_save, *m_folders, here).ok());
  ASSERT_TRUE(BackupPlaceFor(m_request.root, otherSave, *m_folders, there).ok());
  // Leads through other/../game/. back to the first save, so the text of the path differs but the
  // folder is the same.
  const std::string detour = (m_temp.path() / "other" / ".." / "game" / "." / "SAVE03.BIOHAZARD2").string();
  ASSERT_TRUE(BackupPlaceFor(m_request.root, detour, *m_folders, roundabout).ok());
  EXPECT_NE(here.folder, there.folder);
  EXPECT_EQ(here.folder, roundabout.folder);
  // The folder's name starts with that of the save's folder, for people to recognise. What follows
  // is needed to tell two such folders apart and is not pinned here.
  EXPECT_EQ(fs::path(here.folder).filename().string().substr(0, 5), "game ");
  EXPECT_EQ(here.stem, "SAVE03");
}

// Each step of a backup that can fail, failing: the save is refused before
// its first byte is written, and no half-made backup stays behind.
TEST_F(BackupTest, ASaveWhoseBackupFailsIsNotWritten) {
  struct Case {
    const char* name;
    test::FolderFaults faults;
    BackupProblem problem;
    IoErrorKind cause;
  };
  // Each row is added without faults and then given them through cases.back(), so a fault line
  // belongs to the push_back just above it and must stay there.
  std::vector<Case> cases;
  cases.push_back({"folder cannot be made", {}, BackupProblem::FolderUnusable, IoErrorKind::AccessDenied});
  cases.back().faults.failMakeFolders = IoErrorKind::AccessDenied;
  cases.push_back({"no rights to create", {}, BackupProblem::WriteFailed, IoErrorKind::AccessDenied});
  cases.back().faults.failCreate = IoErrorKind::AccessDenied;
  cases.push_back({"disk full while writing", {}, BackupProblem::WriteFailed, IoErrorKind::NoSpace});
  cases.back().faults.fileFaults.failWritesAfter = 100;
  cases.back().faults.fileFaults.writeFailure = IoErrorKind::NoSpace;
  cases.push_back({"flush fails", {}, BackupProblem::WriteFailed, IoErrorKind::Failed});
  cases.back().faults.fileFaults.failFirstFlush = true;
  // No call fails in this case; the bytes read back just differ from those written. That is why
  // the cause is None.
  cases.push_back({"read-back differs", {}, BackupProblem::ReadBackDiffers, IoErrorKind::None});
  cases.back().faults.fileFaults.corruptReadBack = true;
  cases.push_back({"rename fails", {}, BackupProblem::WriteFailed, IoErrorKind::QuotaFull});
  cases.back().faults.failRename = IoErrorKind::QuotaFull;

  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::FaultyFolderAccess folders(c.faults);
    BackupRequest request = m_request;
    request.folders = &folders;
    // This file access has no faults and is here for its log, which counts the writes to the save.
    test::FaultyFileAccess files({});
    test::OpenedSave opened;
    ASSERT_TRUE(LoadSave(m_save, opened.inventory, opened.loaded, *m_files).ok());
    opened.inventory.carried[5] = {30, 2};
    const SaveResult result = WriteSave(m_save, *opened.loaded, opened.inventory, files, &request);
    EXPECT_EQ(result.error, SaveError::BackupFailed);
    EXPECT_EQ(result.backup.problem, c.problem);
    EXPECT_EQ(result.cause, c.cause);
    // The opening still counts as one without a backup.
    EXPECT_FALSE(opened.loaded->backedUp);
    // Unchanged bytes alone could also mean that the save was written and then put back. Zero
    // writes show that it was never touched.
    EXPECT_EQ(files.log().writes, 0);
    EXPECT_EQ(ReadBytes(m_save), m_original);
    EXPECT_TRUE(FilesUnderRoot().empty());
    // The message says why and that the file is as it was; the line below
    // it names the folder.
    const std::string message = SaveFailureMessage(Text(Language::Japanese), FrontEnd::Window, result);
    EXPECT_NE(message.find("バックアップを作れませんでした。"), std::string::npos) << message;
    const std::string detail = FailureDetail(Text(Language::Japanese), result);
    EXPECT_EQ(detail, "保存先: " + result.backup.folder);
    EXPECT_NE(message.find("ファイルは変更されていません。"), std::string::npos) << message;
    EXPECT_FALSE(result.backup.folder.empty());
  }
}

TEST_F(BackupTest, ABackupFolderThatIsAFileRefusesTheSave) {
  fs::create_directories(fs::path(m_request.root).parent_path());
  // An ordinary file now has the name the backup folder needs, so the folder cannot be created.
  WriteBytes(m_request.root, Bytes(10));
  const SaveResult result = LoadAndSave(30, *m_files, &m_request);
  EXPECT_EQ(result.error, SaveError::BackupFailed);
  EXPECT_EQ(result.backup.problem, BackupProblem::FolderUnusable);
  EXPECT_EQ(ReadBytes(m_save), m_original);
  const std::string english = SaveFailureMessage(Text(Language::English), FrontEnd::CommandLine, result);
  EXPECT_NE(english.find("A file stands where the folder should be."), std::string::npos) << english;
  // The command line's message also names the option for saving without a backup.
  EXPECT_NE(english.find("--no-backup"), std::string::npos) << english;
}

TEST_F(BackupTest, NoPlaceForBackupsRefusesTheSave) {
  BackupRequest request = m_request;
  // An empty root means there is no place for backups. The save is refused rather than written
  // without one.
  request.root.clear();
  const SaveResult result = LoadAndSave(30, *m_files, &request);
  EXPECT_EQ(result.error, SaveError::BackupFailed);
  EXPECT_EQ(result.backup.problem, BackupProblem::NoPlace);
  EXPECT_EQ(ReadBytes(m_save), m_original);
}

#ifndef _WIN32
TEST_F(BackupTest, ABackupFolderWeMayNotUseRefusesTheSave) {
  // As root the rights would not stop us; the child runs as nobody, so the
  // files it works on must be open to it.
  ::chmod(m_temp.path().c_str(), 0777);
  ::chmod((m_temp.path() / "game").c_str(), 0777);
  ::chmod(m_save.c_str(), 0666);
  struct Case {
    const char* name;
    mode_t mode;
  };
  // For the folder's owner, 0500 allows listing and entering but no new files, 0300 allows new
  // files but no listing, and 0000 allows nothing. Each must end as AccessDenied with the save
  // unchanged.
  const Case cases[] = {{"not writable", 0500}, {"not readable", 0300}, {"neither", 0000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(m_request.root);
    ::chmod(m_request.root.c_str(), c.mode);
    // The check runs in a child process, so its result comes back as an exit status: 0 if the save
    // was refused and the file is as it was, otherwise 1.
    const std::optional<int> status = test::RunUnprivileged([&] {
      const SaveResult result = LoadAndSave(30, *m_files, &m_request);
      const bool refused = result.error == SaveError::BackupFailed && result.cause == IoErrorKind::AccessDenied;
      return refused && ReadBytes(m_save) == m_original ? 0 : 1;
    });
    ::chmod(m_request.root.c_str(), 0700);
    // The folder's rights are restored before this check, so that the skip does not leave behind a
    // folder that cannot be cleaned up.
    if (!status) {
      GTEST_SKIP() << "cannot drop root's rights here";
    }
    EXPECT_EQ(*status, 0);
  }
}

// A crash between the backup and the save: the program ends once the
// backup has its name, before the save's first write.
TEST_F(BackupTest, ACrashAfterTheBackupLeavesTheBackupAndTheSaveAsTheyWere) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    test::FolderFaults faults;
    // _exit ends the child at once, without running destructors, much as a crash would. It also
    // keeps the child's copy of the fixture from cleaning up the folder that the parent still has
    // to look at.
    faults.afterRename = [](const std::string&) { ::_exit(0); };
    test::FaultyFolderAccess folders(faults);
    BackupRequest request = m_request;
    request.folders = &folders;
    LoadAndSave(30, *m_files, &request);
    ::_exit(1);  // the crash did not come
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // Status 0 comes from the hook. A 1 would mean that the save ran to its end without the backup
  // being renamed, and the checks below would say nothing about a crash.
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(m_save), m_original);
  const std::vector<fs::path> files = FilesUnderRoot();
  ASSERT_EQ(files.size(), 1U);  // no temporary file left beside it
  EXPECT_EQ(ReadBytes(files.front().string()), m_original);
}
#endif

TEST_F(BackupTest, ASaveReplacedAfterItsBackupIsNotWrittenAndTheBackupStays) {
  Bytes newer = SampleSave(8192);
  // A changed first byte makes the other program's file differ from the sample, so the checks
  // below can tell which one is on disk.
  newer[0] ^= std::byte{0xFF};
  std::error_code replaced;
  test::FolderFaults faults;
  // The hook runs once the backup has its name, which is after the save was loaded and copied but
  // before it is written.
  faults.afterRename = [&](const std::string&) {
    // Another program saves by writing a new file over the old name.
    const std::string fresh = m_save + ".new";
    WriteBytes(fresh, newer);
    fs::rename(fresh, m_save, replaced);
  };
  test::FaultyFolderAccess folders(faults);
  BackupRequest request = m_request;
  request.folders = &folders;
  const SaveResult result = LoadAndSave(30, *m_files, &request);
  // The hook cannot skip the test itself, so it stores the rename's error here. If the system
  // refused the replacement, the situation under test never arose.
  if (replaced) {
    GTEST_SKIP() << "this system keeps an open file from being replaced: " << replaced.message();
  }
  EXPECT_EQ(result.error, SaveError::NotSameFile);
  // The other program's file survives: the write is refused as soon as the path no longer leads to
  // the file that was opened.
  EXPECT_EQ(ReadBytes(m_save), newer);
  ASSERT_TRUE(result.backup.copied);
  // The backup holds the bytes from before the replacement, so both versions still exist.
  EXPECT_EQ(ReadBytes(result.backup.path), m_original);
}

TEST_F(BackupTest, AWriteThatFailsAfterTheBackupPutsTheSaveBackAndKeepsTheBackup) {
  test::Faults faults;
  faults.failWritesAfter = 2;
  // The faults apply to writes of the save alone. The backup goes through the request's own folder
  // access and succeeds.
  test::FaultyFileAccess files(faults);
  const SaveResult result = LoadAndSave(30, files, &m_request);
  EXPECT_EQ(result.error, SaveError::WriteFailed);
  // Some writes had gone through before the failure, so the original contents are back because the
  // save was restored.
  EXPECT_EQ(ReadBytes(m_save), m_original);
  ASSERT_TRUE(result.backup.copied);
  EXPECT_EQ(ReadBytes(result.backup.path), m_original);
}

TEST_F(BackupTest, ASavesBackupsAreListedNewestFirstAndOthersLeftOut) {
  BackupPlace place;
  ASSERT_TRUE(BackupPlaceFor(m_request.root, m_save, *m_folders, place).ok());
  // No backup has been made in this test, so the folder has to be created by hand.
  fs::create_directories(place.folder);
  // The names to leave out are a longer stem (SAVE030), another save (SAVE04), a counter of (1),
  // which is never written, a time without seconds, and a temporary file. Those dated 2028 would
  // come first if they were let in.
  const std::vector<std::string> names = {
      "SAVE03 2026-12-15 01-02-03.BIOHAZARD2",     "SAVE03 2026-12-15 01-02-03 (2).BIOHAZARD2",
      "SAVE03 2027-01-01 00-00-00.BIOHAZARD2",     "SAVE030 2028-01-01 00-00-00.BIOHAZARD2",
      "SAVE04 2028-01-01 00-00-00.BIOHAZARD2",     "SAVE03 2028-01-01 00-00-00 (1).BIOHAZARD2",
      "SAVE03 2028-01-01 00-00.BIOHAZARD2",        ".SAVE03.partial-1",
      "SAVE03 2025-06-30 12-00-00 (10).BIOHAZARD2"};
  for (const std::string& name : names) {
    // The files all have the same contents and are written out of date order, so the listing has
    // to take its order from the names.
    WriteBytes((fs::path(place.folder) / name).string(), m_original);
  }
  std::vector<BackupEntry> entries;
  ASSERT_TRUE(ListBackups(place, *m_folders, entries).ok());
  std::vector<std::string> listed;
  for (const BackupEntry& entry : entries) {
    listed.push_back(entry.name);
  }
  // Sorted by time, newest first, and within one second by counter, highest first: (2) comes
  // before the name without a counter.
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "SAVE03 2027-01-01 00-00-00.BIOHAZARD2", "SAVE03 2026-12-15 01-02-03 (2).BIOHAZARD2",
                        "SAVE03 2026-12-15 01-02-03.BIOHAZARD2", "SAVE03 2025-06-30 12-00-00 (10).BIOHAZARD2"}));
  EXPECT_EQ(entries.front().time, (LocalTime{2027, 1, 1, 0, 0, 0}));
}

}  // namespace
}  // namespace varnok
