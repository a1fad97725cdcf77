// SPDX-License-Identifier: GPL-3.0-or-later
// posix_spawn rather than fork: it does not copy the benchmark's page tables,
// so the start of the child is not slowed by the size of its parent.
#include "Children.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Monotonic.h"

extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace varnok::bench {

namespace {

std::string Tail(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr std::size_t kKeep = 600;
  return text.size() > kKeep ? text.substr(text.size() - kKeep) : text;
}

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

}  // namespace

double ChildRun::MsUntil(const std::string& key) const {
  const auto found = values.find(key);
  return found == values.end() ? 0.0 : static_cast<double>(found->second - startedNs) / 1e6;
}

ChildRun RunChild(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                  const std::filesystem::path& errorLog, const std::vector<std::string>& expected) {
  ChildRun run;
  int out[2] = {-1, -1};
  if (::pipe2(out, O_CLOEXEC) != 0) {
    run.error = std::string("pipe2: ") + std::strerror(errno);
    return run;
  }
  FileActions actions;
  ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(actions.get(), out[1], STDOUT_FILENO);
  ::posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
  ::posix_spawn_file_actions_addchdir_np(actions.get(), cwd.c_str());

  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);

  pid_t pid = -1;
  run.startedNs = MonotonicNs();
  const int spawned = ::posix_spawn(&pid, argv[0], actions.get(), nullptr, argv.data(), environ);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    run.error = "posix_spawn " + args[0] + ": " + std::strerror(spawned);
    return run;
  }

  std::string output;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      output.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(out[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.endedNs = MonotonicNs();

  Parse(output, run.values);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    run.error = args[0] + " failed (status " + std::to_string(status) + "): " + Tail(errorLog);
    return run;
  }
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
