// SPDX-License-Identifier: GPL-3.0-or-later
// The commands (and help), their checks and their messages. Every refusal
// is decided before the one write, so a refused command leaves the file
// exactly as it was, and what a writing command prints comes after the
// write, so it is never more than the file holds.
#include "cli/Cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <system_error>

#include "cli/CliSave.h"
#include "cli/Loadout.h"
#include "cli/SlotText.h"
#include "editing/EditingRules.h"
#include "savefile/SavePathRule.h"

#ifndef VARNOK_VERSION
#error "VARNOK_VERSION must name the program's version"
#endif

namespace varnok::cli {

namespace {

// What the command line asked for, filled in by the parser.
struct Request {
  bool english = false;
  bool json = false;
  bool dryRun = false;
  bool anyName = false;
  std::string save;
  std::string other;  // diff's second save, import's loadout, help's command
  std::vector<std::string> assignments;
};

class Commands {
 public:
  Commands(const Text& text, FileAccess& files, const CliStreams& streams)
      : m_text(text), m_files(files), m_io(streams) {}

  int Show(const Request& request);
  int Diff(const Request& request);
  int Set(const Request& request);
  int Import(const Request& request);

 private:
  std::optional<LoadedSave> Load(const std::string& path);
  // Whether a writing command may write the save it names.
  bool MayWrite(const Request& request);
  // Finds the code of each item; says, slot by slot, what is missing or
  // not one.
  bool Resolve(const std::vector<std::string>& items, std::vector<SetRequest>& wanted);
  int Commit(LoadedSave& save, const Inventory& inventory, const Request& request);
  void PrintChanges(const FileSlots& before, const FileSlots& after, bool json);
  void SayBrokenPairs(const std::array<bool, kCarriedSlotCount / 2>& broken);
  std::optional<std::string> ReadLoadoutFrom(const std::string& source);
  int RefuseLoadout(const std::string& source, const LoadoutRead& read);
  int UsageError(const std::string& message);

