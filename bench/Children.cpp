// SPDX-License-Identifier: GPL-3.0-or-later
// posix_spawn rather than fork: it does not copy the benchmark's page tables,
// so the start of the child is not slowed by the size of its parent. On
// Windows, CreateProcessW with the three standard handles given explicitly.
#include "Children.h"

#ifdef _WIN32
#include <QString>

#include "Win32.h"
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Monotonic.h"

#ifndef _WIN32
// POSIX's own, handed on to the children as it is.
extern char** environ;  // NOLINT(readability-redundant-declaration,cppcoreguidelines-avoid-non-const-global-variables)
#endif

namespace varnok::bench {

namespace {

// Reads the whole log and keeps its last 600 bytes: of 1000 bytes, those from 400 on. A file that
// cannot be opened gives an empty string, as the iterators of a failed stream are equal at once.
std::string Tail(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr std::size_t kKeep = 600;
  return text.size() > kKeep ? text.substr(text.size() - kKeep) : text;
}

// A line counts only if it starts with a word and then an integer that fits; others are skipped
// without an error, and text after the number is ignored. If a key comes twice, the later value
// stays.
void Parse(const std::string& output, std::map<std::string, std::int64_t>& values) {
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string key;
    long long value = 0;
    if (fields >> key >> value) {
      values[key] = value;
    }
  }
}

// What running one child gives: its standard output and whether it ended
// with status 0, or why it could not be run.
struct Ended {
  std::string output;
  bool exitedZero = false;
  std::string status;  // the status as text, for the error message
  std::string error;   // set when the child could not be started
};

#ifdef _WIN32

// One argument as CommandLineToArgvW reads it back: quoted, with the
// backslashes before a quote (or before the closing quote) doubled.
void AppendQuoted(std::wstring& line, const std::wstring& argument) {
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are special only before a quote. There a run of one becomes 1 * 2 + 1 = 3, two
    // reading back as the backslash and the third escaping the quote; before another character the
    // run goes out as it was.
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  // An argument ending in one backslash gets two here; a single one would escape the closing quote
  // and run into the next argument.
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

// Owns one Win32 handle and closes it once. It can be neither copied nor moved, since two owners
// would close the same handle twice.
class Handle {
 public:
  Handle() = default;
  // CreateFileW reports failure as INVALID_HANDLE_VALUE; folding that into null leaves one test
  // for "no handle".
  explicit Handle(HANDLE handle) : m_handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&&) = delete;
  Handle& operator=(Handle&&) = delete;
  ~Handle() { Close(); }
  void Close() {
    if (m_handle != nullptr) {
      ::CloseHandle(m_handle);
      // Cleared so that the destructor does nothing after an early Close().
      m_handle = nullptr;
    }
  }
  [[nodiscard]] HANDLE get() const { return m_handle; }
  // For calls that store a handle through a pointer. Use it only while empty: a handle already
  // held would be overwritten without being closed.
  HANDLE* out() { return &m_handle; }

 private:
  HANDLE m_handle = nullptr;
};

// Call it directly after the failing call, before another one replaces the thread's error code.
std::string LastError(const char* call) {
  return std::string(call) + " failed: error " + std::to_string(::GetLastError());
}

Ended Run(const std::vector<std::string>& args, const std::filesystem::path& cwd, const std::filesystem::path& errorLog,
          std::int64_t& startedNs) {
  Ended ended;
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Handle readEnd;
  Handle writeEnd;
  // Both ends are created inheritable, then the read end is withdrawn, so the child gets only the
  // end it writes to.
  if (::CreatePipe(readEnd.out(), writeEnd.out(), &inherited, 0) == 0 ||
      ::SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0) == 0) {
    ended.error = LastError("CreatePipe");
    return ended;
  }
  const Handle input(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  const Handle errors(::CreateFileW(errorLog.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (input.get() == nullptr || errors.get() == nullptr) {
    ended.error = LastError("CreateFileW");
    return ended;
  }

  // Windows passes one command line, not an array. With no application name given, the program is
  // taken from its first token, so args[0] is quoted too and may contain spaces.
  std::wstring line;
  for (const std::string& arg : args) {
    if (!line.empty()) {
      line += L' ';
    }
    AppendQuoted(line, QString::fromStdString(arg).toStdWString());
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.get();
  startup.hStdOutput = writeEnd.get();
  startup.hStdError = errors.get();
  PROCESS_INFORMATION process{};
  // Taken after the pipe, files and command line are ready, so their cost stays out of the child's
  // start time.
  startedNs = MonotonicNs();
  if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, cwd.c_str(), &startup, &process) ==
      0) {
    ended.error = LastError("CreateProcessW") + " for " + args[0];
    return ended;
  }
  const Handle child(process.hProcess);
  const Handle thread(process.hThread);
  // Only the child holds the write end now, so the pipe ends with it.
  writeEnd.Close();

  char buffer[4096];
  DWORD n = 0;
  // Drain before waiting: a child that fills the pipe blocks until someone reads, and waiting
  // first would then never end. ReadFile fails once the last write end is closed.
  while (::ReadFile(readEnd.get(), buffer, sizeof buffer, &n, nullptr) != 0 && n > 0) {
    ended.output.append(buffer, n);
  }
  ::WaitForSingleObject(child.get(), INFINITE);
  // Starts as a failure, in case the exit code cannot be read.
  DWORD code = 1;
  ::GetExitCodeProcess(child.get(), &code);
  ended.exitedZero = code == 0;
  ended.status = std::to_string(code);
  return ended;
}

#else

class FileActions {
 public:
  FileActions() { ::posix_spawn_file_actions_init(&m_actions); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  FileActions(FileActions&&) = delete;
  FileActions& operator=(FileActions&&) = delete;
  ~FileActions() { ::posix_spawn_file_actions_destroy(&m_actions); }
  posix_spawn_file_actions_t* get() { return &m_actions; }

 private:
  posix_spawn_file_actions_t m_actions{};
};

Ended Run(const std::vector<std::string>& args, const std::filesystem::path& cwd, const std::filesystem::path& errorLog,
          std::int64_t& startedNs) {
  Ended ended;
  std::array<int, 2> out = {-1, -1};
  // O_CLOEXEC closes both original descriptors in the child; the copy that dup2 puts on standard
  // output lacks the flag and survives.
  if (::pipe2(out.data(), O_CLOEXEC) != 0) {
    ended.error = std::string("pipe2: ") + std::strerror(errno);
    return ended;
  }
  // The actions run in the child in the order added. The log is opened before the change of
  // folder, so a relative log path still counts from the parent's folder.
  FileActions actions;
  ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(actions.get(), out[1], STDOUT_FILENO);
  ::posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
  ::posix_spawn_file_actions_addchdir_np(actions.get(), cwd.c_str());

  // The pointers lead into `args`, which must stay unchanged until the spawn returns.
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& arg : args) {
    // posix_spawn takes char* const[] only for C's sake; it writes nothing.
    argv.push_back(const_cast<char*>(arg.c_str()));  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  }
  argv.push_back(nullptr);

  pid_t pid = -1;
  startedNs = MonotonicNs();
  // The error comes back as the result, not in errno. The parent then drops its write end whatever
  // the outcome; otherwise the read loop would never see the end of the pipe.
  const int spawned = ::posix_spawn(&pid, argv[0], actions.get(), nullptr, argv.data(), environ);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    ended.error = "posix_spawn " + args[0] + ": " + std::strerror(spawned);
    return ended;
  }

  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t n = ::read(out[0], buffer.data(), buffer.size());
    if (n > 0) {
      ended.output.append(buffer.data(), static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(out[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ended.exitedZero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // This is the raw wait status, not the exit code: exit code 3 shows as 768, death by signal 9 as
  // 9.
  ended.status = std::to_string(status);
  return ended;
}

#endif

}  // namespace

// A start at 5,000,000 ns and a reported 12,500,000 give 7.5. A key that was not reported gives 0.
double ChildRun::MsUntil(const std::string& key) const {
  const auto found = values.find(key);
  return found == values.end() ? 0.0 : static_cast<double>(found->second - startedNs) / 1e6;
}

ChildRun RunChild(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                  const std::filesystem::path& errorLog, const std::vector<std::string>& expected) {
  ChildRun run;
  const Ended ended = Run(args, cwd, errorLog, run.startedNs);
  if (!ended.error.empty()) {
    run.error = ended.error;
    return run;
  }
  run.endedNs = MonotonicNs();

  // Parsed before the status is checked, so a failed run still carries what the child reported.
  Parse(ended.output, run.values);
  if (!ended.exitedZero) {
    run.error = args[0] + " failed (status " + ended.status + "): " + Tail(errorLog);
    return run;
  }
  // Exit status 0 is not enough; the first missing key is named in the error.
  for (const std::string& key : expected) {
    if (!run.values.contains(key)) {
      run.error = args[0] + " did not report " + key + ": " + Tail(errorLog);
      return run;
    }
  }
  run.ok = true;
  return run;
}

}  // namespace varnok::bench
