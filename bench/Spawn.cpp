// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and reports its peak resident set size.
//
// The kernel carries the highest resident size of the image a process had
// before exec into the ru_maxrss of the program it execs. Started straight
// from the benchmark, every child would report at least the benchmark's own
// peak. This launcher is small: the fresh process it forks holds only a few
// of its pages, so the child's ru_maxrss is the child's own.
//
// usage: varnok_bench_spawn PROGRAM [ARGS...]
// Prints "maxrss_kib N" and "exit_status N" on standard output after the
// child has ended, the child's own output coming first, and exits as the
// child did.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