  const Text& m_text;
  FileAccess& m_files;
  const CliStreams& m_io;
};

std::filesystem::path PathFromUtf8(const std::string& utf8) { return {std::u8string(utf8.begin(), utf8.end())}; }

std::string HelpHint(const Text& text) {
  return text("使い方は varnok-cli --help で表示できます。", "Run varnok-cli --help for how to use it.");
}

std::string NothingWritten(const Text& text) { return text("何も書き込んでいません。", "Nothing was written."); }

std::string Quoted(const Text& text, const std::string& what) { return text("「", "\"") + what + text("」", "\""); }

// The system's words for an error number, in the user's language where the
// system has them in it; empty for none.
std::string SystemWords(int error) { return error == 0 ? std::string() : std::generic_category().message(error); }

std::string WithReason(std::string message, const std::string& reason) {
  if (!reason.empty()) {
    message += "\n  (" + reason + ")";
  }
  return message;
}

std::optional<LoadedSave> Commands::Load(const std::string& path) {
  std::optional<LoadedSave> save;
  const SaveResult result = LoadedSave::Load(path, m_files, save);
  if (!result.ok()) {
    m_io.err << path << ": " << LoadFailureMessage(m_text, result) << '\n';
  }
  return save;
}

int Commands::UsageError(const std::string& message) {
  m_io.err << message << '\n' << HelpHint(m_text) << '\n';
  return kExitUsage;
}

void Commands::PrintChanges(const FileSlots& before, const FileSlots& after, bool json) {
  if (json) {
    m_io.out << ChangesJson(before, after);
    return;
  }
  for (const std::string& line : ChangeLines(before, after)) {
    m_io.out << line << '\n';
  }
}

int Commands::Show(const Request& request) {
  const std::optional<LoadedSave> save = Load(request.save);
  if (!save) {
    return kExitUsage;
  }
  const FileSlots slots = SlotsOf(save->region());
  if (request.json) {
    m_io.out << LoadoutJson(slots);
    return kExitOk;
  }
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    m_io.out << ShowLine(slot, slots.at(slot)) << '\n';
  }
  return kExitOk;
}

int Commands::Diff(const Request& request) {
  const std::optional<LoadedSave> first = Load(request.save);
  const std::optional<LoadedSave> second = first ? Load(request.other) : std::nullopt;
  if (!second) {
    return kExitUsage;
  }
  const FileSlots before = SlotsOf(first->region());
  const FileSlots after = SlotsOf(second->region());
  PrintChanges(before, after, request.json);
  return before == after ? kExitOk : kExitRefused;
}

bool Commands::MayWrite(const Request& request) {
  const std::u8string name = PathFromUtf8(request.save).filename().u8string();
  if (request.anyName || IsSaveFileName(std::string(name.begin(), name.end()))) {
    return true;
  }
  UsageError(request.save +
             m_text(": セーブデータのファイル名（末尾が .BIOHAZARD2）ではないので、書き込みません。"
                    "ほかの名前のファイルに書き込むときは --any-name を付けてください。",
                    ": this is not the name of a save file (ending in .BIOHAZARD2), so nothing is written. "
                    "To write to a file of another name, add --any-name."));
  return false;
}

void Commands::SayBrokenPairs(const std::array<bool, kCarriedSlotCount / 2>& broken) {
  for (std::size_t k = 0; k < broken.size(); ++k) {
    if (!broken.at(k)) {
      continue;
    }
    const std::string pair = SlotName(2 * k) + m_text("・", " and ") + SlotName(2 * k + 1);
    m_io.err << pair
             << m_text(
                    ": ２マス必要なアイテム（スパークショット、サブマシンガン、火炎放射器、ロケットランチャー、"
                    "ガトリングガン）は、組の両方に同じものを設定してください。",
                    ": a two-slot weapon (spark shot, submachine gun, flamethrower, rocket launcher, Gatling "
                    "gun) must fill both slots of its pair.")
             << '\n';
  }
  m_io.err << NothingWritten(m_text) << '\n';
}

bool Commands::Resolve(const std::vector<std::string>& items, std::vector<SetRequest>& wanted) {
  bool unresolved = false;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const std::string& item = items.at(i);
    const std::vector<ItemCode> candidates = ItemCandidates(item);
    if (candidates.size() == 1) {
      wanted.at(i).code = candidates.front();
      continue;
    }
    unresolved = true;
    const std::string slot = SlotName(wanted.at(i).slot) + ": ";
    const std::string quoted = "\"" + item + "\"";
    if (candidates.empty()) {
      m_io.err << slot << m_text(quoted + " の名前のアイテムはありません。", "no item is named " + quoted + ".")
               << '\n';
      continue;
    }
    // Codes that share one name (ﾌｨﾙﾑ, 写真) differ in nothing a name can
    // say: only the code chooses one of them.
    const bool sharedName = std::all_of(candidates.begin(), candidates.end(), [&](ItemCode code) {
      return ShownName(code) == ShownName(candidates.front());
    });
    m_io.err << slot
             << (sharedName
                     ? m_text(quoted + " の名前のアイテムは複数あります。次のコードのどれかを指定してください:",
                              "several items are named " + quoted + "; give one of these codes:")
                     : m_text(quoted + " に当てはまるアイテムが複数あります。コードか名前全体で指定してください:",
                              "several items match " + quoted + "; give the code or the whole name:"))
             << '\n';
    for (const ItemCode code : candidates) {
      m_io.err << "  " << static_cast<unsigned>(code) << '\t' << ShownName(code) << '\t' << ShownEnglishName(code)
               << '\n';
    }
  }
  return !unresolved;
}

