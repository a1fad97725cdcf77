// SPDX-License-Identifier: GPL-3.0-or-later
// The four commands (and export), their checks and their messages. Every
// refusal is decided before the one write, so a refused command leaves the
// file exactly as it was.
#include "cli/Cli.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/CliSave.h"
#include "cli/Loadout.h"
#include "cli/SlotText.h"
#include "editing/EditingRules.h"

namespace varnok::cli {

namespace {

// What the command line asked for, filled in by the parser.
struct Request {
  bool english = false;
  bool json = false;
  bool dryRun = false;
  std::string save;
  std::string other;  // diff's second save, import's loadout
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
  // Finds the code of each item; says what is missing or not one.
  bool Resolve(const std::vector<std::string>& items, std::vector<SetRequest>& wanted);
  int Commit(LoadedSave& save, const Inventory& inventory, bool dryRun);
  void SayBrokenPairs(const std::array<bool, kCarriedSlotCount / 2>& broken);
  int RefuseLoadout(const LoadoutRead& read);
  int UsageError(const std::string& message);

  const Text& m_text;
  FileAccess& m_files;
  const CliStreams& m_io;
};

std::filesystem::path PathFromUtf8(const std::string& utf8) { return {std::u8string(utf8.begin(), utf8.end())}; }

std::string HelpHint(const Text& text) {
  return text("使い方は varnok-cli --help で表示します。", "Run varnok-cli --help for how to use it.");
}

std::string NothingWritten(const Text& text) { return text("何も書き込んでいません。", "Nothing was written."); }

std::string Quoted(const Text& text, const std::string& what) { return text("「", "\"") + what + text("」", "\""); }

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
  const std::vector<std::string> lines = ChangeLines(SlotsOf(first->region()), SlotsOf(second->region()));
  for (const std::string& line : lines) {
    m_io.out << line << '\n';
  }
  return lines.empty() ? kExitOk : kExitRefused;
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
    if (candidates.empty()) {
      m_io.err << Quoted(m_text, item) << m_text(": 当てはまるアイテムがありません。", ": no item has this name.")
               << '\n';
      continue;
    }
    m_io.err << Quoted(m_text, item)
             << m_text(": 当てはまるアイテムが複数あります。コードか名前で一つに決めてください:",
                       ": several items match. Name one by its code or name:")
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

  // Every item is looked up before the file is read, so one run lists
  // every item that needs a closer name.
  if (!Resolve(items, wanted)) {
    m_io.err << NothingWritten(m_text) << '\n';
    return kExitRefused;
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
  return Commit(*save, outcome.inventory, request.dryRun);
}

int Commands::RefuseLoadout(const LoadoutRead& read) {
  const std::string entry = m_text("項目 ", "entry ") + std::to_string(read.entry);
  switch (read.problem) {
    case LoadoutProblem::None:
      return kExitOk;
    case LoadoutProblem::Malformed:
      m_io.err << m_text("ロードアウトが JSON として読めません。", "The loadout is not valid JSON.") << "\n  ("
               << read.detail << ")\n";
      break;
    case LoadoutProblem::NotALoadout:
      m_io.err << m_text("ロードアウトではありません（\"slots\" の一覧がありません）。",
                         "This is not a loadout (it has no \"slots\" list).")
               << '\n';
      break;
    case LoadoutProblem::WrongVersion:
      m_io.err << m_text("ロードアウトの版 ", "The loadout's version ") << read.detail
               << m_text(" は読めません（読めるのは版 ", " cannot be read (this program reads version ")
               << kLoadoutVersion << m_text("）。", ").") << '\n';
      break;
    case LoadoutProblem::BadEntry:
      m_io.err << entry << m_text(": \"slot\" のある項目ではありません。", ": not an entry with a \"slot\".") << '\n';
      break;
    case LoadoutProblem::BadSlot:
      m_io.err << entry << ' ' << Quoted(m_text, read.detail)
               << m_text(": スロットは c1〜c8 と b1〜b65 です。", ": slots are c1 to c8 and b1 to b65.") << '\n';
      break;
    case LoadoutProblem::DuplicateSlot:
      m_io.err << read.detail << m_text(": 二度書かれています。", ": listed twice.") << '\n';
      break;
    case LoadoutProblem::BadCode:
      m_io.err << read.detail
               << m_text(": \"code\" は 0〜255 の整数です。", ": \"code\" must be a whole number from 0 to 255.")
               << '\n';
      break;
    case LoadoutProblem::BadCount:
      m_io.err << read.detail
               << m_text(": \"count\" は 0〜255 の整数です。", ": \"count\" must be a whole number from 0 to 255.")
               << '\n';
      break;
  }
  m_io.err << NothingWritten(m_text) << '\n';
  return kExitRefused;
}

int Commands::Import(const Request& request) {
  std::string json;
  if (request.other == "-") {
    json.assign(std::istreambuf_iterator<char>(m_io.in), std::istreambuf_iterator<char>());
  } else {
    std::ifstream file(PathFromUtf8(request.other), std::ios::binary);
    if (!file) {
      return UsageError(request.other + m_text(": ロードアウトのファイルを開けませんでした。",
                                               ": the loadout file could not be opened."));
    }
    json.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  const LoadoutRead read = ReadLoadout(json);
  if (read.problem != LoadoutProblem::None) {
    return RefuseLoadout(read);
  }
  std::optional<LoadedSave> save = Load(request.save);
  if (!save) {
    return kExitUsage;
  }
  // Exactly what the loadout says, slot by slot: no name is looked up and
  // nothing moves, only the pair rule is checked.
  Inventory inventory = save->inventory();
  for (const LoadoutEntry& entry : read.entries) {
    (entry.slot < kCarriedSlotCount ? inventory.carried.at(entry.slot)
                                    : inventory.box.at(entry.slot - kCarriedSlotCount)) = entry.item;
  }
  CarriedTexts texts;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    texts.at(i) = std::string(NameOf(inventory.carried.at(i).code));
  }
  if (!CheckPairs(texts)) {
    SayBrokenPairs(BrokenPairs(texts));
    return kExitRefused;
  }
  return Commit(*save, inventory, request.dryRun);
}

int Commands::Commit(LoadedSave& save, const Inventory& inventory, bool dryRun) {
  const std::vector<std::string> lines = ChangeLines(SlotsOf(save.region()), SlotsOf(save.Compose(inventory)));
  for (const std::string& line : lines) {
    m_io.out << line << '\n';
  }
  if (dryRun) {
    m_io.err << m_text("--dry-run: 何も書き込んでいません。", "--dry-run: nothing was written.") << '\n';
    return kExitOk;
  }
  if (lines.empty()) {
    m_io.err << m_text("変更はありません。何も書き込んでいません。", "Nothing changes. Nothing was written.") << '\n';
    return kExitOk;
  }
  const SaveResult result = save.Write(inventory, m_files);
  if (!result.ok()) {
    m_io.err << save.path() << ": " << SaveFailureMessage(m_text, result) << '\n';
    return kExitRefused;
  }
  m_io.err << m_text("データの保存が終了しました。", "The data was saved.") << '\n';
  return kExitOk;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, Language environment, FileAccess& files, const CliStreams& streams) {
  const Text text(AsksForEnglish(args) ? Language::English : environment);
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
終了状態: 0 成功、1 違いがある（diff）または拒否（何も書き込んでいません）、2 使い方の誤りか開けないファイル。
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
Exit status: 0 success, 1 a difference (diff) or a refusal (nothing written), 2 a usage error or a file that cannot be opened.
Messages are Japanese; English with --english or when LANG and the like say C, POSIX or en.)"));

