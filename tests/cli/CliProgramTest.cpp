// SPDX-License-Identifier: GPL-3.0-or-later
// varnok-cli run as a program: exit statuses, the language of its messages,
// Japanese and English names and a Japanese path on the command line, which
// on Windows must arrive through the wide command line, and standard output
// that cannot be written.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CliTestSupport.h"
#include "FeedingPipe.h"
#include "TestFiles.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;

// The status stays -1 when the child could not be started and, on POSIX, when a signal ended it.
// As -1 is not a status the tests expect, a program killed by SIGPIPE fails its test instead of
// passing for a normal exit.
struct Finished {
  int status = -1;
  std::string out;
  std::string err;
};

// Goes through u8string and not string(), because on Windows the latter converts to the machine's
// code page, where Japanese names may have no place. The char8_t units are copied one by one into
// plain chars.
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// The inverse of Utf8: handing the path char8_t text makes it decode UTF-8 on every platform,
// whatever the code page.
fs::path FromUtf8(const std::string& text) { return {std::u8string(text.begin(), text.end())}; }

// Reads in binary so that line ends reach the comparisons as the child wrote them. A file that
// cannot be opened gives an empty string.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The locale variables the child gets; every other one is taken away, so
// the machine's own locale cannot decide the language.
using Locale = std::map<std::string, std::string>;

// Where the child's standard output goes.
enum class StandardOutput {
  File,  // a file the test reads back
  None,  // closed, or on Windows no handle at all
#ifndef _WIN32
  FullDisk,    // /dev/full: every write fails with ENOSPC
  ClosedPipe,  // a pipe nobody reads, SIGPIPE ignored: every write fails with EPIPE
  // The same pipe with SIGPIPE as a shell leaves it for `varnok-cli … |
  // true`: the signal would end the program without a word unless it
  // ignores the signal itself.
  ClosedPipeUntrapped,
#endif
};

#ifdef _WIN32
// Converts in two passes: the first call, without a buffer, returns the number of wide units, and
// the second fills a string of just that size. The byte count is passed explicitly, so no
// terminating null is counted: the three UTF-8 bytes of one kana become one unit. Empty text gives
// length 0 and an empty string.
std::wstring Widen(const std::string& utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

// Quoted as CommandLineToArgvW reads it back (no argument here ends in a
// backslash or holds a quote).
std::wstring CommandLine(const std::string& program, const std::vector<std::string>& args) {
  std::wstring line = L"\"" + Widen(program) + L"\"";
  for (const std::string& arg : args) {
    // Without the quotes a space inside an argument, as in the Japanese folder name used below,
    // would split it in two.
    line += L" \"" + Widen(arg) + L"\"";
  }
  return line;
}

std::wstring Environment(const Locale& locale) {
  std::wstring block;
  wchar_t* current = GetEnvironmentStringsW();
  for (const wchar_t* entry = current; *entry != L'\0'; entry += wcslen(entry) + 1) {
    const std::wstring text(entry);
    const std::wstring name = text.substr(0, text.find(L'='));
    if (_wcsicmp(name.c_str(), L"LANGUAGE") != 0 && _wcsicmp(name.c_str(), L"LANG") != 0 &&
        _wcsicmp(name.c_str(), L"LC_ALL") != 0 && _wcsicmp(name.c_str(), L"LC_MESSAGES") != 0) {
      block += text + L'\0';
    }
  }
  FreeEnvironmentStringsW(current);
  for (const auto& [name, value] : locale) {
    block += Widen(name + "=" + value) + L'\0';
  }
  return block + L'\0';
}

// Opens a file the child may write to as its own stream. The TRUE in the attributes marks the
// handle as inheritable, and CREATE_ALWAYS empties what an earlier launch in the same folder left,
// so each run reads back its own output.
HANDLE Inheritable(const fs::path& path) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

Finished RunProgram(const std::string& program, const std::vector<std::string>& args, const Locale& locale,
                    const fs::path& scratch, StandardOutput output = StandardOutput::File) {
  Finished finished;
  const fs::path out = scratch / "stdout.txt";
  const fs::path err = scratch / "stderr.txt";
  HANDLE outHandle = Inheritable(out);
  HANDLE errHandle = Inheritable(err);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  // stdout.txt has been created empty even when the child gets no handle, so reading it back below
  // gives "" and not an older run's text.
  startup.hStdOutput = output == StandardOutput::File ? outHandle : nullptr;
  startup.hStdError = errHandle;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line it is given, so it needs a buffer of our own
  // that can be changed.
  std::wstring line = CommandLine(program, args);
  std::wstring environment = Environment(locale);
  // With no application name, the program is taken from the first quoted part of the line. TRUE
  // lets the child inherit the two file handles, and CREATE_UNICODE_ENVIRONMENT is needed because
  // the block holds wide characters.
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT, environment.data(),
                     nullptr, &startup, &process) != 0) {
    // The exit code is final only once the process has ended; asked earlier, Windows would answer
    // STILL_ACTIVE.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    finished.status = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(outHandle);
  CloseHandle(errHandle);
  finished.out = Slurp(out);
  finished.err = Slurp(err);
  return finished;
}