int Commands::Set(const Request& request) {
  std::vector<SetRequest> wanted;
  std::vector<std::string> items;
  std::array<bool, kSlotCount> seen{};
  for (const std::string& text : request.assignments) {
    const ParsedAssignment parsed = ParseAssignment(text);
    switch (parsed.problem) {
      case AssignmentProblem::None:
        break;
      case AssignmentProblem::NoEquals:
        return UsageError(Quoted(m_text, text) +
                          m_text(": SLOT=ITEM[:COUNT] の形で指定してください。", ": give it as SLOT=ITEM[:COUNT]."));
      case AssignmentProblem::BadSlot:
        return UsageError(Quoted(m_text, text) +
                          m_text(": スロットは c1〜c8（所持アイテム）か b1〜b65（アイテムボックス）です。",
                                 ": slots are c1 to c8 (carried) and b1 to b65 (item box)."));
      case AssignmentProblem::EmptyItem:
        return UsageError(Quoted(m_text, text) + m_text(": アイテムがありません。", ": the item is missing."));
      case AssignmentProblem::BadCount:
        return UsageError(Quoted(m_text, text) +
                          m_text(": 個数は 0〜255 の数です。", ": the count is a number from 0 to 255."));
    }
    const Assignment& assignment = parsed.assignment;
    if (seen.at(assignment.slot)) {
      return UsageError(Quoted(m_text, SlotName(assignment.slot)) +
                        m_text(": 同じスロットが二度指定されています。", ": the slot is given twice."));
    }
    if (ParseNumber(assignment.item, 255) && !ParseNumber(assignment.item, kNamedItemCount - 1)) {
      // The window offers only the named codes, so set does too; a loadout
      // can still write any byte.
      return UsageError(Quoted(m_text, text) +
                        m_text(": set のコードは 0〜99 です（100〜255 は import で書き込めます）。",
                               ": set takes codes 0 to 99 (import writes 100 to 255)."));
    }
    seen.at(assignment.slot) = true;
    wanted.push_back({assignment.slot, 0, assignment.count});
    items.push_back(assignment.item);
  }
  if (!MayWrite(request)) {
    return kExitUsage;
  }

  // Every item is looked up before the file is read, so one run lists
  // every item that needs a closer name.
  if (!Resolve(items, wanted)) {
    m_io.err << HelpHint(m_text) << '\n';
    return kExitUsage;
  }
  for (const SetRequest& item : wanted) {
    if (item.code == 0 && item.count) {
      return UsageError(Quoted(m_text, SlotName(item.slot)) +
                        m_text(": 空にするスロットに個数は指定できません。", ": an emptied slot takes no count."));
    }
  }

  std::optional<LoadedSave> save = Load(request.save);
  if (!save) {
    return kExitUsage;
  }
  const SetOutcome outcome = SetAsInWindow(save->inventory(), wanted);
  if (outcome.refused) {
    SayBrokenPairs(outcome.brokenPairs);
    return kExitRefused;
  }
  return Commit(*save, outcome.inventory, request);
}

std::optional<std::string> Commands::ReadLoadoutFrom(const std::string& source) {
  const bool standardInput = source == "-";
  const std::string name = standardInput ? m_text("標準入力", "standard input") : source;
  const auto cannot = [&](const std::string& what, const std::string& reason) {
    m_io.err << WithReason(name + ": " + what, reason) << '\n';
    return std::nullopt;
  };
  const std::string cannotOpen =
      m_text("ロードアウトのファイルを開けませんでした。", "The loadout file could not be opened.");
  std::string json;
  LoadoutText read = LoadoutText::Read;
  // errno is the only word the streams give of why they failed, so it is
  // cleared before each of their calls.
  if (standardInput) {
    errno = 0;
    read = ReadLoadoutText(m_io.in, json);
  } else {
    const std::filesystem::path path = PathFromUtf8(source);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Opened as a file, a folder reads as an error of the system that
    // names nothing, or on Windows as a refused access.
    if (std::filesystem::is_directory(status)) {
      return cannot(cannotOpen + m_text("これはフォルダです。", " This is a folder."), {});
    }
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      return cannot(cannotOpen, error ? error.message() : SystemWords(errno));
    }
    errno = 0;
    read = ReadLoadoutText(file, json);
  }
  switch (read) {
    case LoadoutText::Read:
      return json;
    case LoadoutText::TooLarge:
      return cannot(m_text("ロードアウトとしては大きすぎます（1 MiB、1,048,576 バイトまで。ロードアウトは普通 20 KB "
                           "未満です）。",
                           "This is too large for a loadout (at most 1 MiB, 1,048,576 bytes; a loadout is usually "
                           "under 20 KB)."),
                    {});
    case LoadoutText::Failed:
      break;
  }
  return cannot(m_text("ロードアウトを読み込めませんでした。", "The loadout could not be read."), SystemWords(errno));
}

