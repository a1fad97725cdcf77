// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON documents of varnok-cli: a loadout (the document of show
// --json, which import reads back) and a list of changed slots.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/SlotText.h"

namespace varnok::cli {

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

// [{"slot": "c4", "before": {"code": 20, "name": ..., "english": ...,
// "count": 60, "marker": 0}, "after": {...}}, ...]: the slots that differ,
// in slot order, each side as a loadout entry shows a slot; [] when none.
std::string ChangesJson(const FileSlots& before, const FileSlots& after);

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
};

enum class LoadoutProblem {
  None,
  Malformed,      // not JSON at all; `line` and `column` say where, when known
  DuplicateKey,   // an object holds `key` twice: in entry `entry` (0: elsewhere) of slot `detail`, if it names one
  NotALoadout,    // JSON, but not an object with a "slots" list
  WrongVersion,   // `detail` holds the version found
  BadEntry,       // entry number `entry` (from 1) is not an object with a slot name
  BadSlot,        // its slot name is no slot: `detail`
  DuplicateSlot,  // `detail` is listed twice
  BadCode,        // `detail`'s code is not a whole number from 0 to 255
  BadCount,       // `detail`'s count is not a whole number from 0 to 255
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
LoadoutRead ReadLoadout(std::string_view json);

}  // namespace varnok::cli
