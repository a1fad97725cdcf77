// SPDX-License-Identifier: GPL-3.0-or-later
// Which names are a save's, and the chooser's path rule in both styles, on
// every platform.
#include "savefile/SavePathRule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "TestFiles.h"

namespace varnok {
namespace {

TEST(SavePathRule, BothStyles) {
  struct Case {
    const char* directory;
    const char* name;
    PathStyle style;
    const char* path;
  };
  const Case cases[] = {
      {"C:\\", "save01.biohazard2", PathStyle::Windows, "C:\\SAVE01.BIOHAZARD2"},
      {"C:\\Games", "save01.biohazard2", PathStyle::Windows, "C:\\Games\\SAVE01.BIOHAZARD2"},
      {"C:\\Games\\", "Save01.BioHazard2", PathStyle::Windows, "C:\\Games\\SAVE01.BIOHAZARD2"},
      {"D:\\ゲーム", "ｾｰﾌﾞ.biohazard2", PathStyle::Windows, "D:\\ゲーム\\ｾｰﾌﾞ.BIOHAZARD2"},
      {"/", "save01.biohazard2", PathStyle::CaseSensitive, "/save01.biohazard2"},
      {"/home/leon/Games", "save01.BIOHAZARD2", PathStyle::CaseSensitive, "/home/leon/Games/save01.BIOHAZARD2"},
      {"/home/leon/Games/", "SAVE01.biohazard2", PathStyle::CaseSensitive, "/home/leon/Games/SAVE01.biohazard2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChosenSavePath(c.directory, c.name, c.style), c.path) << c.directory << " + " << c.name;
  }
}

TEST(SavePathRule, ASavesNameEndsInTheGamesSuffixInAnyCase) {
  const std::pair<const char*, bool> cases[] = {
      {"SAVE01.BIOHAZARD2", true},
      {"save01.biohazard2", true},
      {"Save01.BioHazard2", true},
      {"ｾｰﾌﾞ０１.BIOHAZARD2", true},
      {"x.BIOHAZARD2", true},
      {".BIOHAZARD2", false},
      {"BIOHAZARD2", false},
      {"SAVE01BIOHAZARD2", false},
      {"SAVE01.BIOHAZARD2.bak", false},
      {"SAVE01.BIOHAZARD3", false},
      {"SAVE01.BIOHAZARD2 ", false},
      {"loadout.json", false},
      {"", false},
  };
  for (const auto& [name, isSave] : cases) {
    EXPECT_EQ(IsSaveFileName(name), isSave) << '"' << name << '"';
  }
}

#ifndef _WIN32
TEST(SavePathRule, AWrittenPathIsJudgedByTheFileItLeadsToAsWell) {
  namespace fs = std::filesystem;
  const test::TempDir dir;
  test::WriteBytes(dir.file("notes.txt"), test::Bytes(4));
  test::WriteBytes(dir.file("SAVE01.BIOHAZARD2"), test::Bytes(4));
  fs::create_directory(dir.path() / "saves");
  test::WriteBytes((dir.path() / "saves" / "SAVE02.BIOHAZARD2").string(), test::Bytes(4));
  fs::create_directory_symlink(dir.path() / "saves", dir.path() / "linked");
  fs::create_symlink("notes.txt", dir.path() / "X.BIOHAZARD2");
  fs::create_symlink("X.BIOHAZARD2", dir.path() / "CHAIN.BIOHAZARD2");
  fs::create_symlink("SAVE01.BIOHAZARD2", dir.path() / "COPY.BIOHAZARD2");
  fs::create_symlink("SAVE01.BIOHAZARD2", dir.path() / "notes.lnk");
  fs::create_symlink("missing.txt", dir.path() / "GONE.BIOHAZARD2");
  struct Case {
    const char* name;
    SaveNameVerdict verdict;
  };
  const Case cases[] = {
      {"SAVE01.BIOHAZARD2", SaveNameVerdict::Save},
      {"notes.txt", SaveNameVerdict::NotASaveName},
      {"X.BIOHAZARD2", SaveNameVerdict::LinkElsewhere},
      {"CHAIN.BIOHAZARD2", SaveNameVerdict::LinkElsewhere},
      {"COPY.BIOHAZARD2", SaveNameVerdict::Save},
      // The name typed is what the user meant: a save's link of another
      // name is still not written without being asked.
      {"notes.lnk", SaveNameVerdict::NotASaveName},
      {"GONE.BIOHAZARD2", SaveNameVerdict::Save},
      {"linked/SAVE02.BIOHAZARD2", SaveNameVerdict::Save},
      {"NEVER.BIOHAZARD2", SaveNameVerdict::Save},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JudgeSaveName(dir.file(c.name)), c.verdict);
  }
}
#endif

}  // namespace
}  // namespace varnok