int Commands::RefuseLoadout(const std::string& source, const LoadoutRead& read) {
  const std::string name = (source == "-" ? m_text("標準入力", "standard input") : source) + ": ";
  const std::string entry = m_text("項目 ", "entry ") + std::to_string(read.entry);
  const std::string where = m_text(std::to_string(read.line) + " 行目の " + std::to_string(read.column) + " 文字目",
                                   "line " + std::to_string(read.line) + ", character " + std::to_string(read.column));
  switch (read.problem) {
    case LoadoutProblem::None:
      return kExitOk;
    case LoadoutProblem::Malformed:
      if (read.line == 0) {
        m_io.err << name << m_text("ロードアウトが JSON として読めません。", "The loadout is not valid JSON.") << '\n';
      } else if (read.endsEarly) {
        m_io.err << name
                 << m_text("ロードアウトの JSON が途中で終わっています（" + where + "）。",
                           "The loadout's JSON ends too early (" + where + ").")
                 << '\n';
      } else {
        m_io.err << name
                 << m_text("ロードアウトが JSON として読めません（" + where + "）。",
                           "The loadout is not valid JSON (" + where + ").")
                 << '\n';
      }
      break;
    case LoadoutProblem::DuplicateKey: {
      const std::string place = !read.detail.empty() ? read.detail + ": " : read.entry > 0 ? entry + ": " : "";
      m_io.err << name << place
               << m_text("\"" + read.key + "\" が二度書かれています。", "\"" + read.key + "\" is given twice.") << '\n';
      break;
    }
    case LoadoutProblem::NotALoadout:
      m_io.err << name
               << m_text("ロードアウトではありません（\"slots\" の一覧がありません）。",
                         "This is not a loadout (it has no \"slots\" list).")
               << '\n';
      break;
    case LoadoutProblem::WrongVersion:
      m_io.err << name << m_text("ロードアウトのバージョン ", "The loadout's version ") << read.detail
               << m_text(" は読めません（読めるのはバージョン ", " cannot be read (this program reads version ")
               << kLoadoutVersion << m_text("）。", ").") << '\n';
      break;
    case LoadoutProblem::BadEntry:
      m_io.err << name << entry << m_text(": \"slot\" のある項目ではありません。", ": not an entry with a \"slot\".")
               << '\n';
      break;
    case LoadoutProblem::BadSlot:
      m_io.err << name << entry << ' ' << Quoted(m_text, read.detail)
               << m_text(": スロットは c1〜c8 と b1〜b65 です。", ": slots are c1 to c8 and b1 to b65.") << '\n';
      break;
    case LoadoutProblem::DuplicateSlot:
      m_io.err << name << read.detail << m_text(": 二度書かれています。", ": listed twice.") << '\n';
      break;
    case LoadoutProblem::BadCode:
      m_io.err << name << read.detail
               << m_text(": \"code\" は 0〜255 の整数です。", ": \"code\" must be a whole number from 0 to 255.")
               << '\n';
      break;
    case LoadoutProblem::BadCount:
      m_io.err << name << read.detail
               << m_text(": \"count\" は 0〜255 の整数です。", ": \"count\" must be a whole number from 0 to 255.")
               << '\n';
      break;
  }
  m_io.err << NothingWritten(m_text) << '\n';
  return kExitUsage;
}

