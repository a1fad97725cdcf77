// SPDX-License-Identifier: GPL-3.0-or-later
// Starting a helper program and reading what it reports: each line of its
// standard output that reads "key number" becomes a value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace varnok::bench {

struct ChildRun {
  bool ok = false;
  std::string error;           // why it failed, with the end of its standard error
  std::int64_t startedNs = 0;  // CLOCK_MONOTONIC just before the spawn
  std::int64_t endedNs = 0;    // CLOCK_MONOTONIC once it has been reaped
  std::map<std::string, std::int64_t> values;

  // Milliseconds from the start to the moment the child reported as `key`.
  [[nodiscard]] double MsUntil(const std::string& key) const;
  [[nodiscard]] double MsUntilExit() const { return static_cast<double>(endedNs - startedNs) / 1e6; }
};

// Runs `args` (args[0] is the program's path) in `cwd`, with standard input
// from /dev/null and standard error into `errorLog`, and waits for it. It
// fails unless the child exits with 0 and reports every key in `expected`.
ChildRun RunChild(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                  const std::filesystem::path& errorLog, const std::vector<std::string>& expected);

}  // namespace varnok::bench
