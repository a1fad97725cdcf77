// SPDX-License-Identifier: GPL-3.0-or-later
// varnok-cli as a script reads it, through the library: the exit status and
// standard output say what became of the file and nothing more, every
// mistake of the same kind gets the same status and our own words, and the
// JSON of diff and of the planned changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CliTestSupport.h"
#include "FaultyFileAccess.h"
#include "FeedingPipe.h"
#include "TestFiles.h"
#include "Unprivileged.h"
#include "cli/Cli.h"
#include "items/ItemTable.h"

namespace varnok::cli {
namespace {

using test::Bytes;

using test::Ran;
using test::RunWith;

// Standard output as a full disk or a closed pipe leaves it: every write
// fails.
class RefusingBuffer final : public std::streambuf {
 protected:
  // With no put area set, single characters arrive here, and eof makes the stream set its error
  // state.
  int_type overflow(int_type /*c*/) override { return traits_type::eof(); }
  // Strings may come through here instead of overflow. A count of 0, short of what was asked,
  // counts as a failed write, so both ways of writing fail.
  std::streamsize xsputn(const char* /*text*/, std::streamsize /*count*/) override { return 0; }
};

// Runs the command on the platform's real file access, with `in` as its standard input. Japanese
// is the default, so a test that expects English has to pass the language or put --english among
// its arguments.
Ran RunCommand(const std::vector<std::string>& args, const std::string& in = {},
               Language language = Language::Japanese) {
  const std::unique_ptr<FileAccess> files = MakePlatformFileAccess();
  return RunWith(*files, args, in, language);
}

// An empty part is found in every text, so an expectation has to name some text to check anything.
bool Holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Each char becomes one byte of the same value, so UTF-8 text reaches WriteBytes unchanged and
// sizes given in bytes hold exactly.
void WriteText(const std::string& path, std::string_view text) {
  Bytes bytes(text.size());
  std::transform(text.begin(), text.end(), bytes.begin(), [](char c) { return std::byte(c); });
  test::WriteBytes(path, bytes);
}

// Slot names count from 1 and the helpers from 0: C(1) is c1 and asks for CarriedAt(0). n must be
// at least 1, since 0 would wrap around to the largest size_t.
std::size_t C(std::size_t n) { return test::CarriedAt(n - 1); }
std::size_t B(std::size_t n) { return test::BoxAt(n - 1); }
// A file access that fails in a way no file call does.
class Unforeseen final : public FileAccess {
 public:
  // Leaves by an exception instead of an IoStatus. The last test looks for this text in the error
  // output.
  IoStatus Open(const std::string& /*path*/, OpenMode /*mode*/, std::unique_ptr<OpenFile>& /*file*/) override {
    throw std::runtime_error("nobody expects this");
  }
};

// The sample save of TestFiles.h: c1/c2 rocket launcher, c3 handgun,
// c4 handgun bullets, c5 first-aid spray; b1 ink ribbon ×3, b2 submachine
// gun, b3 film 69, b4 code 200 ×7; b5 and on empty.
class CliScripting : public ::testing::Test {
 protected:
  // Runs before each test. Tests that loop over cases write the file again themselves, because an
  // earlier case may have changed it.
  void SetUp() override { test::WriteBytes(save, before); }

  // "SAVE" and "LOADOUT" stand for this test's files.
  [[nodiscard]] std::vector<std::string> Args(std::vector<std::string> args) const {
    // Only an argument that is exactly one of the two words is replaced. "b5=5", options and
    // finished paths pass through, so cases can mix all of them.
    for (std::string& arg : args) {
      arg = arg == "SAVE" ? save : arg == "LOADOUT" ? loadout : arg;
    }
    return args;
  }