int Commands::Import(const Request& request) {
  if (!MayWrite(request)) {
    return kExitUsage;
  }
  const std::optional<std::string> json = ReadLoadoutFrom(request.other);
  if (!json) {
    return kExitUsage;
  }
  const LoadoutRead read = ReadLoadout(*json);
  if (read.problem != LoadoutProblem::None) {
    return RefuseLoadout(request.other, read);
  }
  std::optional<LoadedSave> save = Load(request.save);
  if (!save) {
    return kExitUsage;
  }
  // Exactly what the loadout says, slot by slot: no name is looked up and
  // nothing moves, only the pair rule is checked.
  Inventory inventory = save->inventory();
  for (const LoadoutEntry& entry : read.entries) {
    SlotIn(inventory, entry.slot) = entry.item;
  }
  CarriedTexts texts;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    texts.at(i) = std::string(NameOf(inventory.carried.at(i).code));
  }
  if (!CheckPairs(texts)) {
    SayBrokenPairs(BrokenPairs(texts));
    return kExitRefused;
  }
  return Commit(*save, inventory, request);
}

int Commands::Commit(LoadedSave& save, const Inventory& inventory, const Request& request) {
  const FileSlots before = SlotsOf(save.region());
  const FileSlots after = SlotsOf(save.Compose(inventory));
  if (request.dryRun) {
    PrintChanges(before, after, request.json);
    m_io.err << m_text("--dry-run: 何も書き込んでいません。", "--dry-run: nothing was written.") << '\n';
    return kExitOk;
  }
  if (before == after) {
    PrintChanges(before, after, request.json);
    m_io.err << m_text("変更はありません。何も書き込んでいません。", "Nothing changes. Nothing was written.") << '\n';
    return kExitOk;
  }
  const SaveResult result = save.Write(inventory, m_files);
  if (!result.ok()) {
    m_io.err << save.path() << ": " << SaveFailureMessage(m_text, result) << '\n';
    return result.fileStateUncertain() ? kExitUncertain : kExitRefused;
  }
  // Only now that the read-back confirmed them: a script takes these lines
  // for what the file holds.
  PrintChanges(before, after, request.json);
  m_io.err << m_text("データの保存が終了しました。", "The data was saved.") << '\n';
  return kExitOk;
}

// Our own words for what the parser found wrong, naming the argument: its
// own sentences are English whatever the language. Empty when the error is
// none of those foreseen.
std::string ArgumentProblem(const CLI::ParseError& error, const CLI::App& app, const std::vector<std::string>& args,
                            const Text& text) {
  const std::vector<CLI::App*> commands = app.get_subcommands();
  const std::vector<std::string> extras = app.remaining(true);
  if (!extras.empty() && (commands.empty() || dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr)) {
    const std::string& extra = extras.front();
    if (extra.size() > 1 && extra.front() == '-') {
      return Quoted(text, extra) + text(": そのようなオプションはありません。", ": there is no such option.");
    }
    if (commands.empty()) {
      return Quoted(text, extra) + text(": そのようなコマンドはありません。", ": there is no such command.");
    }
    return Quoted(text, extra) + text(": 余計な引数です。", ": one argument too many.");
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    if (commands.empty()) {
      return text("コマンドを指定してください。", "Give a command.");
    }
    for (const CLI::Option* option : commands.front()->get_options()) {
      if (option->get_required() && option->count() == 0) {
        return option->get_name() + text(" が指定されていません。", " is missing.");
      }
    }
  }
  if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
    // A flag given a value it cannot take, as --dry-run=maybe.
    const auto valued = std::find_if(args.begin(), args.end(), [](const std::string& arg) {
      return arg.starts_with("--") && arg.find('=') != std::string::npos;
    });
    if (valued != args.end()) {
      return Quoted(text, *valued) + text(": このオプションには値を付けられません。", ": this option takes no value.");
    }
  }
  return {};
}

