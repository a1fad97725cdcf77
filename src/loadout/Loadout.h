// SPDX-License-Identifier: GPL-3.0-or-later
// The loadout: the inventory as a JSON document that people can read and
// edit, which varnok-cli exports and imports and the windows put on the
// clipboard; and the tool's list of changed slots.
#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/EditingRules.h"
#include "loadout/SlotNames.h"
#include "savefile/SaveFormat.h"
#include "savefile/SaveMessages.h"

namespace varnok {

// Raised whenever the document changes in a way an older import would
// misread.
inline constexpr int kLoadoutVersion = 1;

// A loadout of all 73 slots is about 15 KB; anything much larger is not a
// loadout, and reading it whole could take all the memory (/dev/zero).
inline constexpr std::size_t kLoadoutMaxBytes = std::size_t{1024} * 1024;

// {"version": 1, "slots": [{"slot": "c1", "code": 17, "name": ..., "english":
// ..., "count": 15, "marker": 1}, ...]} with all 73 slots in slot order;
// codes without a name have null names.
std::string LoadoutJson(const FileSlots& slots);
// The same document with the slots [first, last) only: one list, or one
// slot.
std::string LoadoutJson(const FileSlots& slots, std::size_t first, std::size_t last);

// [{"slot": "c4", "before": {"code": 20, "name": ..., "english": ...,
// "count": 60, "marker": 0}, "after": {...}}, ...]: the slots that differ,
// in slot order, each side as a loadout entry shows a slot; [] when none.
std::string ChangesJson(const FileSlots& before, const FileSlots& after);

enum class LoadoutText {
  Read,
  TooLarge,  // more than kLoadoutMaxBytes
  Failed,    // the stream reported an error before its end
};

// Reads `in` to its end into `text`, never more than one byte past
// kLoadoutMaxBytes.
LoadoutText ReadLoadoutText(std::istream& in, std::string& text);

struct LoadoutEntry {
  std::size_t slot = 0;
  ItemSlot item;

  friend bool operator==(const LoadoutEntry&, const LoadoutEntry&) = default;
};

enum class LoadoutProblem {
  None,
  Malformed,      // not JSON at all; `line` and `column` say where, when known
  DuplicateKey,   // an object holds `key` twice: in entry `entry` (0: elsewhere) of slot `detail`, if it names one
  NotALoadout,    // JSON, but not an object with a "slots" list
  NoVersion,      // a "slots" list without a "version"
  WrongVersion,   // `detail` holds the version found
  BadEntry,       // entry number `entry` (from 1) is not an object with a slot name
  BadSlot,        // its slot name is no slot: `detail`
  DuplicateSlot,  // `detail` is listed twice
  BadCode,        // `detail`'s code is not a whole number from 0 to 255
  BadCount,       // `detail`'s count is not a whole number from 0 to 255
  TooLarge,       // more than kLoadoutMaxBytes
};

struct LoadoutRead {
  LoadoutProblem problem = LoadoutProblem::None;
  std::string detail;
  std::size_t entry = 0;
  std::string key;
  // Malformed: where the parser stopped, counted in characters from 1, and
  // whether that was the end of the text (0 when the parser did not say).
  std::size_t line = 0;
  std::size_t column = 0;
  bool endsEarly = false;
  std::vector<LoadoutEntry> entries;  // in the order listed
};

// Reads a loadout. Only "version" and each slot's "slot", "code" and
// "count" count; the names and markers are there for people to read.
// Numbers are judged by their value, so 5, 5.0 and 5e0 are all 5, and a
// number with a fraction is no whole number; a UTF-8 byte order mark at the
// start, as some editors write one, is passed over.
LoadoutRead ReadLoadout(std::string_view json);

// Why a loadout cannot be used, in the words of both front ends; empty for
// LoadoutProblem::None.
std::string LoadoutRefusal(const Text& text, const LoadoutRead& read);
std::string LoadoutTooLarge(const Text& text);

// What writing a loadout's entries into an inventory makes of it: exactly
// what the entries say, slot by slot, with no name looked up and nothing
// moved; only the pair rule is checked, where the carried list is written.
struct LoadoutPut {
  Inventory after;
  std::size_t written = 0;  // entries written
  std::size_t leftOut = 0;  // entries of the other list, when one list is asked for
  // The carried pairs the entries would break; nothing is written then.
  std::array<bool, kCarriedSlotCount / 2> brokenPairs{};

  [[nodiscard]] bool refused() const;
};

// Every entry, or only those naming a slot of `only`.
LoadoutPut PutLoadout(const Inventory& inventory, const std::vector<LoadoutEntry>& entries,
                      std::optional<SlotList> only = std::nullopt);

}  // namespace varnok
