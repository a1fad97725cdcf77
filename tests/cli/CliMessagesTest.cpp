// SPDX-License-Identifier: GPL-3.0-or-later
// varnok-cli's own words as a table, each message in both languages, so a
// sentence lost in one language or worded anew by accident shows here. The
// shared catalogue's command-line form is checked beside its window form
// (tests/core/SaveMessagesTest.cpp); here only what the tool adds to it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cli/CliMessages.h"

namespace varnok::cli {
namespace {

constexpr std::size_t C(std::size_t n) { return n - 1; }
constexpr std::size_t B(std::size_t n) { return kCarriedSlotCount + n - 1; }

LoadoutRead Refused(LoadoutProblem problem, std::string detail = {}, std::size_t entry = 0) {
  LoadoutRead read;
  read.problem = problem;
  read.detail = std::move(detail);
  read.entry = entry;
  return read;
}

LoadoutRead Malformed(std::size_t line, std::size_t column, bool endsEarly) {
  LoadoutRead read = Refused(LoadoutProblem::Malformed);
  read.line = line;
  read.column = column;
  read.endsEarly = endsEarly;
  return read;
}

LoadoutRead DuplicateKey(std::string key, std::string detail, std::size_t entry) {
  LoadoutRead read = Refused(LoadoutProblem::DuplicateKey, std::move(detail), entry);
  read.key = std::move(key);
  return read;
}

TEST(CliMessages, EveryMessageInBothLanguages) {
  struct Case {
    const char* what;
    std::function<std::string(const Text&)> say;
    std::string japanese;
    std::string english;
  };
  const Case cases[] = {
      {"help hint", HelpHint, "使い方は varnok-cli --help で表示できます。",
       "Run varnok-cli --help for how to use it."},
      {"nothing written", NothingWritten, "何も書き込んでいません。", "Nothing was written."},
      {"quoted", [](const Text& t) { return Quoted(t, "c1=x"); }, "「c1=x」", "\"c1=x\""},
      {"standard output", StandardOutputFailed, "標準出力に書き込めませんでした。",
       "Standard output could not be written."},
      {"unexpected", [](const Text& t) { return UnexpectedErrorMessage(t, "bad_alloc"); },
       "予期しないエラーのため中断しました。\n  (bad_alloc)", "Stopped by an unexpected error.\n  (bad_alloc)"},
      {"unexpected, nothing said", [](const Text& t) { return UnexpectedErrorMessage(t, {}); },
       "予期しないエラーのため中断しました。", "Stopped by an unexpected error."},

      // The command line.
      {"invalid", [](const Text& t) { return InvalidCommandLine(t); }, "コマンドラインが正しくありません。",
       "The command line is not valid."},
      {"no such option",
       [](const Text& t) {
         return InvalidCommandLine(t, ArgumentMistakeMessage(t, ArgumentMistake::NoSuchOption, "--jsn"));
       },
       "コマンドラインが正しくありません。「--jsn」: そのようなオプションはありません。",
       "The command line is not valid. \"--jsn\": there is no such option."},
      {"no such command", [](const Text& t) { return ArgumentMistakeMessage(t, ArgumentMistake::NoSuchCommand, "x"); },
       "「x」: そのようなコマンドはありません。", "\"x\": there is no such command."},
      {"one too many", [](const Text& t) { return ArgumentMistakeMessage(t, ArgumentMistake::OneTooMany, "x"); },
       "「x」: 余計な引数です。", "\"x\": one argument too many."},
      {"no command", [](const Text& t) { return ArgumentMistakeMessage(t, ArgumentMistake::NoCommand, {}); },
       "コマンドを指定してください。", "Give a command."},
      {"missing", [](const Text& t) { return ArgumentMistakeMessage(t, ArgumentMistake::Missing, "SAVE"); },
       "SAVE が指定されていません。", "SAVE is missing."},
      {"takes no value",
       [](const Text& t) { return ArgumentMistakeMessage(t, ArgumentMistake::TakesNoValue, "--dry-run=1"); },
       "「--dry-run=1」: このオプションには値を付けられません。", "\"--dry-run=1\": this option takes no value."},

      // set and import, before the save is read.
      {"not a save's name", [](const Text& t) { return NotASaveFileName(t, "notes.txt"); },
       "notes.txt: セーブデータのファイル名（末尾が .BIOHAZARD2）ではないので、書き込みません。"
       "ほかの名前のファイルに書き込むときは --any-name を付けてください。",
       "notes.txt: this is not the name of a save file (ending in .BIOHAZARD2), so nothing is written. To write "
       "to a file of another name, add --any-name."},
      {"a link to a file of another name", [](const Text& t) { return LinkToNotASave(t, "X.BIOHAZARD2"); },
       "X.BIOHAZARD2: シンボリックリンクの先がセーブデータのファイル名（末尾が "
       ".BIOHAZARD2）ではないので、書き込みません。"
       "ほかの名前のファイルに書き込むときは --any-name を付けてください。",
       "X.BIOHAZARD2: this symbolic link leads to a file whose name is not a save file's (ending in .BIOHAZARD2), "
       "so nothing is written. To write to a file of another name, add --any-name."},
      {"no equals", [](const Text& t) { return AssignmentMistake(t, AssignmentProblem::NoEquals, "c1"); },
       "「c1」: SLOT=ITEM[:COUNT] の形で指定してください。", "\"c1\": give it as SLOT=ITEM[:COUNT]."},
      {"bad slot", [](const Text& t) { return AssignmentMistake(t, AssignmentProblem::BadSlot, "c9=1"); },
       "「c9=1」: スロットは c1〜c8（所持アイテム）か b1〜b65（アイテムボックス）です。",
       "\"c9=1\": slots are c1 to c8 (carried) and b1 to b65 (item box)."},
      {"not a slot", [](const Text& t) { return NotASlot(t, "c0"); },
       "「c0」: スロットは c1〜c8（所持アイテム）か b1〜b65（アイテムボックス）です。",
       "\"c0\": slots are c1 to c8 (carried) and b1 to b65 (item box)."},
      {"empty item", [](const Text& t) { return AssignmentMistake(t, AssignmentProblem::EmptyItem, "c1="); },
       "「c1=」: アイテムがありません。", "\"c1=\": the item is missing."},
      {"bad count", [](const Text& t) { return AssignmentMistake(t, AssignmentProblem::BadCount, "c1=2:x"); },
       "「c1=2:x」: 個数は 0〜255 の数です。", "\"c1=2:x\": the count is a number from 0 to 255."},
      {"no problem", [](const Text& t) { return AssignmentMistake(t, AssignmentProblem::None, "c1=2"); }, "", ""},
      {"slot twice", [](const Text& t) { return SlotGivenTwice(t, B(5)); },
       "「b5」: 同じスロットが二度指定されています。", "\"b5\": the slot is given twice."},
      {"set's codes", [](const Text& t) { return SetCodeOutOfRange(t, "c1=150"); },
       "「c1=150」: set のコードは 0〜99 です（100〜255 は import で書き込めます）。",
       "\"c1=150\": set takes codes 0 to 99 (import writes 100 to 255)."},
      {"emptied with a count", [](const Text& t) { return EmptiedSlotWithCount(t, C(3)); },
       "「c3」: 空にするスロットに個数は指定できません。", "\"c3\": an emptied slot takes no count."},
      {"one list of a loadout, the box's entries left out",
       [](const Text& t) { return LoadoutEntriesLeftOut(t, 12, true); },
       "--carried: ロードアウトのアイテムボックスの 12 項目は書き込みません。",
       "--carried: the loadout's 12 item box entries are not written."},
      {"one list of a loadout, one carried entry left out",
       [](const Text& t) { return LoadoutEntriesLeftOut(t, 1, false); },
       "--box: ロードアウトの所持アイテムの 1 項目は書き込みません。",
       "--box: the loadout's 1 carried entry is not written."},
      {"no item", [](const Text& t) { return NoItemNamed(t, "xyz"); }, "\"xyz\" の名前のアイテムはありません。",
       "no item is named \"xyz\"."},
      {"shared name", [](const Text& t) { return SeveralItems(t, "ﾌｨﾙﾑ", true); },
       "\"ﾌｨﾙﾑ\" の名前のアイテムは複数あります。次のコードのどれかを指定してください:",
       "several items are named \"ﾌｨﾙﾑ\"; give one of these codes:"},
      {"several match", [](const Text& t) { return SeveralItems(t, "key", false); },
       "\"key\" に当てはまるアイテムが複数あります。コードか名前全体で指定してください:",
       "several items match \"key\"; give the code or the whole name:"},
      // move, before the save is read.
      {"not a move's target", [](const Text& t) { return NotAMoveTarget(t, "bx"); },
       "「bx」: スロットは c1〜c8（所持アイテム）か b1〜b65（アイテムボックス）です。"
       "box か carried なら、そのリストの最初の空きスロットへ移します。",
       "\"bx\": slots are c1 to c8 (carried) and b1 to b65 (item box). box or carried moves it to the first "
       "empty slot of that list."},
      {"a carried slot sent to its own list", [](const Text& t) { return SendToItsOwnList(t, C(3), "carried"); },
       "「carried」: c3 はもう所持アイテムにあります。送れるのはもう一方の box（アイテムボックス）だけです。",
       "\"carried\": c3 is a carried slot already; it can only be sent to the other list, box."},
      {"a box slot sent to its own list", [](const Text& t) { return SendToItsOwnList(t, B(12), "box"); },
       "「box」: b12 はもうアイテムボックスにあります。送れるのはもう一方の carried（所持アイテム）だけです。",
       "\"box\": b12 is an item box slot already; it can only be sent to the other list, carried."},
      {"a copy sent", CopyCannotSend,
       "--copy は box・carried への送りには使えません。コピー先のスロットを指定してください。",
       "--copy cannot send to box or carried; give the slot to copy to."},
      {"broken pair", [](const Text& t) { return BrokenPair(t, 2); },
       "c5・c6: ２マス必要なアイテム（スパークショット、サブマシンガン、火炎放射器、ロケットランチャー、"
       "ガトリングガン）は、組の両方に同じものを設定してください。",
       "c5 and c6: a two-slot weapon (spark shot, submachine gun, flamethrower, rocket launcher, Gatling gun) "
       "must fill both slots of its pair."},

      // Reading a loadout.
      {"standard input", [](const Text& t) { return LoadoutSourceName(t, "-"); }, "標準入力", "standard input"},
      {"a file", [](const Text& t) { return LoadoutSourceName(t, "a.json"); }, "a.json", "a.json"},
      {"not opened", LoadoutNotOpened, "ロードアウトのファイルを開けませんでした。",
       "The loadout file could not be opened."},
      {"a folder", LoadoutIsAFolder, "ロードアウトのファイルを開けませんでした。これはフォルダです。",
       "The loadout file could not be opened. This is a folder."},
      {"too large", LoadoutTooLarge,
       "ロードアウトとしては大きすぎます（1 MiB、1,048,576 バイトまで。ロードアウトは普通 20 KB 未満です）。",
       "This is too large for a loadout (at most 1 MiB, 1,048,576 bytes; a loadout is usually under 20 KB)."},
      {"not read", LoadoutNotRead, "ロードアウトを読み込めませんでした。", "The loadout could not be read."},

      // A loadout refused, one row for each way.
      {"usable", [](const Text& t) { return LoadoutRefusal(t, Refused(LoadoutProblem::None)); }, "", ""},
      {"not JSON", [](const Text& t) { return LoadoutRefusal(t, Malformed(0, 0, false)); },
       "ロードアウトが JSON として読めません。", "The loadout is not valid JSON."},
      {"not JSON, where", [](const Text& t) { return LoadoutRefusal(t, Malformed(3, 14, false)); },
       "ロードアウトが JSON として読めません（3 行目の 14 文字目）。",
       "The loadout is not valid JSON (line 3, character 14)."},
      {"ends early", [](const Text& t) { return LoadoutRefusal(t, Malformed(9, 1, true)); },
       "ロードアウトの JSON が途中で終わっています（9 行目の 1 文字目）。",
       "The loadout's JSON ends too early (line 9, character 1)."},
      {"key twice in a slot", [](const Text& t) { return LoadoutRefusal(t, DuplicateKey("code", "c2", 2)); },
       "c2: \"code\" が二度書かれています。", "c2: \"code\" is given twice."},
      {"key twice in an entry", [](const Text& t) { return LoadoutRefusal(t, DuplicateKey("slot", {}, 4)); },
       "項目 4: \"slot\" が二度書かれています。", "entry 4: \"slot\" is given twice."},
      {"key twice at the top", [](const Text& t) { return LoadoutRefusal(t, DuplicateKey("version", {}, 0)); },
       "\"version\" が二度書かれています。", "\"version\" is given twice."},
      {"not a loadout", [](const Text& t) { return LoadoutRefusal(t, Refused(LoadoutProblem::NotALoadout)); },
       "ロードアウトではありません（\"slots\" の一覧がありません）。",
       "This is not a loadout (it has no \"slots\" list)."},
      {"no version", [](const Text& t) { return LoadoutRefusal(t, Refused(LoadoutProblem::NoVersion)); },
       "ロードアウトにバージョン（\"version\"）がありません（読めるのはバージョン 1）。",
       "The loadout gives no \"version\" (this program reads version 1)."},
      {"too large, read", [](const Text& t) { return LoadoutRefusal(t, Refused(LoadoutProblem::TooLarge)); },
       "ロードアウトとしては大きすぎます（1 MiB、1,048,576 バイトまで。ロードアウトは普通 20 KB 未満です）。",
       "This is too large for a loadout (at most 1 MiB, 1,048,576 bytes; a loadout is usually under 20 KB)."},
      {"version", [](const Text& t) { return LoadoutRefusal(t, Refused(LoadoutProblem::WrongVersion, "2")); },
       "ロードアウトのバージョン 2 は読めません（読めるのはバージョン 1）。",
       "The loadout's version 2 cannot be read (this program reads version 1)."},
      {"bad entry", [](const Text& t) { return LoadoutRefusal(t, Refused(LoadoutProblem::BadEntry, {}, 5)); },
       "項目 5: \"slot\" のある項目ではありません。", "entry 5: not an entry with a \"slot\"."},
      {"bad slot", [](const Text& t) { return LoadoutRefusal(t, Refused(LoadoutProblem::BadSlot, "c9", 6)); },
       "項目 6 「c9」: スロットは c1〜c8 と b1〜b65 です。", "entry 6 \"c9\": slots are c1 to c8 and b1 to b65."},
      {"slot twice", [](const Text& t) { return LoadoutRefusal(t, Refused(LoadoutProblem::DuplicateSlot, "b3")); },
       "b3: 二度書かれています。", "b3: listed twice."},
      {"bad code", [](const Text& t) { return LoadoutRefusal(t, Refused(LoadoutProblem::BadCode, "c1")); },
       "c1: \"code\" は 0〜255 の整数です。", "c1: \"code\" must be a whole number from 0 to 255."},
      {"bad count", [](const Text& t) { return LoadoutRefusal(t, Refused(LoadoutProblem::BadCount, "b65")); },
       "b65: \"count\" は 0〜255 の整数です。", "b65: \"count\" must be a whole number from 0 to 255."},

      // How a writing command ends.
      {"dry run", DryRunWroteNothing, "--dry-run: 何も書き込んでいません。", "--dry-run: nothing was written."},
      {"no change", NothingChanges, "変更はありません。何も書き込んでいません。",
       "Nothing changes. Nothing was written."},
      {"saved", Saved, "データの保存が終了しました。", "The data was saved."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.say(Text(Language::Japanese)), c.japanese);
    EXPECT_EQ(c.say(Text(Language::English)), c.english);
  }
}

// The tool's form of the catalogue: its way out, and the system's words or
// a short file's size on a line of their own.
TEST(CliMessages, SaveFailuresAreTheCataloguesWithTheDetailBelow) {
  struct Case {
    const char* what;
    SaveResult result;
    bool load;
    Language language;
    std::string message;
  };
  SaveResult tooShort{SaveError::TooShort, {}};
  tooShort.fileSize = 100;
  const Case cases[] = {
      {"not found",
       {SaveError::NotFound, "stat: No such file"},
       true,
       Language::English,
       "The file could not be opened. The file was not found.\n  (stat: No such file)"},
      {"too short", tooShort, true, Language::Japanese,
       "ファイルを開けませんでした。ファイルが短すぎます。バイオハザード２のセーブデータではありません。\n"
       "  (ファイルの大きさ: 100 バイト（セーブデータは 1736 バイト以上）)"},
      {"changed meanwhile",
       {SaveError::ChangedOnDisk, {}},
       false,
       Language::Japanese,
       "データを保存できませんでした。読み込んだ後でファイルのアイテムが書き換えられています"
       "（ゲームか別のツールで保存されました）。もう一度実行してください。ファイルは変更されていません。"},
      {"changed meanwhile",
       {SaveError::ChangedOnDisk, "x"},
       false,
       Language::English,
       "The data could not be saved. The file's items were changed after it was read (the game or another tool "
       "saved it). Run the command again. The file was not changed.\n  (x)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Text text(c.language);
    EXPECT_EQ(c.load ? LoadFailureMessage(text, c.result) : SaveFailureMessage(text, c.result), c.message);
  }
}

}  // namespace
}  // namespace varnok::cli
