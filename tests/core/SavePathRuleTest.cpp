// SPDX-License-Identifier: GPL-3.0-or-later
// Which names are a save's, and the chooser's path rule in both styles, on
// every platform.
#include "savefile/SavePathRule.h"

#include <gtest/gtest.h>

#include <utility>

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

}  // namespace
}  // namespace varnok
