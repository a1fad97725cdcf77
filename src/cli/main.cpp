// SPDX-License-Identifier: GPL-3.0-or-later
// varnok-cli's start: the arguments and the output in UTF-8 on every
// platform, then the commands.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "savefile/LanguageRule.h"

namespace {

#ifdef _WIN32
// The narrow argv of a Windows program holds the ANSI code page, which
// loses Japanese on most systems: the wide command line is the one the
// user typed.
std::vector<std::string> Utf8Arguments() {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    return args;
  }
  for (int i = 1; i < count; ++i) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(length > 0 ? static_cast<std::size_t>(length) : 1, '\0');
    if (length > 0) {
      WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), length, nullptr, nullptr);
    }
    arg.resize(arg.size() - 1);  // the terminating NUL
    args.push_back(std::move(arg));
  }
  LocalFree(wide);
  return args;
}

// A console shows UTF-16 whatever its code page, so text for a console is
// written wide; into a file or a pipe the UTF-8 bytes go as they are.
// False when the text did not all get out.
bool WriteOut(DWORD which, const std::string& utf8) {
  if (utf8.empty()) {
    return true;
  }
  HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    return false;
  }
  DWORD mode = 0;
  DWORD done = 0;
  if (GetConsoleMode(handle, &mode) != 0) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &done, nullptr) != 0 &&
           done == wide.size();
  }
  std::size_t at = 0;
  while (at < utf8.size()) {
    if (WriteFile(handle, utf8.data() + at, static_cast<DWORD>(utf8.size() - at), &done, nullptr) == 0 || done == 0) {
      return false;
    }
    at += done;
  }
  return true;
}

// A standard stream as a stream buffer that writes at each flush: whole
// messages, so a console never gets half a UTF-8 character, and a failed
// write fails the stream, as it does on POSIX.
class StandardHandleBuffer final : public std::streambuf {
 public:
  explicit StandardHandleBuffer(DWORD which) : m_which(which) {}

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      m_pending.push_back(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    m_pending.append(text, static_cast<std::size_t>(count));
    return count;
  }
  int sync() override {
    const bool written = WriteOut(m_which, m_pending);
    m_pending.clear();
    return written ? 0 : -1;
  }

 private:
  DWORD m_which;
  std::string m_pending;
};
#endif

}  // namespace

int main(int argc, char** argv) {
  // The system's words (strerror, the reasons in parentheses) follow the
  // user's locale, as in the windows; our own words follow the language.
  // A locale that is not installed leaves "C", as if this were not called.
  (void)std::setlocale(LC_ALL, "");
  const varnok::cli::Language language = varnok::ToolLanguage([](const char* name) { return std::getenv(name); });
  try {
    const std::unique_ptr<varnok::FileAccess> files = varnok::MakePlatformFileAccess();
#ifdef _WIN32
    (void)argc;
    (void)argv;
    StandardHandleBuffer outBuffer(STD_OUTPUT_HANDLE);
    StandardHandleBuffer errBuffer(STD_ERROR_HANDLE);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    // As std::cerr is on every platform: each message at once, after
    // whatever standard output holds, so the two stay in order.
    err.tie(&out);
    err.setf(std::ios::unitbuf);
    return varnok::cli::RunCli(Utf8Arguments(), language, *files, {out, err, std::cin});
#else
    // A reader that goes away (`varnok-cli set … | head -1`) must not end
    // the program in silence after it has saved: a write into its pipe
    // then fails with EPIPE like any output that cannot be written, and
    // the status still tells what became of the file.
    (void)std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (varnok::cli::AsksForEnglish(args)) {
      // The system's words in English too, like ours.
      (void)std::setlocale(LC_MESSAGES, "C");
    }
    return varnok::cli::RunCli(args, language, *files, {std::cout, std::cerr, std::cin});
#endif
  } catch (const std::exception& error) {
    std::cerr << varnok::cli::UnexpectedErrorMessage(varnok::cli::Text(language), error.what()) << '\n';
  } catch (...) {
    std::cerr << varnok::cli::UnexpectedErrorMessage(varnok::cli::Text(language), {}) << '\n';
  }
  return varnok::cli::kExitUsage;
}
