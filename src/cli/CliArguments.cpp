// SPDX-License-Identifier: GPL-3.0-or-later
// The command line and the help: CLI11 parses, and its own English
// sentences give way to ours, in the language of the user.
#include "cli/CliArguments.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include "cli/CliMessages.h"

#ifndef VARNOK_VERSION
#error "VARNOK_VERSION must name the program's version"
#endif

namespace varnok::cli {

namespace {

// Our own words for what the parser found wrong, naming the argument: its
// own sentences are English whatever the language. Empty when the error is
// none of those foreseen.
std::string ArgumentProblem(const CLI::ParseError& error, const CLI::App& app, const std::vector<std::string>& args,
                            const Text& text) {
  // Called without a filter, get_subcommands gives the commands met on this command line, not
  // those declared, so an empty list means that none was recognised. remaining(true) also collects
  // what a command itself could not place.
  const std::vector<CLI::App*> commands = app.get_subcommands();
  const std::vector<std::string> extras = app.remaining(true);
  // With no command recognised, a leftover word explains more than the parser's complaint that a
  // command is missing: for "shw SAVE01.BIOHAZARD2" the message names shw. Once a command is
  // known, leftovers count only if they are what the parser stopped at, so that a missing argument
  // is still reported as missing below.
  if (!extras.empty() && (commands.empty() || dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr)) {
    const std::string& extra = extras.front();
    // A lone "-" is no option but the name import takes for standard input, hence the length
    // check. As a surplus word it gets the same answer as a surplus file name.
    if (extra.size() > 1 && extra.front() == '-') {
      return ArgumentMistakeMessage(text, ArgumentMistake::NoSuchOption, extra);
    }
    if (commands.empty()) {
      return ArgumentMistakeMessage(text, ArgumentMistake::NoSuchCommand, extra);
    }
    // Reached only with a command recognised, as when show is given two saves: the second is left
    // over and is named here.
    return ArgumentMistakeMessage(text, ArgumentMistake::OneTooMany, extra);
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    if (commands.empty()) {
      return ArgumentMistakeMessage(text, ArgumentMistake::NoCommand, {});
    }
    // The options come in the order they were added, which for arguments is their order on the
    // command line, so the first gap is named: "move SAVE01.BIOHAZARD2" reports FROM, not TO.
    for (const CLI::Option* option : commands.front()->get_options()) {
      if (option->get_required() && option->count() == 0) {
        return ArgumentMistakeMessage(text, ArgumentMistake::Missing, option->get_name());
      }
    }
  }
  if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
    // A flag given a value it cannot take, as --dry-run=maybe.
    const auto valued = std::find_if(args.begin(), args.end(), [](const std::string& arg) {
      // The leading dashes matter as much as the equals sign: an assignment of set, such as c1=17,
      // contains one too and must not be blamed.
      return arg.starts_with("--") && arg.find('=') != std::string::npos;
    });
    if (valued != args.end()) {
      return ArgumentMistakeMessage(text, ArgumentMistake::TakesNoValue, *valued);
    }
  }
  // Empty sends the caller to its general sentence. It is also the result when a branch above
  // matched the kind of error but found no argument to name.
  return {};
}

}  // namespace