  const std::string commands = text("コマンド", "Commands");
  const std::string saveHelp = text("セーブデータのファイル（*.BIOHAZARD2）", "The save file (*.BIOHAZARD2)");
  const std::string dryRunHelp =
      text("変わる所を表示するだけで、書き込みません", "Print what would change, write nothing");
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
                                "Print the 73 slots, one a line (slot, code, name, English name, count, marker)"),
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

  CLI::App* set = command("set",
                          text("アイテムを設定し、ウィンドウと同じ規則で反映して保存します",
                               "Set items, apply them by the window's rules and save"),
                          text("varnok-cli set SAVE01.BIOHAZARD2 c1=17 c2=17 b5=ﾏｸﾞﾅﾑ:8",
                               "varnok-cli set SAVE01.BIOHAZARD2 c1=17 c2=17 b5=magnum:8"));
  set->add_option("SAVE", request.save, saveHelp)->required();
  set->add_option("SLOT=ITEM[:COUNT]", request.assignments,
                  text("スロット（c1〜c8、b1〜b65）、アイテム（コード 0〜99 か名前）、個数（省くと標準の個数）",
                       "Slot (c1-c8, b1-b65), item (code 0-99 or name), count (standard count if left out)"))
      ->required();
  set->add_flag("--dry-run", request.dryRun, dryRunHelp);

  CLI::App* diff = command(
      "diff", text("二つのセーブデータで違うスロットを表示します", "Print the slots that differ between two saves"),
      "varnok-cli diff SAVE01.BIOHAZARD2 SAVE02.BIOHAZARD2");
  diff->add_option("SAVE_A", request.save, saveHelp)->required();
  diff->add_option("SAVE_B", request.other, saveHelp)->required();

  std::vector<const char*> argv{"varnok-cli"};
  for (const std::string& arg : args) {
    argv.push_back(arg.c_str());
  }
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    streams.out << app.help();
    return kExitOk;
  } catch (const CLI::ParseError& error) {
    streams.err << text("コマンドラインが正しくありません。", "The command line is not right.") << "\n  ("
                << error.what() << ")\n"
                << HelpHint(text) << '\n';
    return kExitUsage;
  }

  Commands run(text, files, streams);
  if (show->parsed()) {
    return run.Show(request);
  }
  if (exportCommand->parsed()) {
    request.json = true;
    return run.Show(request);
  }
  if (import->parsed()) {
    return run.Import(request);
  }
  if (set->parsed()) {
    return run.Set(request);
  }
  return run.Diff(request);
}

}  // namespace varnok::cli
