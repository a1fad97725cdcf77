// SPDX-License-Identifier: GPL-3.0-or-later
// The backups listing as JSON, with nlohmann-json as the loadouts are.
#include "cli/BackupsJson.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace varnok::cli {

std::string BackupsJson(const std::string& folder, const std::vector<BackupLine>& lines) {
  using Json = nlohmann::ordered_json;
  Json list = Json::array();
  for (const BackupLine& line : lines) {
    list.push_back(Json{{"time", line.time},
                        {"name", line.name},
                        {"path", line.path},
                        {"differingSlots", line.differing ? Json(*line.differing) : Json(nullptr)}});
  }
  const Json document{{"folder", folder}, {"backups", std::move(list)}};
  // A path on Linux is bytes, not always UTF-8: such a byte is replaced
  // rather than the listing lost.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace varnok::cli
