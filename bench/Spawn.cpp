// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and reports its peak resident set size.
//
// The kernel carries the highest resident size of the image a process had
// before exec into the ru_maxrss of the program it execs. Started straight
// from the benchmark, every child would report at least the benchmark's own
// peak. This launcher is small: the fresh process it forks holds only a few
// of its pages, so the child's ru_maxrss is the child's own. On Windows a
// process starts with a working set of its own, and its peak is the figure.
// Windows keeps it in the process object after the process has ended; Wine
// reads it from the running process only, so the launcher also samples it
// while the child runs.
//
// usage: varnok_bench_spawn PROGRAM [ARGS...]
// Prints "maxrss_kib N" and "exit_status N" on standard output after the
// child has ended, the child's own output coming first, and exits as the
// child did.
#ifdef _WIN32
#include "Win32.h"
// After windows.h, which it needs.
#include <psapi.h>

#include <cstdio>
#include <string>

int main() {
  // The launcher's own command line, less its first argument, is the
  // child's, exactly as it was quoted.
  const wchar_t* line = ::GetCommandLineW();
  bool quoted = false;
  while (*line != L'\0' && (quoted || (*line != L' ' && *line != L'\t'))) {
    quoted = *line == L'"' ? !quoted : quoted;
    ++line;
  }
  while (*line == L' ' || *line == L'\t') {
    ++line;
  }
  if (*line == L'\0') {
    std::fprintf(stderr, "usage: varnok_bench_spawn PROGRAM [ARGS...]\n");
    return 2;
  }
  std::wstring childLine(line);
  std::fflush(stdout);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (::CreateProcessW(nullptr, childLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process) ==
      0) {
    std::fprintf(stderr, "varnok_bench_spawn: CreateProcessW failed: error %lu\n", ::GetLastError());
    return 127;
  }
  ::CloseHandle(process.hThread);
  SIZE_T peak = 0;
  const auto sample = [&] {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (::GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters) != 0 &&
        counters.PeakWorkingSetSize > peak) {
      peak = counters.PeakWorkingSetSize;
    }
  };
  constexpr DWORD kSampleMs = 5;
  while (::WaitForSingleObject(process.hProcess, kSampleMs) == WAIT_TIMEOUT) {
    sample();
  }
  sample();
  DWORD code = 1;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hProcess);
  if (peak == 0) {
    std::fprintf(stderr, "varnok_bench_spawn: Windows reported no peak working set for the child\n");
    return 1;
  }
  std::printf("maxrss_kib %llu\nexit_status %lu\n", static_cast<unsigned long long>(peak / 1024), code);
  return static_cast<int>(code);
}
#else
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// A launcher in C's own terms: the parent reads the lines printf writes, and
// a message on stderr that did not get out changes nothing.
// NOLINTBEGIN(cppcoreguidelines-pro-type-vararg,cert-err33-c)
int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: varnok_bench_spawn PROGRAM [ARGS...]\n");
    return 2;
  }
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid < 0) {
    std::perror("varnok_bench_spawn: fork");
    return 1;
  }
  if (pid == 0) {
    ::execv(argv[1], argv + 1);
    std::fprintf(stderr, "varnok_bench_spawn: exec %s: %s\n", argv[1], std::strerror(errno));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  pid_t ended = -1;
  do {
    ended = ::wait4(pid, &status, 0, &usage);
  } while (ended < 0 && errno == EINTR);
  if (ended < 0) {
    std::perror("varnok_bench_spawn: wait4");
    return 1;
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("maxrss_kib %ld\nexit_status %d\n", usage.ru_maxrss, code);
  return code;
}
// NOLINTEND(cppcoreguidelines-pro-type-vararg,cert-err33-c)
#endif
