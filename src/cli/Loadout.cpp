// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading loadouts with nlohmann-json. Order is kept as
// written (ordered_json), so a loadout reads like show.
#include "cli/Loadout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <istream>
#include <optional>
#include <set>

namespace varnok::cli {

namespace {

using Json = nlohmann::ordered_json;

Json NameOrNull(ItemCode code, std::string_view name) {
  return code < kNamedItemCount ? Json(std::string(name)) : Json(nullptr);
}

Json SlotFields(const FileSlot& item) {
  return Json{{"code", item.code},
              {"name", NameOrNull(item.code, ShownName(item.code))},
              {"english", NameOrNull(item.code, ShownEnglishName(item.code))},
              {"count", item.count},
              {"marker", item.marker}};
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

// The first key that an object of the document holds twice, and the slot
// of the entry it is in. The parser keeps only the last of them, so a
// loadout that says "code" twice would otherwise write whichever came last
// without a word.
class DuplicateKeys {
 public:
  bool operator()(int /*depth*/, Json::parse_event_t event, const Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        CountElement();
        m_open.emplace_back().object = event == Json::parse_event_t::object_start;
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        if (m_inEntry && InEntry() && m_open.size() == 3) {
          m_slot = m_open.back().slot;
          m_inEntry = false;
        }
        m_open.pop_back();
        break;
      case Json::parse_event_t::key: {
        Open& object = m_open.back();
        object.lastKey = parsed.get<std::string>();
        if (!object.keys.insert(object.lastKey).second && m_key.empty()) {
          m_key = object.lastKey;
          m_inEntry = InEntry();
          m_entry = m_inEntry ? m_open[1].elements : 0;
        }
        break;
      }
      case Json::parse_event_t::value:
        CountElement();
        if (m_open.size() == 3 && m_open.back().object && m_open.back().lastKey == "slot" && parsed.is_string()) {
          m_open.back().slot = parsed.get<std::string>();
        }
        break;
    }
    return true;
  }

  [[nodiscard]] const std::string& key() const { return m_key; }
  // The number of the "slots" entry that holds the key, from 1; 0 outside one.
  [[nodiscard]] std::size_t entry() const { return m_entry; }
  // That entry's slot name, if it gives one.
  [[nodiscard]] const std::string& slot() const { return m_slot; }

 private:
  struct Open {
    bool object = false;
    std::set<std::string> keys;
    std::string lastKey;
    std::size_t elements = 0;  // of an array, so far
    std::string slot;          // of an entry
  };

  void CountElement() {
    if (!m_open.empty() && !m_open.back().object) {
      ++m_open.back().elements;
    }
  }

  // Whether the innermost open value lies in an entry of the "slots" list.
  [[nodiscard]] bool InEntry() const {
    return m_open.size() >= 3 && m_open[0].object && m_open[0].lastKey == "slots" && !m_open[1].object &&
           m_open[2].object;
  }

  std::vector<Open> m_open;
  std::string m_key;
  std::size_t m_entry = 0;
  bool m_inEntry = false;  // the duplicate's entry is still being read
  std::string m_slot;
};

LoadoutRead Refused(LoadoutProblem problem, std::string detail = {}, std::size_t entry = 0) {
  LoadoutRead read;
  read.problem = problem;
  read.detail = std::move(detail);
  read.entry = entry;
  return read;
}

// Where the parser stopped: nlohmann counts bytes, a reader counts the
// characters an editor shows, so the column counts UTF-8 characters.
void Locate(std::string_view json, std::size_t byte, LoadoutRead& read) {
  read.endsEarly = byte > json.size();
  const std::size_t at = std::min(byte == 0 ? 0 : byte - 1, json.size());
  const std::string_view before = json.substr(0, at);
  read.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  const std::string_view line = before.substr(lineStart);
  read.column = 1 + static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
                  return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
                }));
}

}  // namespace

std::string LoadoutJson(const FileSlots& slots) {
  Json list = Json::array();
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    Json entry{{"slot", SlotName(slot)}};
    entry.update(SlotFields(slots.at(slot)));
    list.push_back(std::move(entry));
  }
  const Json document{{"version", kLoadoutVersion}, {"slots", std::move(list)}};
  return document.dump(2) + "\n";
}

std::string ChangesJson(const FileSlots& before, const FileSlots& after) {
  Json list = Json::array();
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    if (before.at(slot) != after.at(slot)) {
      list.push_back(Json{
          {"slot", SlotName(slot)}, {"before", SlotFields(before.at(slot))}, {"after", SlotFields(after.at(slot))}});
    }
  }
  return list.dump(2) + "\n";
}

std::string BackupsJson(const std::string& folder, const std::vector<BackupLine>& lines) {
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

LoadoutText ReadLoadoutText(std::istream& in, std::string& text) {
  text.clear();
  std::array<char, std::size_t{64} * 1024> chunk{};
  while (text.size() <= kLoadoutMaxBytes) {
    const std::size_t wanted = std::min(chunk.size(), kLoadoutMaxBytes + 1 - text.size());
    in.read(chunk.data(), static_cast<std::streamsize>(wanted));
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
      return LoadoutText::Failed;
    }
    if (in.eof()) {
      return text.size() > kLoadoutMaxBytes ? LoadoutText::TooLarge : LoadoutText::Read;
    }
  }
  return LoadoutText::TooLarge;
}

LoadoutRead ReadLoadout(std::string_view json) {
  Json document;
  DuplicateKeys duplicates;
  try {
    document = Json::parse(json, std::ref(duplicates));
  } catch (const Json::parse_error& error) {
    LoadoutRead read = Refused(LoadoutProblem::Malformed);
    Locate(json, error.byte, read);
    return read;
  } catch (const Json::exception&) {
    // A number too large for any type, say: JSON, but not one we can hold.
    return Refused(LoadoutProblem::Malformed);
  }
  if (!duplicates.key().empty()) {
    LoadoutRead read = Refused(LoadoutProblem::DuplicateKey, duplicates.slot(), duplicates.entry());
    read.key = duplicates.key();
    return read;
  }
  if (!document.is_object() || !document.contains("slots") || !document.at("slots").is_array()) {
    return Refused(LoadoutProblem::NotALoadout);
  }
  if (!document.contains("version") || document.at("version") != kLoadoutVersion) {
    return Refused(LoadoutProblem::WrongVersion, document.contains("version") ? document.at("version").dump() : "-");
  }
  LoadoutRead read;
  std::array<bool, kSlotCount> seen{};
  const auto refuse = [&read](LoadoutProblem problem, std::string detail) {
    return Refused(problem, std::move(detail), read.entry);
  };
  for (const Json& entry : document.at("slots")) {
    ++read.entry;
    if (!entry.is_object() || !entry.contains("slot") || !entry.at("slot").is_string()) {
      return refuse(LoadoutProblem::BadEntry, {});
    }
    const std::string name = entry.at("slot").get<std::string>();
    const std::optional<std::size_t> slot = ParseSlot(name);
    if (!slot) {
      return refuse(LoadoutProblem::BadSlot, name);
    }
    if (seen.at(*slot)) {
      return refuse(LoadoutProblem::DuplicateSlot, name);
    }
    seen.at(*slot) = true;
    const std::optional<std::uint8_t> code = ByteField(entry, "code");
    if (!code) {
      return refuse(LoadoutProblem::BadCode, name);
    }
    const std::optional<std::uint8_t> count = ByteField(entry, "count");
    if (!count) {
      return refuse(LoadoutProblem::BadCount, name);
    }
    read.entries.push_back({*slot, {*code, *count}});
  }
  return read;
}

}  // namespace varnok::cli
