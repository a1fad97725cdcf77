// SPDX-License-Identifier: GPL-3.0-or-later
// varnok-cli's own words. The load and save failures come from the
// catalogue the windows use, so a player meets the same words in both
// programs.
#include "cli/CliMessages.h"

#include <utility>

namespace varnok::cli {

namespace {

// Builds every sentence from pieces and returns it as a string; nothing here prints, writes or
// keeps state. Wording is chosen by calling text(japanese, english), so both versions sit side by
// side and have to be changed together. Load and save failures take their main sentence from the
// shared catalogue, then pass through WithDetail and WithReason, which add the system's words
// below it. The other messages share small parts: Quoted for an argument, SlotName for a slot
// index, NotASlot and LoadoutNotOpened for sentences that longer ones extend.
std::string WithDetail(std::string message, const Text& text, const SaveResult& result) {
  return WithReason(std::move(message), FailureDetail(text, result));
}

}  // namespace

std::string LoadFailureMessage(const Text& text, const SaveResult& result) {
  // The qualified name is the catalogue's three-argument function, not this namer of the same
  // words in varnok::cli.
  return WithDetail(varnok::LoadFailureMessage(text, FrontEnd::CommandLine, result), text, result);
}

std::string SaveFailureMessage(const Text& text, const SaveResult& result) {
  std::string message = WithDetail(varnok::SaveFailureMessage(text, FrontEnd::CommandLine, result), text, result);
  // A backup's detail is its folder; a terminal has the room for the
  // system's words as well.
  if (result.error == SaveError::BackupFailed && !result.backup.folder.empty()) {
    // The first detail is already attached, so a failed backup ends in two indented lines: the
    // folder, then the reason. An empty reason adds no line.
    message = WithReason(std::move(message), result.reason);
  }
  return message;
}

// An exception without words is fine: an empty detail leaves the plain sentence.
std::string UnexpectedErrorMessage(const Text& text, std::string_view detail) {
  return WithReason(text("予期しないエラーのため中断しました。", "Stopped by an unexpected error."),
                    std::string(detail));
}

// Calls can be stacked, each adding one line: "A" with reason "b" gives "A", a line break, then
// two spaces and "(b)". No line break is added at the end, so whoever prints the result supplies
// it.
std::string WithReason(std::string message, const std::string& reason) {
  if (!reason.empty()) {
    message += "\n  (" + reason + ")";
  }
  return message;
}

// Only the marks follow the language; the quoted text goes in unchanged. Callers pass the bare
// argument, since text that is already quoted would get a second pair of marks.
std::string Quoted(const Text& text, std::string_view what) {
  return text("「", "\"") + std::string(what) + text("」", "\"");
}

std::string HelpHint(const Text& text) {
  return text("使い方は varnok-cli --help で表示できます。", "Run varnok-cli --help for how to use it.");
}

std::string NothingWritten(const Text& text) { return text("何も書き込んでいません。", "Nothing was written."); }

std::string StandardOutputFailed(const Text& text) {
  return text("標準出力に書き込めませんでした。", "Standard output could not be written.");
}

std::string InvalidCommandLine(const Text& text) {
  return text("コマンドラインが正しくありません。", "The command line is not valid.");
}

std::string InvalidCommandLine(const Text& text, const std::string& problem) {
  // The Japanese sentence ends in a full-width stop and needs no space after it; the English one
  // does.
  return InvalidCommandLine(text) + text("", " ") + problem;
}

std::string ArgumentMistakeMessage(const Text& text, ArgumentMistake mistake, std::string_view argument) {
  switch (mistake) {
    case ArgumentMistake::NoSuchOption:
      return Quoted(text, argument) + text(": そのようなオプションはありません。", ": there is no such option.");
    case ArgumentMistake::NoSuchCommand:
      return Quoted(text, argument) + text(": そのようなコマンドはありません。", ": there is no such command.");
    case ArgumentMistake::OneTooMany:
      return Quoted(text, argument) + text(": 余計な引数です。", ": one argument too many.");
    case ArgumentMistake::NoCommand:
      return text("コマンドを指定してください。", "Give a command.");
    case ArgumentMistake::Missing:
      // Not quoted, unlike the arguments above: this names what is absent, not something found on
      // the command line.
      return std::string(argument) + text(" が指定されていません。", " is missing.");
    case ArgumentMistake::TakesNoValue:
      return Quoted(text, argument) + text(": このオプションには値を付けられません。", ": this option takes no value.");
  }
  // Reached only for a value outside the enum. The switch has no default, so a compiler can warn
  // when a new mistake is added without words here.
  return {};
}

// The sentence promises that nothing is written, so it may only be used where the command then
// stops without writing.
std::string NotASaveFileName(const Text& text, std::string_view path) {
  return std::string(path) +
         text(
             ": セーブデータのファイル名（末尾が .BIOHAZARD2）ではないので、書き込みません。"
             "ほかの名前のファイルに書き込むときは --any-name を付けてください。",
             ": this is not the name of a save file (ending in .BIOHAZARD2), so nothing is written. "
             "To write to a file of another name, add --any-name.");
}

std::string LinkToNotASave(const Text& text, std::string_view path) {
  return std::string(path) +
         text(
             ": シンボリックリンクの先がセーブデータのファイル名（末尾が .BIOHAZARD2）ではないので、書き込みません。"
             "ほかの名前のファイルに書き込むときは --any-name を付けてください。",
             ": this symbolic link leads to a file whose name is not a save file's (ending in .BIOHAZARD2), so "
             "nothing is written. To write to a file of another name, add --any-name.");
}

std::string AssignmentMistake(const Text& text, AssignmentProblem problem, std::string_view assignment) {
  const std::string quoted = Quoted(text, assignment);
  switch (problem) {
    case AssignmentProblem::None:
      return {};
    case AssignmentProblem::NoEquals:
      return quoted + text(": SLOT=ITEM[:COUNT] の形で指定してください。", ": give it as SLOT=ITEM[:COUNT].");
    case AssignmentProblem::BadSlot:
      // Takes the raw assignment, not `quoted`, because NotASlot adds the marks itself. The whole
      // argument is shown: "c9=5" is quoted as it stands, followed by the slot ranges.
      return NotASlot(text, assignment);
    case AssignmentProblem::EmptyItem:
      return quoted + text(": アイテムがありません。", ": the item is missing.");
    case AssignmentProblem::BadCount:
      return quoted + text(": 個数は 0〜255 の数です。", ": the count is a number from 0 to 255.");
  }
  return {};
}

// `slot` is an index from 0 across both lists: 0 is c1, 7 is c8, and 8 is b1.
std::string SlotGivenTwice(const Text& text, std::size_t slot) {
  return Quoted(text, SlotName(slot)) + text(": 同じスロットが二度指定されています。", ": the slot is given twice.");
}

std::string NotASlot(const Text& text, std::string_view name) {
  // The ranges are written out in the words, 8 carried and 65 box slots making the 73 of a save;
  // they do not follow the slot constants if those change.
  return Quoted(text, name) + text(": スロットは c1〜c8（所持アイテム）か b1〜b65（アイテムボックス）です。",
                                   ": slots are c1 to c8 (carried) and b1 to b65 (item box).");
}

std::string SetCodeOutOfRange(const Text& text, std::string_view assignment) {
  return Quoted(text, assignment) + text(": set のコードは 0〜99 です（100〜255 は import で書き込めます）。",
                                         ": set takes codes 0 to 99 (import writes 100 to 255).");
}

std::string EmptiedSlotWithCount(const Text& text, std::size_t slot) {
  return Quoted(text, SlotName(slot)) +
         text(": 空にするスロットに個数は指定できません。", ": an emptied slot takes no count.");
}

std::string LoadoutEntriesLeftOut(const Text& text, std::size_t entries, bool carriedKept) {
  const std::string number = std::to_string(entries);
  // The option keeps one list and the number counts the other: 1 entry with `carriedKept` gives
  // "the loadout's 1 item box entry is not written", 3 without it "3 carried entries are". The
  // inner choices need their parentheses, since + binds tighter than ?:.
  return carriedKept ? text("--carried: ロードアウトのアイテムボックスの " + number + " 項目は書き込みません。",
                            "--carried: the loadout's " + number +
                                (entries == 1 ? " item box entry is" : " item box entries are") + " not written.")
                     : text("--box: ロードアウトの所持アイテムの " + number + " 項目は書き込みません。",
                            "--box: the loadout's " + number +
                                (entries == 1 ? " carried entry is" : " carried entries are") + " not written.");
}

std::string NoItemNamed(const Text& text, std::string_view item) {
  // Straight marks in both languages, unlike Quoted, so one string serves either sentence.
  const std::string quoted = "\"" + std::string(item) + "\"";
  return text(quoted + " の名前のアイテムはありません。", "no item is named " + quoted + ".");
}

std::string SeveralItems(const Text& text, std::string_view item, bool sharedName) {
  const std::string quoted = "\"" + std::string(item) + "\"";
  // Both versions end in a colon, so the caller has to list the candidates after it. Under a
  // shared name the whole name would not narrow the choice, so only codes are asked for.
  return sharedName ? text(quoted + " の名前のアイテムは複数あります。次のコードのどれかを指定してください:",
                           "several items are named " + quoted + "; give one of these codes:")
                    : text(quoted + " に当てはまるアイテムが複数あります。コードか名前全体で指定してください:",
                           "several items match " + quoted + "; give the code or the whole name:");
}

std::string BrokenPair(const Text& text, std::size_t pair) {
  // `pair` counts from 0 to 3: pair 1 is indexes 2 and 3, named c3 and c4. A 4 would already name
  // box slots.
  return SlotName(2 * pair) + text("・", " and ") + SlotName(2 * pair + 1) +
         text(
             ": ２マス必要なアイテム（スパークショット、サブマシンガン、火炎放射器、ロケットランチャー、"
             "ガトリングガン）は、組の両方に同じものを設定してください。",
             ": a two-slot weapon (spark shot, submachine gun, flamethrower, rocket launcher, Gatling "
             "gun) must fill both slots of its pair.");
}

std::string NotAMoveTarget(const Text& text, std::string_view name) {
  // Continues after NotASlot's full stop, hence the leading space in the English half only.
  return NotASlot(text, name) + text("box か carried なら、そのリストの最初の空きスロットへ移します。",
                                     " box or carried moves it to the first empty slot of that list.");
}

std::string SendToItsOwnList(const Text& text, std::size_t from, std::string_view to) {
  // The list is judged from `from` alone and `to` is merely quoted, so the caller must have found
  // that they agree. From index 2 with "carried", the message says that c3 is a carried slot
  // already and offers box.
  return Quoted(text, to) + ": " + SlotName(from) +
         (IsCarriedSlot(from)
              ? text(" はもう所持アイテムにあります。送れるのはもう一方の box（アイテムボックス）だけです。",
                     " is a carried slot already; it can only be sent to the other list, box.")
              : text(" はもうアイテムボックスにあります。送れるのはもう一方の carried（所持アイテム）だけです。",
                     " is an item box slot already; it can only be sent to the other list, carried."));
}

std::string CopyCannotSend(const Text& text) {
  return text("--copy は box・carried への送りには使えません。コピー先のスロットを指定してください。",
              "--copy cannot send to box or carried; give the slot to copy to.");
}

std::string LoadoutSourceName(const Text& text, const std::string& source) {
  // Only a lone "-" counts; "./-" is named as the path it is.
  return source == "-" ? text("標準入力", "standard input") : source;
}

std::string LoadoutNotOpened(const Text& text) {
  return text("ロードアウトのファイルを開けませんでした。", "The loadout file could not be opened.");
}

std::string LoadoutIsAFolder(const Text& text) {
  return LoadoutNotOpened(text) + text("これはフォルダです。", " This is a folder.");
}

std::string LoadoutNotRead(const Text& text) {
  return text("ロードアウトを読み込めませんでした。", "The loadout could not be read.");
}

std::string DryRunWroteNothing(const Text& text) {
  return text("--dry-run: 何も書き込んでいません。", "--dry-run: nothing was written.");
}

std::string NothingChanges(const Text& text) {
  // Repeats the words of NothingWritten in its own literal, so a change to one does not reach the
  // other.
  return text("変更はありません。何も書き込んでいません。", "Nothing changes. Nothing was written.");
}

std::string Saved(const Text& text) { return text("データの保存が終了しました。", "The data was saved."); }

std::string NoBackups(const Text& text, const std::string& folder) {
  // The folder stands between two halves, each chosen by language, so the closing bracket matches
  // the opening one.
  return text("このセーブデータのバックアップはありません（保存先: ", "This save has no backups (folder: ") + folder +
         text("）。", ").");
}

std::string BackupsNotListed(const Text& text) {
  return text("バックアップの一覧を読めませんでした。", "The backups could not be listed.");
}

}  // namespace varnok::cli
