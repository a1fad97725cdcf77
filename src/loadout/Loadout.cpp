// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading loadouts with nlohmann-json. Order is kept as
// written (ordered_json), so a loadout reads like show.
#include "loadout/Loadout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <istream>
#include <optional>
#include <set>

#include "items/ItemTable.h"

namespace varnok {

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

// A number from 0 to `max` by its value. JSON has one kind of number,
// which the parser keeps as a signed, an unsigned or a floating-point one
// by how it is written: 5, 5.0 and 5e0 are all 5, and -1 must not wrap
// round into range.
std::optional<unsigned> WholeNumber(const Json& value, unsigned max) {
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    return n <= max ? std::optional<unsigned>(static_cast<unsigned>(n)) : std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    return n >= 0 && n <= static_cast<std::int64_t>(max) ? std::optional<unsigned>(static_cast<unsigned>(n))
                                                         : std::nullopt;
  }
  if (value.is_number_float()) {
    const auto n = value.get<double>();
    return n >= 0 && n <= max && std::floor(n) == n ? std::optional<unsigned>(static_cast<unsigned>(n)) : std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::uint8_t> ByteField(const Json& entry, const char* field) {
  const auto found = entry.find(field);
  if (found == entry.end()) {
    return std::nullopt;
  }
  const std::optional<unsigned> value = WholeNumber(*found, 255);
  return value ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(*value)) : std::nullopt;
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
  const auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U; };
  // Stopped inside a character (the parser reads bytes): that character's
  // column, not the next one's.
  const bool inCharacter = at < json.size() && at > lineStart && continues(json[at]);
  read.column = (inCharacter ? 0 : 1) + static_cast<std::size_t>(std::count_if(line.begin(), line.end(),
                                                                               [&](char c) { return !continues(c); }));
}

}  // namespace

std::string LoadoutJson(const FileSlots& slots) { return LoadoutJson(slots, 0, kSlotCount); }

std::string LoadoutJson(const FileSlots& slots, std::size_t first, std::size_t last) {
  Json list = Json::array();
  for (std::size_t slot = first; slot < std::min(last, kSlotCount); ++slot) {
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
  if (json.size() > kLoadoutMaxBytes) {
    return Refused(LoadoutProblem::TooLarge);
  }
  // Notepad and others may start a file with a byte order mark; an editor
  // does not show it, so where the parser stopped is counted without it.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (json.starts_with(kByteOrderMark)) {
    json.remove_prefix(kByteOrderMark.size());
    // The parser would pass over a second one as well; it is text, and no
    // JSON.
    if (json.starts_with(kByteOrderMark)) {
      LoadoutRead read = Refused(LoadoutProblem::Malformed);
      Locate(json, 1, read);
      return read;
    }
  }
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
  if (!document.contains("version")) {
    return Refused(LoadoutProblem::NoVersion);
  }
  if (const Json& version = document.at("version");
      WholeNumber(version, kLoadoutVersion) != unsigned{kLoadoutVersion}) {
    return Refused(LoadoutProblem::WrongVersion, version.dump());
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

bool LoadoutPut::refused() const {
  return std::any_of(brokenPairs.begin(), brokenPairs.end(), [](bool broken) { return broken; });
}

LoadoutPut PutLoadout(const Inventory& inventory, const std::vector<LoadoutEntry>& entries,
                      std::optional<SlotList> only) {
  LoadoutPut put;
  put.after = inventory;
  for (const LoadoutEntry& entry : entries) {
    if (only && ListOf(entry.slot) != *only) {
      ++put.leftOut;
      continue;
    }
    SlotIn(put.after, entry.slot) = entry.item;
    ++put.written;
  }
  // A box alone cannot break a pair, whatever the carried list holds.
  if (only == SlotList::Box) {
    return put;
  }
  CarriedTexts texts;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    texts.at(i) = std::string(NameOf(put.after.carried.at(i).code));
  }
  put.brokenPairs = BrokenPairs(texts);
  if (put.refused()) {
    put.after = inventory;
  }
  return put;
}

}  // namespace varnok