// A cross build hands us this machine's path of the program, which Wine
// shows as drive Z:.
std::string Program() {
  std::string path = VARNOK_CLI_PROGRAM;
  return path.starts_with("/") ? "Z:" + path : path;
}
#else
Finished RunProgram(const std::string& program, const std::vector<std::string>& args, const Locale& locale,
                    const fs::path& scratch, StandardOutput output = StandardOutput::File) {
  Finished finished;
  const fs::path out = scratch / "stdout.txt";
  const fs::path err = scratch / "stderr.txt";
  // The read end is closed before the child exists, so no write of the
  // child's can ever find a reader.
  int pipeEnds[2] = {-1, -1};
  const bool closedPipe = output == StandardOutput::ClosedPipe || output == StandardOutput::ClosedPipeUntrapped;
  if (closedPipe && pipe(pipeEnds) == 0) {
    close(pipeEnds[0]);
  }
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const std::string name = text.substr(0, text.find('='));
    if (name != "LANGUAGE" && name != "LANG" && name != "LC_ALL" && name != "LC_MESSAGES" && name != "LC_CTYPE" &&
        name != "LOCPATH") {
      environment.push_back(text);
    }
  }
  for (const auto& [name, value] : locale) {
    environment.push_back(name + "=" + value);
  }
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int outFd = output == StandardOutput::FullDisk ? open("/dev/full", O_WRONLY)
                      : closedPipe                       ? pipeEnds[1]
                                                         : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (outFd < 0 || errFd < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) {
      _exit(127);
    }
    if (output == StandardOutput::None) {
      close(1);
    }
    // Ignored stays ignored across execve, as a shell's trap '' PIPE leaves it.
    signal(SIGPIPE, output == StandardOutput::ClosedPipeUntrapped ? SIG_DFL : SIG_IGN);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  if (pipeEnds[1] >= 0) {
    close(pipeEnds[1]);
  }
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    finished.status = WEXITSTATUS(status);
  }
  finished.out = Slurp(out);
  finished.err = Slurp(err);
  return finished;
}

std::string Program() { return VARNOK_CLI_PROGRAM; }
#endif

// Gives each test a fresh folder with the sample save in it. The order of the members matters:
// save is built from dir, so dir has to be declared first. The streams of each launch land in the
// same folder and replace those of the launch before.
class CliProgram : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteBytes(save, before); }

  Finished Launch(const std::vector<std::string>& args, const Locale& locale = {{"LANG", "ja_JP.UTF-8"}},
                  StandardOutput output = StandardOutput::File) {
    return RunProgram(Program(), args, locale, dir.path(), output);
  }

  test::TempDir dir;
  const test::Bytes before = test::SampleSave();
  const std::string save = dir.file("SAVE01.BIOHAZARD2");
};

