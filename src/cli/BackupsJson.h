// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON document of varnok-cli backups --json.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace varnok::cli {

// One backup as the backups command lists it.
struct BackupLine {
  std::string time;  // "2026-12-15 01:02:03"
  std::string name;
  std::string path;
  // The slots whose item or count differ from the save's; nothing when the
  // backup could not be read.
  std::optional<std::size_t> differing;
};

// {"folder": ..., "backups": [{"time", "name", "path", "differingSlots"}]},
// newest first.
std::string BackupsJson(const std::string& folder, const std::vector<BackupLine>& lines);

}  // namespace varnok::cli
