// SPDX-License-Identifier: GPL-3.0-or-later
// varnok-cli and backups: each run that writes keeps one first (none with
// --no-backup), backups lists them, restore writes one back as an import
// of its export would, and a backup that cannot be made refuses the write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "TestFiles.h"
#include "cli/Cli.h"
#include "savefile/Backup.h"

namespace varnok::cli {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::Ran;

// Runs the command line on a copy of a sample save in a temporary folder, then compares exit
// status, output text, file bytes and the backups the core lists. The fixture writes the save
// before each test. Run passes a command through the platform's file access, and Backups asks the
// core directly, so a test need not trust the program's own listing. The data folder comes from an
// environment variable of the process and is shared by all the tests, while the save's folder
// belongs to one test.
bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

#ifdef _WIN32
constexpr const char* kDataVariable = "LOCALAPPDATA";
void SetVariable(const char* name, const std::string& value) { _putenv_s(name, value.c_str()); }
#else
constexpr const char* kDataVariable = "XDG_DATA_HOME";
void SetVariable(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }
#endif

// Points the data folder elsewhere for one test, and back after it.
class DataFolder {
 public:
  // The old value is read in the initialiser list, before the body overwrites the variable; read
  // any later, it would be the new path.
  explicit DataFolder(const std::string& path) : m_before(EnvironmentValue(kDataVariable).value_or("")) {
    SetVariable(kDataVariable, path);
  }
  // Neither copied nor moved: a second object would put the variable back a second time, at the
  // end of its own life.
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  DataFolder(DataFolder&&) = delete;
  DataFolder& operator=(DataFolder&&) = delete;
  ~DataFolder() { SetVariable(kDataVariable, m_before); }

 private:
  std::string m_before;
};

// GoogleTest builds a new fixture for each test, so each has its own folder and save path.
class CliBackup : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteBytes(save, sample); }

  Ran Run(std::vector<std::string> args, const std::string& in = {}) const {
    for (std::string& arg : args) {
      // Only an argument that is exactly SAVE becomes the save's path; a file name such as
      // SAVE01.BIOHAZARD2 passes unchanged.
      if (arg == "SAVE") {
        arg = save;
      }
    }
    const std::unique_ptr<FileAccess> files = MakePlatformFileAccess();
    // The language is fixed, as the tests look for the Japanese messages.
    return test::RunWith(*files, args, in, Language::Japanese);
  }

  // The save's backups as the core lists them, newest first.
  [[nodiscard]] std::vector<BackupEntry> Backups(const std::string& of) const {
    const std::unique_ptr<FolderAccess> folders = MakePlatformFolderAccess();
    BackupPlace place;
    std::vector<BackupEntry> entries;
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
    // this function returns the entries.
    EXPECT_TRUE(BackupPlaceFor(BackupRoot().value_or(""), of, *folders, place).ok());
    EXPECT_TRUE(ListBackups(place, *folders, entries).ok());
    return entries;
  }

  // Declared before the save's path, which is built from it: members are initialised in the order
  // of their declaration.
  test::TempDir dir;
  const Bytes sample = test::SampleSave();
  const std::string save = dir.file("SAVE01.BIOHAZARD2");
};

