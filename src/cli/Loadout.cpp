// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading loadouts with nlohmann-json. Order is kept as
// written (ordered_json), so a loadout reads like show.
#include "cli/Loadout.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>

namespace varnok::cli {

namespace {

using Json = nlohmann::ordered_json;

Json NameOrNull(ItemCode code, std::string_view name) {
  return code < kNamedItemCount ? Json(std::string(name)) : Json(nullptr);
}

std::optional<std::uint8_t> ByteField(const Json& entry, const char* field) {
  const auto found = entry.find(field);
  if (found == entry.end() || !found->is_number_integer()) {
    return std::nullopt;
  }
  // JSON has one kind of number; the parser keeps large positive ones
  // unsigned, and -1 must not wrap round into range.
  if (found->is_number_unsigned()) {
    const auto value = found->get<std::uint64_t>();
    return value <= 255U ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(value)) : std::nullopt;
  }
  const auto value = found->get<std::int64_t>();
  return value >= 0 && value <= 255 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(value)) : std::nullopt;
}

}  // namespace

std::string LoadoutJson(const FileSlots& slots) {
  Json list = Json::array();
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    const FileSlot& item = slots.at(slot);
    list.push_back(Json{{"slot", SlotName(slot)},
                        {"code", item.code},
                        {"name", NameOrNull(item.code, ShownName(item.code))},
                        {"english", NameOrNull(item.code, ShownEnglishName(item.code))},
                        {"count", item.count},
                        {"marker", item.marker}});
  }
  const Json document{{"version", kLoadoutVersion}, {"slots", std::move(list)}};
  return document.dump(2) + "\n";
}

LoadoutRead ReadLoadout(std::string_view json) {
  Json document;
  try {
    document = Json::parse(json);
  } catch (const Json::parse_error& error) {
    return {LoadoutProblem::Malformed, error.what(), 0, {}};
  }
  if (!document.is_object() || !document.contains("slots") || !document.at("slots").is_array()) {
    return {LoadoutProblem::NotALoadout, {}, 0, {}};
  }
  if (!document.contains("version") || document.at("version") != kLoadoutVersion) {
    return {LoadoutProblem::WrongVersion, document.contains("version") ? document.at("version").dump() : "-", 0, {}};
  }
  LoadoutRead read;
  std::array<bool, kSlotCount> seen{};
  for (const Json& entry : document.at("slots")) {
    ++read.entry;
    if (!entry.is_object() || !entry.contains("slot") || !entry.at("slot").is_string()) {
      return {LoadoutProblem::BadEntry, {}, read.entry, {}};
    }
    const std::string name = entry.at("slot").get<std::string>();
    const std::optional<std::size_t> slot = ParseSlot(name);
    if (!slot) {
      return {LoadoutProblem::BadSlot, name, read.entry, {}};
    }
    if (seen.at(*slot)) {
      return {LoadoutProblem::DuplicateSlot, name, read.entry, {}};
    }
    seen.at(*slot) = true;
    const std::optional<std::uint8_t> code = ByteField(entry, "code");
    if (!code) {
      return {LoadoutProblem::BadCode, name, read.entry, {}};
    }
    const std::optional<std::uint8_t> count = ByteField(entry, "count");
    if (!count) {
      return {LoadoutProblem::BadCount, name, read.entry, {}};
    }
    read.entries.push_back({*slot, {*code, *count}});
  }
  return read;
}

}  // namespace varnok::cli