TEST_F(CliProgram, ExitStatusAndLanguageOfItsMessages) {
  const std::string missing = dir.file("missing.BIOHAZARD2");
  const std::string other = dir.file("SAVE02.BIOHAZARD2");
  test::Bytes changed = before;
  changed[test::BoxAt(9)] = std::byte{5};
  test::WriteBytes(other, changed);
  // What each stream must hold: a part of it, or, as "", nothing at all.
  struct Case {
    std::vector<std::string> args;
    Locale locale;
    int status;
    std::string says;    // on standard error
    std::string prints;  // on standard output
  };
  const Case cases[] = {
      {{"show", missing}, {{"LANG", "ja_JP.UTF-8"}}, 2, "ファイルを開けませんでした。ファイルが見つかりません。", ""},
      {{"show", missing}, {}, 2, "ファイルを開けませんでした。", ""},
      {{"show", missing}, {{"LANG", "C"}}, 2, "The file could not be opened. The file was not found.", ""},
      {{"show", missing}, {{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, 2, "The file could not be opened.", ""},
      {{"show", missing, "--english"}, {{"LANG", "ja_JP.UTF-8"}}, 2, "The file could not be opened.", ""},
      {{"show", missing}, {{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en_US:ja"}}, 2, "The file could not be opened.", ""},
      {{"set", save, "c5=17"}, {}, 1, "c5・c6: ２マス必要なアイテム", ""},
      {{"diff", save, other}, {}, 1, "", "b10: 0 未所持 ×0 [0] -> 5 "},
      {{"diff", save, save}, {}, 0, "", ""},
      {{}, {}, 2, "", "使い方: varnok-cli [オプション] コマンド"},
      {{"--english", "frobnicate"},
       {},
       2,
       "The command line is not valid. \"frobnicate\": there is no such command.",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::Joined(c.args));
    const Finished finished = Launch(c.args, c.locale);
    EXPECT_EQ(finished.status, c.status) << finished.err;
    for (const auto& [expected, got] : {std::pair{c.says, finished.err}, std::pair{c.prints, finished.out}}) {
      if (expected.empty()) {
        EXPECT_EQ(got, "");
      } else {
        EXPECT_NE(got.find(expected), std::string::npos) << got;
      }
    }
  }
  EXPECT_EQ(test::ReadBytes(save), before);
  const Finished help = Launch({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("varnok-cli set SAVE01.BIOHAZARD2 c1=ﾛｹｯﾄﾗﾝﾁｬｰ"), std::string::npos) << help.out;
}

#ifndef _WIN32
// The reason a save or a loadout is missing is said in our own words
// whatever the locale: without one (where the system's words would be
// English), and with Japanese messages but a C character type (where they
// would be question marks). A Japanese locale is made for the run where the
// system can make one, so that the system itself would have had Japanese
// words.
TEST_F(CliProgram, AMissingFileIsSaidInOurOwnWordsWhateverTheLocale) {
  const std::string missing = dir.file("missing.BIOHAZARD2");
  const std::string noLoadout = dir.file("missing.json");
  const fs::path locales = dir.path() / "locales";
  fs::create_directory(locales);
  const fs::path localedef = "/usr/bin/localedef";
  const bool japaneseMade =
      fs::exists(localedef) &&
      RunProgram(localedef.string(), {"-i", "ja_JP", "-f", "UTF-8", (locales / "ja_JP.UTF-8").string()}, {}, dir.path())
              .status == 0;
  if (!japaneseMade) {
    std::cout << "no Japanese locale could be made; the system's words stay in the C locale\n";
  }
  struct Said {
    std::vector<std::string> args;
    std::string japanese;
    std::string english;
  };
  const Said missingFiles[] = {
      {{"show", missing},
       missing + ": ファイルを開けませんでした。ファイルが見つかりません。\n"
                 "  (stat: ファイルかフォルダが見つかりません)\n",
       missing + ": The file could not be opened. The file was not found.\n"
                 "  (stat: no such file or folder)\n"},
      {{"import", save, noLoadout},
       noLoadout + ": ロードアウトのファイルを開けませんでした。\n"
                   "  (ファイルかフォルダが見つかりません)\n",
       noLoadout + ": The loadout file could not be opened.\n"
                   "  (no such file or folder)\n"},
  };
  struct Case {
    const char* what;
    Locale locale;
    bool english;
  };
  const std::string at = locales.string();
  const Case cases[] = {
      {"no locale at all", {}, false},
      {"Japanese messages, C characters", {{"LOCPATH", at}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_CTYPE", "C"}}, false},
      {"Japanese throughout", {{"LOCPATH", at}, {"LANG", "ja_JP.UTF-8"}}, false},
      {"English", {{"LANG", "C"}}, true},
      {"English asked for under a Japanese locale", {{"LOCPATH", at}, {"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, true},
  };
  for (const Said& said : missingFiles) {
    for (const Case& c : cases) {
      SCOPED_TRACE(said.args.front() + ", " + c.what);
      const Finished finished = Launch(said.args, c.locale);
      EXPECT_EQ(finished.status, 2);
      EXPECT_EQ(finished.err, c.english ? said.english : said.japanese);
      EXPECT_EQ(finished.err.find('?'), std::string::npos);
      EXPECT_EQ(finished.err.find("No such file"), std::string::npos);
    }
  }
  EXPECT_EQ(test::ReadBytes(save), before);
}
#endif

TEST_F(CliProgram, MoveSaysWhatItMovedAndTheFileHoldsIt) {
  // A carried weapon pair into the box: the gap it leaves closes.
  const Finished moved = Launch({"move", save, "c1", "b10"});
  EXPECT_EQ(moved.status, 0) << moved.err;
  EXPECT_EQ(moved.err,
            "移動：ﾛｹｯﾄﾗﾝﾁｬｰ ×15 を 所持 1・2 から ボックス 10 へ\n"
            "ﾊﾝﾄﾞｶﾞﾝ を 3 番から 1 番へ、ﾊﾝﾄﾞｶﾞﾝの弾 を 4 番から 2 番へ、救急ｽﾌﾟﾚｰ を 5 番から 3 番へ移しました。"
            "空きを詰めました。\n"
            "データの保存が終了しました。\n");
  EXPECT_EQ(moved.out,
            "c1: 17 ﾛｹｯﾄﾗﾝﾁｬｰ ×15 [1] -> 19 ﾊﾝﾄﾞｶﾞﾝ ×15 [0]\n"
            "c2: 17 ﾛｹｯﾄﾗﾝﾁｬｰ ×15 [2] -> 20 ﾊﾝﾄﾞｶﾞﾝの弾 ×60 [0]\n"
            "c3: 19 ﾊﾝﾄﾞｶﾞﾝ ×15 [0] -> 35 救急ｽﾌﾟﾚｰ ×1 [0]\n"
            "c4: 20 ﾊﾝﾄﾞｶﾞﾝの弾 ×60 [0] -> 0 未所持 ×0 [0]\n"
            "c5: 35 救急ｽﾌﾟﾚｰ ×1 [0] -> 0 未所持 ×0 [0]\n"
            "b10: 0 未所持 ×0 [0] -> 17 ﾛｹｯﾄﾗﾝﾁｬｰ ×15 [3]\n");
  const test::Bytes after = test::ReadBytes(save);
  EXPECT_EQ(after[test::BoxAt(9)], std::byte{17});
  EXPECT_EQ(after[test::BoxAt(9) + 1], std::byte{15});

  const Finished refused = Launch({"move", save, "b11", "c8"}, {{"LANG", "C"}});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "The slot holds no item to move.\nNothing was written.\n");
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(test::ReadBytes(save), after);
}

TEST_F(CliProgram, JapaneseAndEnglishNamesAndAJapanesePath) {
  const fs::path folder = dir.path() / fs::path(u8"バイオハザード２ セーブ");
  fs::create_directory(folder);
  const fs::path named = folder / fs::path(u8"ｾｰﾌﾞ０１ データ.BIOHAZARD2");
  {
    // The stream is opened from the path itself, so Windows gets the wide name. The enclosing
    // block closes it, and so flushes it, before the program opens the file.
    std::ofstream out(named, std::ios::binary);
    out.write(reinterpret_cast<const char*>(before.data()), static_cast<std::streamsize>(before.size()));
  }
  // Three ways to name an item: half-width Japanese, English with a count, and hiragana that has
  // to match a half-width katakana name. They go to b5, b6 and b7, which are box indexes 4, 5 and
  // 6 below.
  const Finished set = Launch({"set", Utf8(named), "b5=ﾀﾞｲﾔのｶｷﾞ", "b6=magnum:8", "b7=ぐりーんはーぶ"});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_NE(set.err.find("データの保存が終了しました。"), std::string::npos) << set.err;

  std::ifstream in(named, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(bytes.size(), before.size());
  const auto at = [&](std::size_t offset) { return static_cast<unsigned char>(bytes[offset]); };
  EXPECT_EQ(at(test::BoxAt(4)), 90);
  EXPECT_EQ(at(test::BoxAt(4) + 1), 1);
  EXPECT_EQ(at(test::BoxAt(5)), 5);
  EXPECT_EQ(at(test::BoxAt(5) + 1), 8);
  EXPECT_EQ(at(test::BoxAt(6)), 38);

  const Finished show = Launch({"show", Utf8(named)});
  ASSERT_EQ(show.status, 0) << show.err;
  // The fields, divided by tabs, are slot, code, Japanese name, English name, count and marker.
  EXPECT_NE(show.out.find("b5\t90\tﾀﾞｲﾔのｶｷﾞ\tdiamond key\t1\t0\n"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("b7\t38\tｸﾞﾘｰﾝﾊｰﾌﾞ\tgreen herb\t1\t0\n"), std::string::npos) << show.out;
  EXPECT_EQ(FromUtf8(Utf8(named)), named);
}

TEST_F(CliProgram, OutputThatCannotBeWrittenIsReportedAndASaveStillCounts) {
  // A save that worked is reported as done whatever became of its lines;
  // a command whose result is its output has failed without it.
  struct Case {
    std::vector<std::string> args;
    StandardOutput output;
    int status;
    bool writes;
  };
  // A loadout that puts 5 into b5, as the set below does.
  const std::string loadout = Utf8(dir.path() / "loadout.json");
  {
    test::Bytes changed = before;
    changed[test::BoxAt(4)] = std::byte{5};
    test::WriteBytes(save, changed);
    // The loadout comes from the program's own export of the changed save. The temporary stream
    // closes at the end of the statement, so the file is complete before an import reads it; the
    // loop puts the sample save back.
    std::ofstream(fs::path(loadout), std::ios::binary) << Launch({"export", save}).out;
  }
  const Case cases[] = {
      {{"set", save, "b5=5"}, StandardOutput::None, 0, true},
      {{"show", save}, StandardOutput::None, 1, false},
#ifndef _WIN32
      {{"set", save, "b5=5"}, StandardOutput::FullDisk, 0, true},
      {{"set", save, "b5=5"}, StandardOutput::ClosedPipe, 0, true},
      {{"set", "--dry-run", save, "b5=5"}, StandardOutput::FullDisk, 1, false},
      {{"show", save}, StandardOutput::FullDisk, 1, false},
      {{"show", save}, StandardOutput::ClosedPipe, 1, false},
      {{"diff", "--json", save, save}, StandardOutput::FullDisk, 1, false},
      // Every command, into a pipe whose reader is gone, as with `| true`.
      {{"set", save, "b5=5"}, StandardOutput::ClosedPipeUntrapped, 0, true},
      {{"set", "--json", save, "b5=5"}, StandardOutput::ClosedPipeUntrapped, 0, true},
      {{"import", save, loadout}, StandardOutput::ClosedPipeUntrapped, 0, true},
      {{"set", "--dry-run", save, "b5=5"}, StandardOutput::ClosedPipeUntrapped, 1, false},
      {{"show", save}, StandardOutput::ClosedPipeUntrapped, 1, false},
      {{"export", save}, StandardOutput::ClosedPipeUntrapped, 1, false},
      {{"diff", "--json", save, save}, StandardOutput::ClosedPipeUntrapped, 1, false},
      {{"help"}, StandardOutput::ClosedPipeUntrapped, 1, false},
      {{"--version"}, StandardOutput::ClosedPipeUntrapped, 1, false},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::Joined(c.args) + " output " + std::to_string(static_cast<int>(c.output)));
    test::WriteBytes(save, before);
    const Finished finished = Launch(c.args, {{"LANG", "ja_JP.UTF-8"}}, c.output);
    EXPECT_EQ(finished.status, c.status) << finished.err;
    // The lost output is reported on standard error in every case, even where the status is 0.
    EXPECT_NE(finished.err.find("標準出力に書き込めませんでした。"), std::string::npos) << finished.err;
    EXPECT_EQ(test::ReadBytes(save) != before, c.writes);
    if (c.writes) {
      EXPECT_NE(finished.err.find("データの保存が終了しました。"), std::string::npos) << finished.err;
      EXPECT_EQ(test::ReadBytes(save)[test::BoxAt(4)], std::byte{5});
    }
  }
  const Finished english = Launch({"show", save, "--english"}, {}, StandardOutput::None);
  EXPECT_NE(english.err.find("Standard output could not be written."), std::string::npos) << english.err;
}

TEST_F(CliProgram, ALoadoutThatCannotBeReadEndsWithTwoNotAnAbort) {
  struct Case {
    std::string loadout;
    const char* says;
  };
#ifndef _WIN32
  // Larger than a loadout may be, and of a size known only by reading it.
  const std::string pipe = Utf8(dir.path() / "pipe.json");
  // Declared outside the loop, so that it is still there while the launch below reads from the
  // pipe.
  const test::FeedingPipe feeding(pipe, std::size_t{8} * 1024 * 1024);
  ASSERT_TRUE(feeding.made());
#endif
  const Case cases[] = {
      {Utf8(dir.path()), "ロードアウトのファイルを開けませんでした。これはフォルダです。"},
#ifndef _WIN32
      {pipe, "ロードアウトとしては大きすぎます"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loadout);
    const Finished finished = Launch({"import", save, c.loadout});
    // An abort would end the child by a signal on POSIX and show up as -1, not as 2.
    EXPECT_EQ(finished.status, 2);
    EXPECT_NE(finished.err.find(c.says), std::string::npos) << finished.err;
    EXPECT_EQ(finished.out, "");
  }
  EXPECT_EQ(test::ReadBytes(save), before);
}

}  // namespace
}  // namespace varnok