TEST_F(CliBackup, EachRunThatWritesKeepsTheSaveAsItWasAndOnlyThose) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool backedUp;
  };
  const std::string loadout = Run({"export", "SAVE"}).out;
  std::string changed = loadout;
  // Replaces the first count of 15, 11 characters with its key, by 14, so that the import case has
  // one change to write.
  changed.replace(changed.find("\"count\": 15"), 11, "\"count\": 14");
  const std::vector<Case> cases = {
      {"set", {"set", "SAVE", "c3=0"}, true},
      {"import", {"import", "SAVE", "-"}, true},
      {"move", {"move", "SAVE", "b1", "b10"}, true},
      {"set --no-backup", {"set", "--no-backup", "SAVE", "c3=0"}, false},
      {"move --no-backup", {"move", "--no-backup", "SAVE", "b1", "b10"}, false},
      {"a dry run", {"set", "--dry-run", "SAVE", "c3=0"}, false},
      {"a set that changes nothing", {"set", "SAVE", "b1=30:3"}, false},
      {"a refused set", {"set", "SAVE", "c2=0"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what earlier cases and tests kept, so the number found below is this case's alone: 1
    // or 0.
    fs::remove_all(fs::path(BackupRoot().value_or("")));
    test::WriteBytes(save, sample);
    const Ran ran = Run(c.args, changed);
    // The cases end with different statuses, the refused one included; this rules out only a
    // command line that was not understood, which would also leave no backup.
    EXPECT_NE(ran.status, kExitUsage) << ran.err;
    const std::vector<BackupEntry> backups = Backups(save);
    ASSERT_EQ(backups.size(), c.backedUp ? 1U : 0U) << ran.err;
    if (c.backedUp) {
      // The backup holds the bytes from before the write and the save no longer does, so the copy
      // was taken first.
      EXPECT_EQ(test::ReadBytes(backups.front().path), sample);
      EXPECT_NE(test::ReadBytes(save), sample);
    }
  }
}

TEST_F(CliBackup, BackupsListsNewestFirstWithHowManySlotsDiffer) {
  const Ran none = Run({"backups", "SAVE"});
  EXPECT_EQ(none.status, kExitOk);
  EXPECT_EQ(none.out, "");
  EXPECT_TRUE(Holds(none.err, "バックアップはありません")) << none.err;

  ASSERT_EQ(Run({"set", "SAVE", "b1=0"}).status, kExitOk);          // backup 1: the sample
  // Two slots changed in one run make one backup, not two.
  ASSERT_EQ(Run({"set", "SAVE", "b3=0", "b4=0"}).status, kExitOk);  // backup 2: b1 emptied
  const std::vector<BackupEntry> backups = Backups(save);
  ASSERT_EQ(backups.size(), 2U);
  const Ran listed = Run({"backups", "SAVE"});
  ASSERT_EQ(listed.status, kExitOk) << listed.err;
  // Against the save now: the newer backup differs in b3 and b4, the older
  // one in b1 too.
  const std::string newer = ShownTime(backups[0].time) + "\t" + backups[0].name + "\t2\n";
  const std::string older = ShownTime(backups[1].time) + "\t" + backups[1].name + "\t3\n";
  // The whole output is compared, so the order, the tabs and the absence of further lines are
  // checked together.
  EXPECT_EQ(listed.out, newer + older);

  const Ran json = Run({"backups", "--json", "SAVE"});
  ASSERT_EQ(json.status, kExitOk);
  EXPECT_TRUE(Holds(json.out, "\"differingSlots\": 2")) << json.out;
  EXPECT_TRUE(Holds(json.out, "\"differingSlots\": 3")) << json.out;
  EXPECT_LT(json.out.find(backups[0].name), json.out.find(backups[1].name));
}

TEST_F(CliBackup, RestoreWritesWhatAnImportOfTheBackupsExportWrites) {
  ASSERT_EQ(Run({"set", "SAVE", "c3=0", "b1=19"}).status, kExitOk);
  const Bytes edited = test::ReadBytes(save);
  const std::vector<BackupEntry> backups = Backups(save);
  ASSERT_EQ(backups.size(), 1U);
  const std::string loadout = Run({"export", backups[0].path}).out;

  // The other way, on a copy in its own folder.
  test::TempDir otherDir;
  // The same file name as the save's, in another folder.
  const std::string other = otherDir.file("SAVE01.BIOHAZARD2");
  test::WriteBytes(other, edited);
  const Ran imported = Run({"import", "--json", other, "-"}, loadout);
  ASSERT_EQ(imported.status, kExitOk) << imported.err;

  // The dry run comes before the real restore, while there is still a difference to plan.
  const Ran planned = Run({"restore", "--dry-run", "--json", "SAVE", backups[0].name});
  EXPECT_EQ(planned.status, kExitOk) << planned.err;
  EXPECT_EQ(planned.out, imported.out);
  EXPECT_EQ(test::ReadBytes(save), edited);

  const Ran restored = Run({"restore", "--json", "SAVE", backups[0].name});
  ASSERT_EQ(restored.status, kExitOk) << restored.err;
  EXPECT_EQ(restored.out, imported.out);
  EXPECT_EQ(test::ReadBytes(save), test::ReadBytes(other));
  // Against the sample only the inventory region is compared; the whole file is compared with the
  // import's result above.
  EXPECT_EQ(test::InventoryRegion(test::ReadBytes(save)), test::InventoryRegion(sample));
  // The restore kept the edited save first, as any write does.
  const std::vector<BackupEntry> after = Backups(save);
  // One backup from the set and one from the restore: the dry run added none, and the import's is
  // not listed for this save.
  ASSERT_EQ(after.size(), 2U);
  EXPECT_EQ(test::ReadBytes(after[0].path), edited);

  // A name that is no backup's is a file of the current folder.
  const fs::path here = fs::current_path();
  // The current folder belongs to the whole process, so it is put back right after the run, before
  // any check.
  fs::current_path(otherDir.path());
  const Ran fromHere = Run({"restore", "--dry-run", "SAVE", "SAVE01.BIOHAZARD2"});
  fs::current_path(here);
  EXPECT_EQ(fromHere.status, kExitOk) << fromHere.err;
  EXPECT_EQ(fromHere.out, "") << fromHere.out;  // the copy holds what the save holds now

  // By its path as well; the save is as the backup now, so nothing changes.
  const Ran again = Run({"restore", "SAVE", backups[0].path});
  EXPECT_EQ(again.status, kExitOk) << again.err;
  // Still 2, since a restore that changes nothing keeps no backup.
  EXPECT_EQ(Backups(save).size(), 2U);
}

TEST_F(CliBackup, ARestoreFromNothingWritesNothing) {
  const Ran missing = Run({"restore", "SAVE", "SAVE01 2020-01-01 00-00-00.BIOHAZARD2"});
  EXPECT_EQ(missing.status, kExitUsage);
  EXPECT_TRUE(Holds(missing.err, "ファイルを開けませんでした。")) << missing.err;
  test::WriteBytes(dir.file("short.BIOHAZARD2"), Bytes(100));
  const Ran tooShort = Run({"restore", "SAVE", dir.file("short.BIOHAZARD2")});
  EXPECT_EQ(tooShort.status, kExitUsage);
  EXPECT_EQ(test::ReadBytes(save), sample);
  // A source that cannot be used stops the run before a backup is kept.
  EXPECT_TRUE(Backups(save).empty());
}

TEST_F(CliBackup, ABackupThatCannotBeMadeRefusesTheWriteUnlessNoneIsAskedFor) {
  const std::string blocked = dir.file("not-a-folder");
  // A plain file stands where the data folder should be, so no folder can be created beneath it.
  test::WriteBytes(blocked, Bytes(3));
  // A named object, so the variable stays changed until the test ends, and is put back even if a
  // check leaves early.
  const DataFolder data(blocked);
  const Ran refused = Run({"set", "SAVE", "c3=0"});
  EXPECT_EQ(refused.status, kExitRefused);
  EXPECT_TRUE(Holds(refused.err, "バックアップを作れませんでした。")) << refused.err;
  EXPECT_TRUE(Holds(refused.err, blocked)) << refused.err;
  EXPECT_TRUE(Holds(refused.err, "ファイルは変更されていません。")) << refused.err;
  EXPECT_TRUE(Holds(refused.err, "--no-backup")) << refused.err;
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(test::ReadBytes(save), sample);

  // The same set with the folder still blocked: only the option differs, and the write goes
  // through.
  const Ran knowingly = Run({"set", "--no-backup", "SAVE", "c3=0"});
  EXPECT_EQ(knowingly.status, kExitOk) << knowingly.err;
  EXPECT_NE(test::ReadBytes(save), sample);
}

}  // namespace
}  // namespace varnok::cli