  // Has to be declared before save and loadout, whose initialisers call it; members are
  // initialised in order of declaration.
  test::TempDir dir;
  // The reference content: written before a run, and compared with afterwards to show that a
  // refused command changed nothing.
  const Bytes before = test::SampleSave();
  const std::string save = dir.file("SAVE01.BIOHAZARD2");
  const std::string loadout = dir.file("loadout.json");
};

// b5 gets a magnum, by set and by import, as lines and as JSON.
const std::vector<std::vector<std::string>> kMagnumIntoB5 = {
    {"set", "SAVE", "b5=5"}, {"set", "--json", "SAVE", "b5=5"}, {"import", "SAVE", "LOADOUT"}};
// The count is spelled out as 15, the count kMagnumLine also expects of a plain b5=5, so one
// expected line serves both set and import.
constexpr std::string_view kMagnumLoadout = R"({"version":1,"slots":[{"slot":"b5","code":5,"count":15}]})";
constexpr std::string_view kMagnumLine = "b5: 0 未所持 ×0 [0] -> 5 ﾏｸﾞﾅﾑ ×15 [0]\n";

TEST_F(CliScripting, WhatAWriteReportsIsWhatTheFileHolds) {
  // Each way a save can end: what the status, standard output and the file
  // say afterwards. A refusal leaves the file as it was; an uncertain end
  // may leave anything, and says so with its own status.
  const Bytes theGames = [this] {
    // The other program's save differs only in b40, which no command here touches. A change
    // anywhere in the items has to stop the write, not just one in b5.
    Bytes bytes = before;
    test::SetSlot(bytes, B(40), 63, 1, 0);
    return bytes;
  }();
  // A named object, because the cases hold its address and the check of the file's content
  // compares that address to know which bytes to expect.
  const std::function<void()> gameSaves = [&] { test::WriteBytes(save, theGames); };
  const std::function<void()> anotherFile = [&] {
    // The new file holds the very same bytes, so comparing contents finds nothing. Only noticing
    // that the path now leads to another file can refuse this write.
    const std::string copy = dir.file("copy");
    test::WriteBytes(copy, before);
    std::filesystem::rename(copy, save);
  };
  struct Case {
    const char* name;
    std::function<void(test::Faults&)> fault;
    // Null when nothing happens in between; the run then goes through FaultyFileAccess instead of
    // SavedMeanwhile.
    const std::function<void()>* meanwhile;  // what another program does between our read and our write
    int status;
    const char* says;
  };
  const auto none = [](test::Faults& /*f*/) {};
  const Case cases[] = {
      {"a read-only place", [](test::Faults& f) { f.refuseWriting = IoErrorKind::ReadOnly; }, nullptr, kExitRefused,
       "読み取り専用の場所です。"},
      {"a lock held by another program", [](test::Faults& f) { f.refuseWriting = IoErrorKind::Locked; }, nullptr,
       kExitRefused, "ファイルが他のプログラムで使用中です。"},
      {"no right to write", [](test::Faults& f) { f.refuseWriting = IoErrorKind::AccessDenied; }, nullptr, kExitRefused,
       "このファイルを扱う権限がありません。"},
      {"a full disk, put right",
       [](test::Faults& f) {
         // The write breaks off after 4 bytes, but later writes still work, so the old bytes can
         // be put back. That is why this ends as refused, with the file as before, and not as
         // uncertain.
         f.failWritesAfter = 4;
         f.writeFailure = IoErrorKind::NoSpace;
       },
       nullptr, kExitRefused, "ディスクの空きがありません。"},
      {"a read-back that differs, put right", [](test::Faults& f) { f.corruptReadBack = true; }, nullptr, kExitRefused,
       "読み返した内容が、書き込んだ内容と違っていました。"},
      {"the game saved meanwhile", none, &gameSaves, kExitRefused,
       "読み込んだ後でファイルのアイテムが書き換えられています"},
      {"another file put in its place", none, &anotherFile, kExitRefused, "別のファイルに置き換えられました。"},
      {"a flush that failed", [](test::Faults& f) { f.failFirstFlush = true; }, nullptr, kExitUncertain,
       "ファイルが正しく書き込まれたか確認できません。"},
      {"a write that failed and could not be undone",
       [](test::Faults& f) {
         // Past b5's new bytes (the carried list's 32, then five box
         // slots), so that there is something to put back.
         f.failWritesAfter = 52;
         // The limit of 52 is 32 bytes of carried list plus 5 box slots of 4 bytes, so b5 is
         // already changed when the write stops. With later writes failing too, the old content
         // cannot be put back and the status has to be uncertain.
         f.failLaterWrites = true;
       },
       nullptr, kExitUncertain, "元の内容に戻せたことも確かめられませんでした。"},
  };
  // Every fault meets every way of writing, so set, set --json and import have to agree on status
  // and message.
  for (const Case& c : cases) {
    for (const std::vector<std::string>& args : kMagnumIntoB5) {
      SCOPED_TRACE(std::string(c.name) + ": " + test::Joined(args));
      // Written again for each run, since an uncertain end may leave the file changed.
      test::WriteBytes(save, before);
      WriteText(loadout, kMagnumLoadout);
      test::Faults faults;
      c.fault(faults);
      test::FaultyFileAccess faulty(faults);
      // Built for every case, even when unused. The do-nothing function stands in because calling
      // an empty std::function would throw.
      test::SavedMeanwhile other(c.meanwhile != nullptr ? *c.meanwhile : std::function<void()>([] {}));
      // The two objects have unrelated types, so one is cast to the base to give the conditional a
      // common type. It yields a reference, and both objects live until the end of the run.
      FileAccess& files = c.meanwhile != nullptr ? static_cast<FileAccess&>(other) : faulty;
      const Ran ran = RunWith(files, Args(args));
      EXPECT_EQ(ran.status, c.status);
      EXPECT_EQ(ran.out, "");
      EXPECT_TRUE(Holds(ran.err, c.says)) << ran.err;
      // The message that the save is done must not show up beside a failure.
      EXPECT_FALSE(Holds(ran.err, "データの保存が終了しました。")) << ran.err;
      // An uncertain end promises nothing about the content, so only refusals are compared. After
      // the game's save the file must hold the game's bytes; after the swapped file it holds the
      // sample's, as the copy had the same ones.
      if (c.status == kExitRefused) {
        EXPECT_EQ(test::ReadBytes(save), c.meanwhile == &gameSaves ? theGames : before);
      }
    }
  }
  // The same runs without a fault print the change once it is saved.
  for (const std::vector<std::string>& args : kMagnumIntoB5) {
    SCOPED_TRACE(test::Joined(args));
    test::WriteBytes(save, before);
    const Ran ran = RunCommand(Args(args));
    EXPECT_EQ(ran.status, kExitOk) << ran.err;
    // Only the set --json entry has the option at index 1; the other two print the plain line.
    EXPECT_TRUE(Holds(ran.out, args[1] == "--json" ? "\"slot\": \"b5\"" : kMagnumLine)) << ran.out;
    EXPECT_NE(test::ReadBytes(save), before);
  }
}

TEST_F(CliScripting, OutputThatCannotBeWrittenFailsOnlyTheCommandsWhoseResultItIs) {
  // Differs from the sample in b9 alone, so that diff has a change to print.
  const std::string other = dir.file("SAVE02.BIOHAZARD2");
  Bytes otherBytes = before;
  test::SetSlot(otherBytes, B(9), 5, 15, 0);
  test::WriteBytes(other, otherBytes);
  struct Case {
    std::vector<std::string> args;
    int status;
    // Whether the save file must have changed, which is checked apart from the status.
    bool writes;
  };
  // For a real set or import the result is the file, so a lost report still ends in success. For
  // dry runs, show, export, diff, help and version the output is the result, so losing it is a
  // failure.
  const Case cases[] = {
      {{"set", "SAVE", "b5=5"}, kExitOk, true},
      {{"set", "--json", "SAVE", "b5=5"}, kExitOk, true},
      {{"import", "SAVE", "LOADOUT"}, kExitOk, true},
      {{"set", "--dry-run", "SAVE", "b5=5"}, kExitRefused, false},
      {{"import", "--dry-run", "SAVE", "LOADOUT"}, kExitRefused, false},
      {{"show", "SAVE"}, kExitRefused, false},
      {{"export", "SAVE"}, kExitRefused, false},
      {{"diff", "SAVE", other}, kExitRefused, false},
      {{"diff", "--json", "SAVE", "SAVE"}, kExitRefused, false},
      {{"--help"}, kExitRefused, false},
      {{"--version"}, kExitRefused, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::Joined(c.args));
    test::WriteBytes(save, before);
    WriteText(loadout, kMagnumLoadout);
    // A new stream for each case, because a stream that has failed stays failed and would refuse
    // later output by itself.
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    std::ostringstream err;
    std::istringstream in;
    const std::unique_ptr<FileAccess> files = MakePlatformFileAccess();
    EXPECT_EQ(RunCli(Args(c.args), Language::Japanese, *files, {out, err, in}), c.status) << err.str();
    // The status alone does not prove the point for every row: diff --json on two differing files
    // ends in kExitRefused even when its output is written. The message tells the two apart.
    EXPECT_TRUE(Holds(err.str(), "標準出力に書き込めませんでした。")) << err.str();
    EXPECT_EQ(test::ReadBytes(save) != before, c.writes);
    if (c.writes) {
      EXPECT_TRUE(Holds(err.str(), "データの保存が終了しました。")) << err.str();
    }
  }
}

TEST_F(CliScripting, SetWithoutACountKeepsTheCountOfTheItemTheSlotHolds) {
  // c2 holds Leon's handgun with 13 rounds, a count no standard gives.
  Bytes holding = before;
  // The sample's rocket launcher takes both c1 and c2, so both are overwritten and no half of it
  // is left beside the handgun.
  test::SetSlot(holding, C(1), 19, 15, 0);
  test::SetSlot(holding, C(2), 2, 13, 0);
  struct Case {
    const char* assignment;
    std::size_t slot;
    std::uint8_t code;
    std::uint8_t count;
  };
  // Three groups. Naming the held item by code, English name or Japanese name keeps its count: 13,
  // 13 and the sample's 3. Another item gets its DefaultCount. A count after the colon wins in
  // either case, so c2=2:7 gives 7 though c2 held 13.
  const Case cases[] = {
      {"c2=2", C(2), 2, 13},
      {"c2=handgun, Leon's", C(2), 2, 13},
      {"b1=ｲﾝｸﾘﾎﾞﾝ", B(1), 30, 3},
      {"c2=19", C(2), 19, DefaultCount(19)},
      {"b1=5", B(1), 5, DefaultCount(5)},
      {"c2=2:7", C(2), 2, 7},
      {"b1=30:13", B(1), 30, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assignment);
    test::WriteBytes(save, holding);
    const Ran ran = RunCommand({"set", save, c.assignment});
    EXPECT_EQ(ran.status, kExitOk) << ran.err;
    // The whole file is compared, so the assignment may change only its own slot, and that slot
    // keeps the marker it had.
    Bytes expected = holding;
    test::SetSlot(expected, c.slot, c.code, c.count, test::MarkerAt(holding, c.slot));
    EXPECT_EQ(test::ReadBytes(save), expected);
  }
}

TEST_F(CliScripting, TheSameKindOfMistakeGetsTheSameStatusAndNamesItsSlot) {
  struct Case {
    std::vector<std::string> args;
    Language language;
    // Every one of these parts must appear in the error output.
    std::vector<std::string> says;
  };
  // Each row holds one mistake, in a name, code, count or slot. A code such as 150 is refused by
  // set although a save may hold codes past 99; the sample itself has 200 in b4.
  const Case cases[] = {
      {{"set", "SAVE", "b2=zzz"}, Language::Japanese, {"b2: \"zzz\" の名前のアイテムはありません。"}},
      {{"set", "SAVE", "b2=zzz"}, Language::English, {"b2: no item is named \"zzz\"."}},
      {{"set", "SAVE", "c3=ｶｽﾀﾑ"},
       Language::Japanese,
       {"c3: \"ｶｽﾀﾑ\" に当てはまるアイテムが複数あります。コードか名前全体で指定してください:", "  4\tｶｽﾀﾑﾊﾝﾄﾞｶﾞﾝ\t"}},
      // A shared name: nothing but a code tells its entries apart.
      {{"set", "SAVE", "b7=ﾌｨﾙﾑ"},
       Language::Japanese,
       {"b7: \"ﾌｨﾙﾑ\" の名前のアイテムは複数あります。次のコードのどれかを指定してください:", "  68\tﾌｨﾙﾑ\tfilm\n",
        "  80\tﾌｨﾙﾑ\tfilm\n"}},
      {{"set", "SAVE", "b7=photo"},
       Language::English,
       {"b7: several items are named \"photo\"; give one of these codes:"}},
      {{"set", "SAVE", "b1=150"}, Language::Japanese, {"set のコードは 0〜99 です"}},
      {{"set", "SAVE", "b1=5:300"}, Language::Japanese, {"個数は 0〜255 の数です。"}},
      {{"set", "SAVE", "b66=5"}, Language::Japanese, {"スロットは c1〜c8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::Joined(c.args));
    const Ran ran = RunCommand(Args(c.args), {}, c.language);
    EXPECT_EQ(ran.status, kExitUsage);
    EXPECT_EQ(ran.out, "");
    for (const std::string& part : c.says) {
      EXPECT_TRUE(Holds(ran.err, part)) << ran.err;
    }
    EXPECT_EQ(test::ReadBytes(save), before);
  }
}

TEST_F(CliScripting, ALoadoutThatCannotBeReadIsAnInputErrorWithItsReason) {
  const std::string folder = dir.file("loadouts");
  std::filesystem::create_directory(folder);
  // The bound is 1 MiB; a valid loadout, padded with spaces to a given size.
  constexpr std::size_t kMiB = 1024 * 1024;
  // Spaces after the closing brace are still valid JSON, so a padded loadout can fail only for its
  // size. The size must not be below the length of kMagnumLoadout, or resize would cut the text.
  const auto padded = [](std::size_t size) {
    std::string text(kMagnumLoadout);
    text.resize(size, ' ');
    return text;
  };
  struct Case {
    const char* name;
    std::string path;
    std::string fileText;  // written to the path when not empty
    std::string input;     // standard input
    int status;
    const char* says;
  };
  // The bound itself is allowed: exactly 1 MiB is imported and one byte more is refused, from a
  // file and from standard input alike. A path of "-" means standard input, which messages name in
  // place of a path.
  const Case cases[] = {
      {"a folder",
       folder,
       {},
       {},
       kExitUsage,
       "loadouts: ロードアウトのファイルを開けませんでした。これはフォルダです。"},
      {"a missing file",
       dir.file("missing.json"),
       {},
       {},
       kExitUsage,
       "ロードアウトのファイルを開けませんでした。\n  ("},
      {"2 MiB", loadout, padded(2 * kMiB), {}, kExitUsage, "ロードアウトとしては大きすぎます"},
      {"one byte too many", loadout, padded(kMiB + 1), {}, kExitUsage, "ロードアウトとしては大きすぎます"},
      {"2 MiB on standard input", "-", {}, padded(2 * kMiB), kExitUsage, "標準入力: ロードアウトとしては大きすぎます"},
      // Its last line says so, as after every refused loadout.
      {"too large, nothing written",
       loadout,
       padded(kMiB + 1),
       {},
       kExitUsage,
       "20 KB 未満です）。\n何も書き込んでいません。\n"},
      {"just small enough", loadout, padded(kMiB), {}, kExitOk, "データの保存が終了しました。"},
      {"just small enough on standard input", "-", {}, padded(kMiB), kExitOk, "データの保存が終了しました。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteBytes(save, before);
    // Skipped for the folder and the missing file, which must stay as they are, and for standard
    // input, where "-" is no path to write to.
    if (!c.fileText.empty()) {
      WriteText(c.path, c.fileText);
    }
    const Ran ran = RunCommand({"import", save, c.path}, c.input);
    EXPECT_EQ(ran.status, c.status);
    EXPECT_TRUE(Holds(ran.err, c.says)) << ran.err;
    // Checks both directions: a success must change the save, and a refusal must not.
    EXPECT_EQ(test::ReadBytes(save) != before, c.status == kExitOk);
  }

#ifndef _WIN32
  // A source whose size is known only by reading it, as a device's; with
  // an end, so that a broken bound fails the test instead of reading on.
  {
    const std::string pipe = dir.file("pipe.json");
    // Offers 8 MiB, eight times the bound, so the reader has to stop by counting what it has read.
    const test::FeedingPipe feeding(pipe, 8 * kMiB);
    // Without the pipe the import would fail as a missing file and say nothing about the bound, so
    // the test stops here.
    ASSERT_TRUE(feeding.made());
    test::WriteBytes(save, before);
    const Ran ran = RunCommand({"import", save, pipe});
    EXPECT_EQ(ran.status, kExitUsage);
    EXPECT_TRUE(Holds(ran.err, pipe + ": ロードアウトとしては大きすぎます")) << ran.err;
    EXPECT_EQ(test::ReadBytes(save), before);
  }
#endif

  WriteText(loadout, kMagnumLoadout);
  // Removing every permission does not stop a privileged user from reading, so the import has to
  // run without privileges.
  std::filesystem::permissions(loadout, std::filesystem::perms::none);
  // The callback hands back a single int, so the check of the message is folded into it: 100
  // stands for a run whose error text was not the expected one.
  const std::optional<int> unreadable = test::RunUnprivileged([&] {
    const Ran ran = RunCommand({"import", save, loadout});
    return Holds(ran.err, "ロードアウトのファイルを開けませんでした。\n  (") ? ran.status : 100;
  });
  // Without a value there is no result to judge, and this part is passed over.
  if (unreadable) {
    EXPECT_EQ(*unreadable, kExitUsage);
  }
}

TEST_F(CliScripting, ArgumentAndLoadoutErrorsAreInOurOwnWords) {
  // Japanese through and through: once the names the user typed and the
  // program's own argument names are taken out, no Latin letter is left of
  // a library's English.
  struct Case {
    std::vector<std::string> args;
    // Null for cases that need no loadout file; otherwise the text is written to LOADOUT first.
    const char* loadoutJson;
    std::string japanese;
    std::string english;
  };
  // Positions count from 1, in characters and not bytes. In the ｶｷﾞ row the stray x is character
  // 41; each of the three half-width characters takes 3 bytes in UTF-8, so counting bytes would
  // give 47. Where the text ends too early, the position is one past the last character: "slots":
  // [ is 10 long, so 11.
  const Case cases[] = {
      {{"show"},
       nullptr,
       "コマンドラインが正しくありません。SAVE が指定されていません。",
       "The command line is not valid. SAVE is missing."},
      {{"diff", "SAVE"}, nullptr, "SAVE_B が指定されていません。", "SAVE_B is missing."},
      {{"set", "SAVE"}, nullptr, "SLOT=ITEM[:COUNT] が指定されていません。", "SLOT=ITEM[:COUNT] is missing."},
      {{"show", "SAVE", "--bogus"},
       nullptr,
       "「--bogus」: そのようなオプションはありません。",
       "\"--bogus\": there is no such option."},
      {{"frobnicate", "SAVE"},
       nullptr,
       "「frobnicate」: そのようなコマンドはありません。",
       "\"frobnicate\": there is no such command."},
      {{"help", "frobnicate"},
       nullptr,
       "「frobnicate」: そのようなコマンドはありません。",
       "\"frobnicate\": there is no such command."},
      {{"show", "SAVE", "extra"}, nullptr, "「extra」: 余計な引数です。", "\"extra\": one argument too many."},
      {{"set", "SAVE", "b1=5", "--dry-run=maybe"},
       nullptr,
       "「--dry-run=maybe」: このオプションには値を付けられません。",
       "\"--dry-run=maybe\": this option takes no value."},
      {{"import", "SAVE", "LOADOUT"},
       "{\"version\": 1,\n  \"slots\": [ }",
       "2 行目の 14 文字目",
       "line 2, character 14"},
      {{"import", "SAVE", "LOADOUT"},
       "{\"version\": 1,\n\"slots\": [",
       "JSON が途中で終わっています（2 行目の 11 文字目）",
       "JSON ends too early (line 2, character 11)"},
      {{"import", "SAVE", "LOADOUT"},
       "{\"version\": 1, \"slots\": [{\"slot\": \"ｶｷﾞ\" x",
       "1 行目の 41 文字目",
       "line 1, character 41"},
      {{"import", "SAVE", "LOADOUT"},
       R"({"version":1,"slots":[{"slot":"b5","code":90,"count":1,"code":5}]})",
       "b5: \"code\" が二度書かれています。",
       "b5: \"code\" is given twice."},
  };
  // The program's own names, and the slot and key the last loadout quotes.
  const std::vector<std::string> ourNames = {"JSON", "SAVE_B",  "SAVE", "SLOT=ITEM[:COUNT]", "varnok-cli --help",
                                             "b5",   "\"code\""};
  for (const Case& c : cases) {
    SCOPED_TRACE(test::Joined(c.args));
    if (c.loadoutJson != nullptr) {
      WriteText(loadout, c.loadoutJson);
    }
    for (const auto& [language, says] : {std::pair{Language::Japanese, c.japanese}, {Language::English, c.english}}) {
      const Ran ran = RunCommand(Args(c.args), {}, language);
      EXPECT_EQ(ran.status, kExitUsage);
      EXPECT_TRUE(Holds(ran.err, says)) << ran.err;
      // English text is made of Latin letters, so the search for leftovers makes sense only for
      // the Japanese run.
      if (language == Language::English) {
        continue;
      }
      std::string rest = ran.err;
      // Taken after SAVE and LOADOUT are replaced, since messages quote the real paths and those
      // contain Latin letters too.
      std::vector<std::string> names = Args(c.args);
      names.insert(names.end(), ourNames.begin(), ourNames.end());
      // Longest first, so that a name inside another goes with it.
      std::sort(names.begin(), names.end(),
                [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
      // With SAVE taken out before SAVE_B, "_B" would stay behind and fail the check; the sorting
      // prevents that.
      for (const std::string& name : names) {
        // Searches from the start after each removal, so a name formed by the joined ends goes as
        // well. No name may be empty: it would be found at 0 for ever without anything being
        // erased.
        for (std::size_t at = rest.find(name); at != std::string::npos; at = rest.find(name)) {
          rest.erase(at, name.size());
        }
      }
      // Setting bit 0x20 turns a capital into its small letter, so 'B' (0x42) is tested as 'b'
      // (0x62). Bytes of Japanese UTF-8 have the top bit set and fall outside the range whether
      // char is signed or not.
      EXPECT_TRUE(std::none_of(rest.begin(), rest.end(), [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }))
          << rest;
    }
    EXPECT_EQ(test::ReadBytes(save), before);
  }
}

TEST_F(CliScripting, ChangesAsJsonForDiffAndForAPlannedWrite) {
  const std::string other = dir.file("SAVE02.BIOHAZARD2");
  Bytes otherBytes = before;
  // The same two changes as in the loadout below, so one set of bytes serves as the other side of
  // diff and as the expected result of import.
  test::SetSlot(otherBytes, B(5), 5, 15, 0);
  test::SetSlot(otherBytes, B(4), 201, 7, 0);
  test::WriteBytes(other, otherBytes);
  // The shape the man page shows: one object per slot that differs, each
  // side as a loadout shows a slot; a code without a name has null names.
  const std::string changes = R"([
  {
    "slot": "b4",
    "before": {
      "code": 200,
      "name": null,
      "english": null,
      "count": 7,
      "marker": 0
    },
    "after": {
      "code": 201,
      "name": null,
      "english": null,
      "count": 7,
      "marker": 0
    }
  },
  {
    "slot": "b5",
    "before": {
      "code": 0,
      "name": "未所持",
      "english": "nothing held, empty slot",
      "count": 0,
      "marker": 0
    },
    "after": {
      "code": 5,
      "name": "ﾏｸﾞﾅﾑ",
      "english": "magnum",
      "count": 15,
      "marker": 0
    }
  }
]
)";
  // Code 201 has no name and is beyond what set takes, yet import accepts it.
  const std::string loadoutOfB4AndB5 =
      R"({"version":1,"slots":[{"slot":"b4","code":201,"count":7},{"slot":"b5","code":5,"count":15}]})";
  WriteText(loadout, loadoutOfB4AndB5);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
    bool writes;
  };
  // diff ends in kExitRefused when the files differ and kExitOk when they do not. The dry import
  // must print exactly what the real one prints. b1=30 names the ink ribbon already in b1, so its
  // count of 3 stays and the list of changes is empty.
  const Case cases[] = {
      {{"diff", "--json", "SAVE", other}, kExitRefused, changes, false},
      {{"diff", "--json", "SAVE", "SAVE"}, kExitOk, "[]\n", false},
      {{"import", "--dry-run", "--json", "SAVE", "LOADOUT"}, kExitOk, changes, false},
      {{"import", "--json", "SAVE", "LOADOUT"}, kExitOk, changes, true},
      {{"set", "--dry-run", "--json", "SAVE", "b1=30"}, kExitOk, "[]\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::Joined(c.args));
    test::WriteBytes(save, before);
    const Ran ran = RunCommand(Args(c.args));
    EXPECT_EQ(ran.status, c.status) << ran.err;
    EXPECT_EQ(ran.out, c.out);
    EXPECT_EQ(test::ReadBytes(save), c.writes ? otherBytes : before);
  }
  // A planned set prints what the set then does, moves included.
  test::WriteBytes(save, before);
  // The dry run has to come first: it leaves the file alone, so the real set starts from the same
  // content. In the other order the two outputs could not be compared.
  const Ran planned = RunCommand({"set", "--dry-run", "--json", save, "c6=ﾗｲﾀｰ", "b5=magnum:8"});
  const Ran made = RunCommand({"set", "--json", save, "c6=ﾗｲﾀｰ", "b5=magnum:8"});
  // Two failed runs could both print nothing and still be equal, so success is required before
  // comparing.
  ASSERT_EQ(made.status, kExitOk) << made.err;
  EXPECT_EQ(planned.out, made.out);
  // No assignment names c4, so its entry shows that the output covers slots changed by the rules
  // as well.
  EXPECT_TRUE(Holds(made.out, "\"slot\": \"c4\"")) << made.out;
}

TEST_F(CliScripting, OnlyASavesNameIsWrittenUnlessAnyNameIsGiven) {
  // A mistyped argument order must not turn the loadout into a save.
  const std::string text = dir.file("notes.txt");
  // The ending is in small letters and still counts as a save's name.
  const std::string lower = dir.file("save02.biohazard2");
  const std::string backup = dir.file("SAVE01.BIOHAZARD2.bak");
  struct Case {
    std::vector<std::string> args;
    // The file whose bytes are checked. For a link it is the file at the end of the chain, not the
    // link.
    std::string target;
    int status;
  };
  // A dry run is refused for a wrong name just as the real command is, so a plan never succeeds
  // where the write would not. show and diff write nothing and take any name.
  std::vector<Case> cases = {
      {{"set", text, "b5=5"}, text, kExitUsage},
      {{"set", "--dry-run", text, "b5=5"}, text, kExitUsage},
      {{"set", loadout, "b5=5"}, loadout, kExitUsage},
      {{"import", backup, "LOADOUT"}, backup, kExitUsage},
      {{"set", "--any-name", backup, "b5=5"}, backup, kExitOk},
      {{"import", "--any-name", text, "LOADOUT"}, text, kExitOk},
      {{"set", lower, "b5=5"}, lower, kExitOk},
      {{"show", backup}, backup, kExitOk},
      {{"diff", text, backup}, text, kExitOk},
  };
#ifndef _WIN32
  // A link named like a save is judged by the file it leads to as well.
  const std::string linkToText = dir.file("X.BIOHAZARD2");
  const std::string linkToSave = dir.file("Y.BIOHAZARD2");
  const std::string linkToLink = dir.file("Z.BIOHAZARD2");
  // The targets are relative, so they are looked up in the link's own folder. They need not exist
  // yet, as the loop below writes them before each run.
  std::filesystem::create_symlink("notes.txt", linkToText);
  std::filesystem::create_symlink("save02.biohazard2", linkToSave);
  std::filesystem::create_symlink("X.BIOHAZARD2", linkToLink);
  cases.push_back({{"set", linkToText, "b1=1:5"}, text, kExitUsage});
  // Z leads to X and X to notes.txt, so looking only one link ahead would still see a save's name.
  cases.push_back({{"import", linkToLink, "LOADOUT"}, text, kExitUsage});
  cases.push_back({{"set", "--dry-run", linkToText, "b1=1:5"}, text, kExitUsage});
  cases.push_back({{"set", "--any-name", linkToText, "b1=1:5"}, text, kExitOk});
  cases.push_back({{"set", linkToSave, "b1=1:5"}, lower, kExitOk});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(test::Joined(c.args));
    WriteText(loadout, kMagnumLoadout);
    const Bytes loadoutBytes = test::ReadBytes(loadout);
    // All three are reset to the sample, so no case sees what an earlier one wrote.
    for (const std::string& path : {text, lower, backup}) {
      test::WriteBytes(path, before);
    }
    const Bytes targetBefore = test::ReadBytes(c.target);
    const Ran ran = RunCommand(Args(c.args));
    EXPECT_EQ(ran.status, c.status) << ran.err;
    // Success alone does not mean a change, because show and diff end well without writing.
    const bool writes = c.status == kExitOk && (c.args[0] == "set" || c.args[0] == "import");
    EXPECT_EQ(test::ReadBytes(c.target) != targetBefore, writes);
    if (c.status == kExitUsage) {
      EXPECT_TRUE(Holds(ran.err, "セーブデータのファイル名（末尾が .BIOHAZARD2）ではないので、書き込みません。"))
          << ran.err;
      EXPECT_TRUE(Holds(ran.err, "--any-name")) << ran.err;
    }
    // Holds for every case: neither the commands that read the loadout nor the one that is given
    // it as the save may alter it.
    EXPECT_EQ(test::ReadBytes(loadout), loadoutBytes);
  }
}

TEST_F(CliScripting, VersionHelpAndTheBareCommand) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;  // what standard output starts with
  };
  // The bare command prints the same opening as help, on standard output, but ends in kExitUsage
  // because no command was given. --version works after a command name too, without the SAVE
  // argument that show otherwise needs.
  const Case cases[] = {
      {{"--version"}, kExitOk, "varnok-cli 1.0.0\n"},
      {{"show", "--version"}, kExitOk, "varnok-cli 1.0.0\n"},
      {{"help"}, kExitOk, "バイオハザード２（PC版）のセーブデータのアイテムを"},
      {{"help", "set"}, kExitOk, "アイテムを設定し、ウィンドウと同じ規則で反映して保存します\n使い方: varnok-cli set "},
      {{"help", "move"},
       kExitOk,
       "アイテムを個数ごと別のスロットへ、ウィンドウと同じ規則で移して保存します\n"
       "使い方: varnok-cli move "},
      {{"help", "--english"}, kExitOk, "Shows, compares and changes the items"},
      {{}, kExitUsage, "バイオハザード２（PC版）のセーブデータのアイテムを"},
      {{"--english"}, kExitUsage, "Shows, compares and changes the items"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::Joined(c.args));
    const Ran ran = RunCommand(c.args);
    EXPECT_EQ(ran.status, c.status);
    // Only the beginning is compared, so text further down in the help can change without touching
    // these rows.
    EXPECT_TRUE(ran.out.starts_with(c.out)) << ran.out;
    EXPECT_EQ(ran.err, "");
  }
  // Looks further down in the help for the exit statuses and an example, which the comparison of
  // beginnings does not reach.
  const Ran help = RunCommand({"help"});
  for (const char* part : {"終了状態:\n  0  成功", "  3  保存に失敗し、ファイルの状態を確認できません",
                           "  varnok-cli move SAVE01.BIOHAZARD2 c4 b10\n"}) {
    EXPECT_TRUE(Holds(help.out, part)) << part;
  }
  const Ran moveHelp = RunCommand({"help", "move", "--english"});
  for (const char* part : {"Move an item with its count to another slot by the window's rules", "--copy",
                           "Example:\n  varnok-cli move "}) {
    EXPECT_TRUE(Holds(moveHelp.out, part)) << part << '\n' << moveHelp.out;
  }
}

TEST_F(CliScripting, TheUnforeseenIsReportedNotThrown) {
  Unforeseen files;
  // One command that only reads and one that writes, since both have to turn the exception into a
  // status.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"show", save}, {"set", save, "b5=5"}}) {
    SCOPED_TRACE(test::Joined(args));
    const Ran ran = RunWith(files, args);
    EXPECT_EQ(ran.status, kExitUsage);
    EXPECT_EQ(ran.out, "");
    // The exception's own text follows in brackets on the second line, after the program's own
    // sentence.
    EXPECT_TRUE(Holds(ran.err, "予期しないエラーのため中断しました。\n  (nobody expects this)")) << ran.err;
  }
  // Read by the test helper and not through `files`, whose Open throws.
  EXPECT_EQ(test::ReadBytes(save), before);
}

}  // namespace
}  // namespace varnok::cli
