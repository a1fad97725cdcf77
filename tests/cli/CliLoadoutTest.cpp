// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a loadout where it goes wrong in ways the parser alone would not
// say: a key given twice in one object, and where in the text reading
// stopped, as an editor counts lines and characters.
#include <gtest/gtest.h>

#include <cstddef>

#include "cli/Loadout.h"

namespace varnok::cli {
namespace {

TEST(CliLoadoutText, DuplicateKeysAndWhereTheParserStopped) {
  struct Case {
    const char* json;
    LoadoutProblem problem;
    const char* key = "";
    std::size_t entry = 0;
    const char* slot = "";
  };
  const Case cases[] = {
      {R"({"version":1,"slots":[{"slot":"b5","code":90,"code":5,"count":1}]})", LoadoutProblem::DuplicateKey, "code", 1,
       "b5"},
      // The slot may come after the key given twice, and may itself be it.
      {R"({"version":1,"slots":[{"slot":"c1","code":1,"count":1},{"count":1,"count":2,"slot":"b9","code":3}]})",
       LoadoutProblem::DuplicateKey, "count", 2, "b9"},
      {R"({"version":1,"slots":[{"slot":"c1","slot":"c2","code":1,"count":1}]})", LoadoutProblem::DuplicateKey, "slot",
       1, "c2"},
      {R"({"version":1,"slots":[{"code":1,"code":1}]})", LoadoutProblem::DuplicateKey, "code", 1, ""},
      {R"({"version":1,"version":1,"slots":[]})", LoadoutProblem::DuplicateKey, "version", 0, ""},
      // Keys named alike in different objects are no duplicate.
      {R"({"version":1,"slots":[{"slot":"c1","code":1,"count":1},{"slot":"c2","code":1,"count":1}]})",
       LoadoutProblem::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const LoadoutRead read = ReadLoadout(c.json);
    EXPECT_EQ(read.problem, c.problem);
    EXPECT_EQ(read.key, c.key);
    if (c.problem == LoadoutProblem::DuplicateKey) {
      EXPECT_EQ(read.entry, c.entry);
      EXPECT_EQ(read.detail, c.slot);
    }
  }

  struct Stop {
    const char* json;
    std::size_t line;
    std::size_t column;
    bool endsEarly;
  };
  const Stop stops[] = {
      {"", 1, 1, true},
      {"{\n", 2, 1, true},
      {"{\"version\": 1,\n  \"slots\": x", 2, 12, false},
      // Columns count characters: ｶｷﾞ is three, in nine bytes.
      {"{\"ｶｷﾞ\": x}", 1, 9, false},
      {"[1, 2]\n]", 2, 1, false},
      // Stopped inside a character, at its second byte (ﾏ starts as a byte
      // order mark would): that character.
      {"ﾏｸﾞﾅﾑ 50", 1, 1, false},
      {"[1,\n ﾏ]", 2, 2, false},
  };
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.json);
    const LoadoutRead read = ReadLoadout(s.json);
    EXPECT_EQ(read.problem, LoadoutProblem::Malformed);
    EXPECT_EQ(read.line, s.line);
    EXPECT_EQ(read.column, s.column);
    EXPECT_EQ(read.endsEarly, s.endsEarly);
  }
}

}  // namespace
}  // namespace varnok::cli