// Declares the options and commands bound by reference to the fields of `request`, lets the parser
// write into them, then derives request.command from the command that was parsed. Several commands
// bind the same field, such as save or other, which works because one run accepts one command.
// Values such as slots, items and paths are stored as typed and judged later by the methods of
// Commands.
std::optional<int> ParseCommandLine(const std::vector<std::string>& args, const Text& text, const CliStreams& streams,
                                    Request& request) {
  CLI::App app(text("バイオハザード２（PC版）のセーブデータのアイテムを、文字で表示・比較・変更します。",
                    "Shows, compares and changes the items in BIOHAZARD 2 (PC) save files, as text."),
               "varnok-cli");
  // The commands added below share this formatter object, so labels set once here also appear in
  // the help of each command.
  const auto formatter = app.get_formatter();
  formatter->label("Usage", text("使い方", "Usage"));
  formatter->label("OPTIONS", text("オプション", "OPTIONS"));
  formatter->label("SUBCOMMAND", text("コマンド", "COMMAND"));
  formatter->label("Positionals", text("引数", "Arguments"));
  // Every argument is required, as the usage line shows; the mark would
  // only push the Japanese columns apart.
  formatter->label("REQUIRED", "");
  // TEXT is the type name the parser prints beside string arguments; an empty label keeps that
  // English word out of the help.
  formatter->label("TEXT", "");
  const std::string options = text("オプション", "Options");
  const std::string helpHelp = text("この説明を表示します", "Print this help");
  // Defaults are copied into an option when it is added, so this has to come before the flags
  // below for them to be listed under the translated heading.
  app.option_defaults()->group(options);
  app.set_help_flag("-h,--help", helpHelp);
  app.set_version_flag("--version", std::string("varnok-cli ") + VARNOK_VERSION,
                       text("バージョンを表示します", "Print the version"));
  // The language was already chosen in RunCli, from the raw arguments, since `text` is needed
  // before any parsing. The flag is declared here so that the parser accepts it and the help lists
  // it.
  app.add_flag("--english", request.english, text("メッセージを英語にします", "Messages in English"));
  // Exactly one command, neither none nor two. The chain at the end of this function relies on it.
  app.require_subcommand(1);
  // These texts repeat by hand what the code fixes elsewhere, such as the exit statuses 0 to 3 of
  // Cli.h, so a change there has to be made here in both languages. Both are raw strings, which
  // end at the first closing parenthesis followed by a double quote; that pair cannot occur inside
  // them.
  app.footer(text(R"(例:
  varnok-cli show SAVE01.BIOHAZARD2
  varnok-cli show --json SAVE01.BIOHAZARD2
  varnok-cli export SAVE01.BIOHAZARD2 > loadout.json
  varnok-cli import SAVE02.BIOHAZARD2 loadout.json
  varnok-cli import --box SAVE02.BIOHAZARD2 loadout.json
  varnok-cli set SAVE01.BIOHAZARD2 c1=ﾛｹｯﾄﾗﾝﾁｬｰ c2=17 b5=magnum:8
  varnok-cli set --dry-run SAVE01.BIOHAZARD2 c3=ﾀﾞｲﾔ
  varnok-cli move SAVE01.BIOHAZARD2 c4 b10
  varnok-cli move --copy SAVE01.BIOHAZARD2 b1 b2
  varnok-cli diff SAVE01.BIOHAZARD2 SAVE02.BIOHAZARD2
  varnok-cli backups SAVE01.BIOHAZARD2
  varnok-cli restore SAVE01.BIOHAZARD2 "SAVE01 2026-12-15 01-02-03.BIOHAZARD2"

スロット: c1〜c8 は所持アイテム、b1〜b65 はアイテムボックスです。

set、import、move、restore は、書き込む前にセーブデータ全体のバックアップを
$XDG_DATA_HOME/varnok/backups（Windows では %LOCALAPPDATA%\Varnok\backups）に作ります。
セーブデータごとに新しい 30 個を残します。--no-backup で作りません。

終了状態:
  0  成功（diff では違いなし）
  1  拒否、または diff で違いあり。何も書き込んでいません
  2  使い方の誤り、または読めない入力（セーブデータ、ロードアウト）
  3  保存に失敗し、ファイルの状態を確認できません
標準出力に書き込めないときは、標準エラー出力でそう伝えます。set、import、move、restore の
終了状態はそれでもファイルがどうなったかを表します。ほかのコマンドと --dry-run は 1 で終わります。

メッセージは日本語です。--english か、LANG などが C／POSIX／en のときは英語です。)",
                  R"(Examples:
  varnok-cli show SAVE01.BIOHAZARD2
  varnok-cli show --json SAVE01.BIOHAZARD2
  varnok-cli export SAVE01.BIOHAZARD2 > loadout.json
  varnok-cli import SAVE02.BIOHAZARD2 loadout.json
  varnok-cli import --box SAVE02.BIOHAZARD2 loadout.json
  varnok-cli set SAVE01.BIOHAZARD2 c1="rocket launcher" c2=17 b5=magnum:8
  varnok-cli set --dry-run SAVE01.BIOHAZARD2 c3=diamond
  varnok-cli move SAVE01.BIOHAZARD2 c4 b10
  varnok-cli move --copy SAVE01.BIOHAZARD2 b1 b2
  varnok-cli diff SAVE01.BIOHAZARD2 SAVE02.BIOHAZARD2
  varnok-cli backups SAVE01.BIOHAZARD2
  varnok-cli restore SAVE01.BIOHAZARD2 "SAVE01 2026-12-15 01-02-03.BIOHAZARD2"

Slots: c1 to c8 are the carried items, b1 to b65 the item box.

Before writing, set, import, move and restore keep a backup of the whole save in
$XDG_DATA_HOME/varnok/backups (on Windows %LOCALAPPDATA%\Varnok\backups), the
newest 30 of each save. --no-backup keeps none.

Exit status:
  0  done (diff: no difference)
  1  refused, or diff found a difference; nothing was written
  2  a usage error, or input that cannot be read (a save, a loadout)
  3  a save failed, and the file's state could not be confirmed
When standard output cannot be written, a message on standard error says so. The
status of set, import, move and restore still tells what became of the file; the
other commands and --dry-run exit with 1.

Messages are in Japanese; in English with --english, or when LANG or a similar
variable says C, POSIX or en.)"));

  const std::string commands = text("コマンド", "Commands");
  const std::string saveHelp = text("セーブデータのファイル（*.BIOHAZARD2）", "The save file (*.BIOHAZARD2)");
  const std::string dryRunHelp =
      text("変わる所を表示するだけで、書き込みません", "Print what would change, write nothing");
  // With this flag Commands::MayWrite returns at once, so it skips the check of where a link leads
  // as well as that of the name.
  const std::string anyNameHelp = text("名前が .BIOHAZARD2 で終わらないファイルにも書き込みます",
                                       "Also write to a file whose name does not end in .BIOHAZARD2");
  const std::string changesJsonHelp = text("変わる所を JSON で表示します", "Print the changes as JSON");
  // With this flag Commands::Commit hands the write a null backup request.
  const std::string noBackupHelp =
      text("書き込む前のバックアップを作りません", "Keep no backup of the save before writing it");
  // Each command's own help ends with its example, as the overall help does.
  const auto command = [&](const char* name, const std::string& description, const std::string& example) {
    // `app` owns the command, so the pointer holds until this function returns.
    CLI::App* sub = app.add_subcommand(name, description);
    sub->group(commands);
    // Lets an option the command does not know be tried on the program itself, so that --english
    // works after the command too, as in "show --english SAVE01.BIOHAZARD2".
    sub->fallthrough();
    sub->option_defaults()->group(options);
    sub->set_help_flag("-h,--help", helpHelp);
    sub->footer(text("例:\n  ", "Example:\n  ") + example);
    return sub;
  };

  // 73 is the 8 carried slots and the 65 of the item box.
  CLI::App* show = command("show",
                           text("73 のスロットを一行ずつ表示します（スロット、コード、名前、英語名、個数、マーカー）",
                                "Print the 73 slots, one per line (slot, code, name, English name, count, marker)"),
                           "varnok-cli show SAVE01.BIOHAZARD2");
  show->add_option("SAVE", request.save, saveHelp)->required();
  show->add_flag("--json", request.json, text("JSON で表示します（export と同じ）", "Print JSON (as export does)"));

  // There is no --json here: Run sets request.json for export and then runs Show.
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
  import->add_flag("--carried", request.carriedOnly,
                   text("所持アイテムだけを書き込みます（アイテムボックスはそのまま）",
                        "Write only the carried items (the item box stays as it is)"));
  import->add_flag("--box", request.boxOnly,
                   text("アイテムボックスだけを書き込みます（所持アイテムはそのまま）",
                        "Write only the item box (the carried items stay as they are)"));
  import->add_flag("--dry-run", request.dryRun, dryRunHelp);
  import->add_flag("--json", request.json, changesJsonHelp);
  import->add_flag("--any-name", request.anyName, anyNameHelp);
  import->add_flag("--no-backup", request.noBackup, noBackupHelp);

  CLI::App* set = command("set",
                          text("アイテムを設定し、ウィンドウと同じ規則で反映して保存します",
                               "Set items, apply them by the window's rules and save"),
                          text("varnok-cli set SAVE01.BIOHAZARD2 c1=17 c2=17 b5=ﾏｸﾞﾅﾑ:8",
                               "varnok-cli set SAVE01.BIOHAZARD2 c1=17 c2=17 b5=magnum:8"));
  set->add_option("SAVE", request.save, saveHelp)->required();
  // A vector takes one or more words: "c1=17 c2=17" gives two entries. They stay unparsed here;
  // Commands::Set splits them and refuses a slot given twice.
  set->add_option("SLOT=ITEM[:COUNT]", request.assignments,
                  text("スロット（c1〜c8、b1〜b65）、アイテム（コード 0〜99 か名前）、個数 0〜255（省くと、同じアイテム"
                       "ならそのまま、違うアイテムなら標準の個数。空にするスロット（0）には付けられません）",
                       "Slot (c1-c8, b1-b65), item (code 0-99 or name), count 0-255 (if left out: kept for the item "
                       "the slot holds, standard for another; none for a slot emptied with 0)"))
      ->required();
  // Besides keeping the file untouched, this decides what lost output means: Run then counts the
  // output as the result, so a closed pipe turns status 0 into 1.
  set->add_flag("--dry-run", request.dryRun, dryRunHelp);
  set->add_flag("--json", request.json, changesJsonHelp);
  set->add_flag("--any-name", request.anyName, anyNameHelp);
  set->add_flag("--no-backup", request.noBackup, noBackupHelp);

  CLI::App* move = command("move",
                           text("アイテムを個数ごと別のスロットへ、ウィンドウと同じ規則で移して保存します",
                                "Move an item with its count to another slot by the window's rules and save"),
                           "varnok-cli move SAVE01.BIOHAZARD2 c4 b10");
  move->add_option("SAVE", request.save, saveHelp)->required();
  move->add_option("FROM", request.from,
                   text("移すアイテムのスロット（c1〜c8、b1〜b65）", "The slot of the item to move (c1-c8, b1-b65)"))
      ->required();
  // Either form is accepted as plain text here. Commands::Move tries it as a slot first, then as a
  // list name in either case, and refuses the list the source is already in.
  move->add_option("TO", request.to,
                   text("移す先のスロット、または box か carried（そのリストの最初の空きスロット）",
                        "The slot to move it to, or box or carried (the first empty slot of that list)"))
      ->required();
  // Only goes with a slot as TO: Commands::Move refuses a copy to box or carried.
  move->add_flag("--copy", request.copy,
                 text("移さずにコピーします（元のスロットはそのまま）", "Copy instead: the source keeps its item"));
  move->add_flag("--dry-run", request.dryRun, dryRunHelp);
  move->add_flag("--json", request.json, changesJsonHelp);
  move->add_flag("--any-name", request.anyName, anyNameHelp);
  move->add_flag("--no-backup", request.noBackup, noBackupHelp);

  CLI::App* diff = command(
      "diff", text("二つのセーブデータで違うスロットを表示します", "Print the slots that differ between two saves"),
      "varnok-cli diff SAVE01.BIOHAZARD2 SAVE02.BIOHAZARD2");
  diff->add_option("SAVE_A", request.save, saveHelp)->required();
  diff->add_option("SAVE_B", request.other, saveHelp)->required();
  diff->add_flag("--json", request.json, text("違いを JSON で表示します", "Print the differences as JSON"));

  CLI::App* backups =
      command("backups",
              text("セーブデータのバックアップを新しい順に表示します（時刻、名前、セーブデータと違うスロットの数）",
                   "Print the save's backups, newest first (time, name, how many slots differ from the save)"),
              "varnok-cli backups SAVE03.BIOHAZARD2");
  backups->add_option("SAVE", request.save, saveHelp)->required();
  backups->add_flag("--json", request.json, text("JSON で表示します", "Print JSON"));

  CLI::App* restore = command("restore",
                              text("バックアップのアイテムをセーブデータに書き込みます（その他のデータはそのまま）",
                                   "Write a backup's items into the save (its other data stay as they are)"),
                              "varnok-cli restore SAVE03.BIOHAZARD2 \"SAVE03 2026-12-15 01-02-03.BIOHAZARD2\"");
  restore->add_option("SAVE", request.save, saveHelp)->required();
  restore
      ->add_option("BACKUP", request.other,
                   text("バックアップのファイル、または backups が表示する名前",
                        "The backup file, or its name as backups prints it"))
      ->required();
  restore->add_flag("--dry-run", request.dryRun, dryRunHelp);
  restore->add_flag("--json", request.json, changesJsonHelp);
  restore->add_flag("--any-name", request.anyName, anyNameHelp);
  restore->add_flag("--no-backup", request.noBackup, noBackupHelp);

  CLI::App* help =
      command("help", text("使い方を表示します", "Print how to use the program or a command"), "varnok-cli help set");
  // Not required: left out, request.other stays empty, and that is how the overall help is told
  // from the help of one command.
  help->add_option("COMMAND", request.other, text("このコマンドの使い方だけを表示します", "Only this command's"));

  // Without a command there is nothing to do: the help says what there is,
  // and the status says that this was a mistake.
  if (std::all_of(args.begin(), args.end(), [](const std::string& arg) { return arg == "--english"; })) {
    // The condition also holds for an empty list, so no arguments at all and --english alone both
    // end here.
    streams.out << app.help();
    return kExitUsage;
  }
  // The parser skips the first entry as the program's name. The others point into the strings of
  // `args`, which stay unchanged while it runs.
  std::vector<const char*> argv{"varnok-cli"};
  for (const std::string& arg : args) {
    argv.push_back(arg.c_str());
  }
  try {
    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // must stand before the general one, or they would be reported as mistakes with status 2.
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    // help() passes the call on to the command that was parsed, so "show --help" describes show,
    // and --help alone the whole program.
    streams.out << app.help();
    return kExitOk;
  } catch (const CLI::CallForVersion& version) {
    streams.out << version.what() << '\n';
    return kExitOk;
  } catch (const CLI::ParseError& error) {
    const std::string problem = ArgumentProblem(error, app, args, text);
    std::string message = problem.empty() ? InvalidCommandLine(text) : InvalidCommandLine(text, problem);
    // The parser's own sentence is English, so it is added only for readers of English, and only
    // when no better wording was found.
    if (problem.empty() && text.language() == Language::English) {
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
    // With a filter, get_subcommands searches all the declared commands rather than the parsed
    // ones. The name has to match exactly, and help itself can be asked for.
    const std::vector<CLI::App*> named =
        app.get_subcommands([&](const CLI::App* sub) { return sub->get_name() == request.other; });
    if (named.empty()) {
      streams.err << InvalidCommandLine(text,
                                        ArgumentMistakeMessage(text, ArgumentMistake::NoSuchCommand, request.other))
                  << '\n'
                  << HelpHint(text) << '\n';
      return kExitUsage;
    }
    // The argument is put before the command's name in the usage line, which then reads
    // "varnok-cli set" and not just "set".
    streams.out << named.front()->help("varnok-cli");
    return kExitOk;
  }

  if (show->parsed()) {
    request.command = Command::Show;
  } else if (exportCommand->parsed()) {
    request.command = Command::Export;
  } else if (diff->parsed()) {
    request.command = Command::Diff;
  } else if (import->parsed()) {
    request.command = Command::Import;
  } else if (move->parsed()) {
    request.command = Command::Move;
  } else if (backups->parsed()) {
    request.command = Command::Backups;
  } else if (restore->parsed()) {
    request.command = Command::Restore;
  } else {
    // Set is reached by elimination. A new command needs its own branch above, or it would run as
    // set, which writes to the save.
    request.command = Command::Set;
  }
  // No status means that the run goes on: `request` is complete, and Run picks the method by its
  // command.
  return std::nullopt;
}

}  // namespace varnok::cli
