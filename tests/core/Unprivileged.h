// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a piece of a test as a user without special rights. The tests often
// run as root, where mode bits stop nothing, so permission cases are run in a
// child process that has given root up.
#pragma once

#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <functional>
#include <optional>

namespace varnok::test {

#ifdef _WIN32

// Windows grants access through ACLs, not a user id a child could drop, so
// there is no unprivileged run here and callers skip with their reason.
inline std::optional<int> RunUnprivileged(const std::function<int()>& /*body*/) { return std::nullopt; }

#else

inline constexpr uid_t kNobody = 65534;

// Returns the child's exit code, or nothing when rights cannot be dropped
// here (then the caller skips with a reason). Not root: runs in-process.
inline std::optional<int> RunUnprivileged(const std::function<int()>& body) {
  if (::geteuid() != 0) {
    return body();
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    return std::nullopt;
  }
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 || ::geteuid() == 0) {
      ::_exit(200);
    }
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 200) {
    return std::nullopt;
  }
  return WEXITSTATUS(status);
}

#endif  // _WIN32

}  // namespace varnok::test