int Run(const std::vector<std::string>& args, const Text& text, FileAccess& files, const CliStreams& streams,
        bool& resultIsOutput) {
  Request request;

  CLI::App app(text("バイオハザード２（PC版）のセーブデータのアイテムを、文字で表示・比較・変更します。",
                    "Shows, compares and changes the items in BIOHAZARD 2 (PC) save files, as text."),
               "varnok-cli");
  const auto formatter = app.get_formatter();
  formatter->label("Usage", text("使い方", "Usage"));
  formatter->label("OPTIONS", text("オプション", "OPTIONS"));
  formatter->label("SUBCOMMAND", text("コマンド", "COMMAND"));
  formatter->label("Positionals", text("引数", "Arguments"));
  // Every argument is required, as the usage line shows; the mark would
  // only push the Japanese columns apart.
  formatter->label("REQUIRED", "");
  formatter->label("TEXT", "");
  const std::string options = text("オプション", "Options");
  const std::string helpHelp = text("この説明を表示します", "Print this help");
  app.option_defaults()->group(options);
  app.set_help_flag("-h,--help", helpHelp);
  app.set_version_flag("--version", std::string("varnok-cli ") + VARNOK_VERSION,
                       text("バージョンを表示します", "Print the version"));
  app.add_flag("--english", request.english, text("メッセージを英語にします", "Messages in English"));
  app.require_subcommand(1);
  app.footer(text(R"(例:
  varnok-cli show SAVE01.BIOHAZARD2
  varnok-cli show --json SAVE01.BIOHAZARD2
  varnok-cli export SAVE01.BIOHAZARD2 > loadout.json
  varnok-cli import SAVE02.BIOHAZARD2 loadout.json
  varnok-cli set SAVE01.BIOHAZARD2 c1=ﾛｹｯﾄﾗﾝﾁｬｰ c2=17 b5=magnum:8
  varnok-cli set --dry-run SAVE01.BIOHAZARD2 c3=ﾀﾞｲﾔ
  varnok-cli diff SAVE01.BIOHAZARD2 SAVE02.BIOHAZARD2

スロット: c1〜c8 は所持アイテム、b1〜b65 はアイテムボックスです。

終了状態:
  0  成功（diff では違いなし）
  1  拒否、または diff で違いあり。何も書き込んでいません
  2  使い方の誤り、または読めない入力（セーブデータ、ロードアウト）
  3  保存に失敗し、ファイルの状態を確認できません
標準出力に書き込めないときは、標準エラー出力でそう伝えます。set と import の終了状態は
それでもファイルがどうなったかを表します。ほかのコマンドと --dry-run は 1 で終わります。

メッセージは日本語です。--english か、LANG などが C／POSIX／en のときは英語です。)",
                  R"(Examples:
  varnok-cli show SAVE01.BIOHAZARD2
  varnok-cli show --json SAVE01.BIOHAZARD2
  varnok-cli export SAVE01.BIOHAZARD2 > loadout.json
  varnok-cli import SAVE02.BIOHAZARD2 loadout.json
  varnok-cli set SAVE01.BIOHAZARD2 c1="rocket launcher" c2=17 b5=magnum:8
  varnok-cli set --dry-run SAVE01.BIOHAZARD2 c3=diamond
  varnok-cli diff SAVE01.BIOHAZARD2 SAVE02.BIOHAZARD2

Slots: c1 to c8 are the carried items, b1 to b65 the item box.

Exit status:
  0  done (diff: no difference)
  1  refused, or diff found a difference; nothing was written
  2  a usage error, or input that cannot be read (a save, a loadout)
  3  a save failed, and the file's state could not be confirmed
When standard output cannot be written, a message on standard error says so. The
status of set and import still tells what became of the file; the other commands
and --dry-run exit with 1.

Messages are in Japanese; in English with --english, or when LANG or a similar
variable says C, POSIX or en.)"));

  const std::string commands = text("コマンド", "Commands");
  const std::string saveHelp = text("セーブデータのファイル（*.BIOHAZARD2）", "The save file (*.BIOHAZARD2)");
  const std::string dryRunHelp =
      text("変わる所を表示するだけで、書き込みません", "Print what would change, write nothing");
  const std::string anyNameHelp = text("名前が .BIOHAZARD2 で終わらないファイルにも書き込みます",
                                       "Also write to a file whose name does not end in .BIOHAZARD2");
  const std::string changesJsonHelp = text("変わる所を JSON で表示します", "Print the changes as JSON");
  // Each command's own help ends with its example, as the overall help does.
  const auto command = [&](const char* name, const std::string& description, const std::string& example) {
    CLI::App* sub = app.add_subcommand(name, description);
    sub->group(commands);
    sub->fallthrough();
    sub->option_defaults()->group(options);
    sub->set_help_flag("-h,--help", helpHelp);
    sub->footer(text("例:\n  ", "Example:\n  ") + example);
    return sub;
  };

  CLI::App* show = command("show",
                           text("73 のスロットを一行ずつ表示します（スロット、コード、名前、英語名、個数、マーカー）",
                                "Print the 73 slots, one per line (slot, code, name, English name, count, marker)"),
                           "varnok-cli show SAVE01.BIOHAZARD2");
  show->add_option("SAVE", request.save, saveHelp)->required();
  show->add_flag("--json", request.json, text("JSON で表示します（export と同じ）", "Print JSON (as export does)"));

  CLI::App* exportCommand = command(
      "export",
      text("ロードアウト（show --json と同じ JSON）を表示します", "Print the loadout (the JSON of show --json)"),
      "varnok-cli export SAVE01.BIOHAZARD2 > loadout.json");
  exportCommand->add_option("SAVE", request.save, saveHelp)->required();

  CLI::App* import = command("import",
                             text("ロードアウトのスロットにそのコードと個数をそのまま書き込みます",
                                  "Write each slot of a loadout with exactly its code and count"),
                             "varnok-cli import SAVE02.BIOHAZARD2 loadout.json");
  import->add_option("SAVE", request.save, saveHelp)->required();
  import
      ->add_option("LOADOUT", request.other,
                   text("ロードアウトの JSON ファイル、- なら標準入力", "The loadout JSON file, - for standard input"))
      ->required();
  import->add_flag("--dry-run", request.dryRun, dryRunHelp);
  import->add_flag("--json", request.json, changesJsonHelp);
  import->add_flag("--any-name", request.anyName, anyNameHelp);

  CLI::App* set = command("set",
                          text("アイテムを設定し、ウィンドウと同じ規則で反映して保存します",
                               "Set items, apply them by the window's rules and save"),
                          text("varnok-cli set SAVE01.BIOHAZARD2 c1=17 c2=17 b5=ﾏｸﾞﾅﾑ:8",
                               "varnok-cli set SAVE01.BIOHAZARD2 c1=17 c2=17 b5=magnum:8"));
  set->add_option("SAVE", request.save, saveHelp)->required();
  set->add_option("SLOT=ITEM[:COUNT]", request.assignments,
                  text("スロット（c1〜c8、b1〜b65）、アイテム（コード 0〜99 か名前）、個数（省くと、同じアイテムなら"
                       "そのまま、違うアイテムなら標準の個数）",
                       "Slot (c1-c8, b1-b65), item (code 0-99 or name), count (if left out: kept for the item the "
                       "slot holds, standard for another)"))
      ->required();
  set->add_flag("--dry-run", request.dryRun, dryRunHelp);
  set->add_flag("--json", request.json, changesJsonHelp);
  set->add_flag("--any-name", request.anyName, anyNameHelp);

  CLI::App* diff = command(
      "diff", text("二つのセーブデータで違うスロットを表示します", "Print the slots that differ between two saves"),
      "varnok-cli diff SAVE01.BIOHAZARD2 SAVE02.BIOHAZARD2");
  diff->add_option("SAVE_A", request.save, saveHelp)->required();
  diff->add_option("SAVE_B", request.other, saveHelp)->required();
  diff->add_flag("--json", request.json, text("違いを JSON で表示します", "Print the differences as JSON"));

  CLI::App* help =
      command("help", text("使い方を表示します", "Print how to use the program or a command"), "varnok-cli help set");
  help->add_option("COMMAND", request.other, text("このコマンドの使い方だけを表示します", "Only this command's"));

  // Without a command there is nothing to do: the help says what there is,
  // and the status says that this was a mistake.
  if (std::all_of(args.begin(), args.end(), [](const std::string& arg) { return arg == "--english"; })) {
    streams.out << app.help();
    return kExitUsage;
  }
  std::vector<const char*> argv{"varnok-cli"};
  for (const std::string& arg : args) {
    argv.push_back(arg.c_str());
  }
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    streams.out << app.help();
    return kExitOk;
  } catch (const CLI::CallForVersion& version) {
    streams.out << version.what() << '\n';
    return kExitOk;
  } catch (const CLI::ParseError& error) {
    const std::string problem = ArgumentProblem(error, app, args, text);
    std::string message = text("コマンドラインが正しくありません。", "The command line is not valid.");
    if (!problem.empty()) {
      message += text("", " ") + problem;
    } else if (text.language() == Language::English) {
      message += "\n  (" + std::string(error.what()) + ")";
    }
    streams.err << message << '\n' << HelpHint(text) << '\n';
    return kExitUsage;
  }

  if (help->parsed()) {
    if (request.other.empty()) {
      // Not app.help(), which would describe the help command itself.
      streams.out << formatter->make_help(&app, "varnok-cli", CLI::AppFormatMode::Normal);
      return kExitOk;
    }
    const std::vector<CLI::App*> named =
        app.get_subcommands([&](const CLI::App* sub) { return sub->get_name() == request.other; });
    if (named.empty()) {
      streams.err << text("コマンドラインが正しくありません。", "The command line is not valid.") << text("", " ")
                  << Quoted(text, request.other)
                  << text(": そのようなコマンドはありません。", ": there is no such command.") << '\n'
                  << HelpHint(text) << '\n';
      return kExitUsage;
    }
    streams.out << named.front()->help("varnok-cli");
    return kExitOk;
  }

  Commands run(text, files, streams);
  if (show->parsed()) {
    return run.Show(request);
  }
  if (exportCommand->parsed()) {
    request.json = true;
    return run.Show(request);
  }
  if (diff->parsed()) {
    return run.Diff(request);
  }
  // A writing command's status tells what became of the file, whatever
  // became of its output.
  resultIsOutput = request.dryRun;
  if (import->parsed()) {
    return run.Import(request);
  }
  return run.Set(request);
}

}  // namespace

std::string UnexpectedErrorMessage(const Text& text, std::string_view detail) {
  return WithReason(text("予期しないエラーのため中断しました。", "Stopped by an unexpected error."),
                    std::string(detail));
}

int RunCli(const std::vector<std::string>& args, Language environment, FileAccess& files, const CliStreams& streams) {
  const Text text(AsksForEnglish(args) ? Language::English : environment);
  bool resultIsOutput = true;
  int status = kExitUsage;
  try {
    status = Run(args, text, files, streams, resultIsOutput);
  } catch (const std::exception& error) {
    streams.err << UnexpectedErrorMessage(text, error.what()) << '\n';
  } catch (...) {
    streams.err << UnexpectedErrorMessage(text, {}) << '\n';
  }
  // A full disk, a closed pipe: the output is lost, and the user is told.
  // Where the output was the result, the command did not do its work.
  streams.out.flush();
  if (!streams.out) {
    streams.err << text("標準出力に書き込めませんでした。", "Standard output could not be written.") << '\n';
    if (resultIsOutput && status == kExitOk) {
      status = kExitRefused;
    }
  }
  return status;
}

}  // namespace varnok::cli
