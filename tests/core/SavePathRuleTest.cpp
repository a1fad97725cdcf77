// SPDX-License-Identifier: GPL-3.0-or-later
// The chooser's path rule in both styles, on every platform.
#include "savefile/SavePathRule.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace varnok
