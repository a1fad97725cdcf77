// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of one input of the load-apply-save fuzz target, read by the
// target and written by the seed maker, so both agree byte for byte.
//
//   [0..1]    file size, 16-bit little-endian
//   [2]       fault of the first save, and of each save whose round asks
//             for it (modulo the number of faults)
//   [3]       bytes the writes put out before one fails; a failing write
//             that lands puts out the whole of the write that goes past
//   [4..307]  the inventory region, placed at its offset where the file
//             reaches; every other byte of the file is a fixed pattern,
//             since nothing outside the region is ever interpreted
//   then      one round, and up to three more while input remains
//
// A round is a flags byte (see Round) and 8 carried then 65 box edits. An
// edit is a head byte, bit 0 changed and bits 1-2 the kind of text, followed
// by one byte for a name index or, for raw text, a length byte (modulo 32)
// and that many bytes. Missing input reads as zero bytes, so every byte
// string is a valid input.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "items/ItemTable.h"
#include "savefile/SaveFormat.h"

namespace varnok::fuzz {

enum class Fault : std::uint8_t {
  None,
  WriteFails,           // the first write fails part way; the restore works
  WriteAndRestoreFail,  // the first write fails part way, and so does the restore
  FlushFails,           // the first flush fails
  ReadBackDiffers,      // what is read back after writing has a byte flipped
  // The write that would go past the failing point puts all its bytes into
  // the file, then fails with none counted; the restore works.
  WriteLandsAndFails,
  // The same, and every write after it fails, the restore's too.
  WriteLandsAndRestoreFails,
};
inline constexpr std::uint8_t kFaultCount = 7;

enum class TextKind : std::uint8_t {
  Name,        // one of the 100 item names
  Empty,       // the empty text
  Raw,         // arbitrary bytes, not necessarily UTF-8
  WeaponName,  // one of the five two-slot weapon names, to meet the pair rule often
};

inline constexpr std::size_t kMaxRawText = 31;
inline constexpr std::size_t kMaxRounds = 4;

struct SlotScript {
  bool changed = false;
  TextKind kind = TextKind::Name;
  std::uint8_t index = 0;  // Name: below 100; WeaponName: below 5
  std::string raw;         // Raw: at most kMaxRawText bytes

  [[nodiscard]] std::string Text() const {
    switch (kind) {
      case TextKind::Name:
        return std::string(ItemTable[index % kNamedItemCount]);
      case TextKind::WeaponName:
        return std::string(kTwoSlotWeaponNames[index % kTwoSlotWeaponNames.size()]);
      case TextKind::Raw:
        return raw;
      case TextKind::Empty:
        break;
    }
    return {};
  }

  friend bool operator==(const SlotScript&, const SlotScript&) = default;
};

struct Round {
  bool skipCarried = false;  // flags bit 0: no carried apply this round
  bool skipBox = false;      // flags bit 1: no box apply
  bool skipSave = false;     // flags bit 2: no save
  // Flags bit 3: unchanged editors show their slot's name, as the windows
  // do, instead of the text drawn for them.
  bool editorsShowSlots = false;
  // Flags bit 4: this round's save meets the plan's fault too, so that a
  // fault can strike any save of a sequence.
  bool faultThisSave = false;
  // Flags bit 5: the edits go through an editing session as the editor
  // window makes them: changed Name, WeaponName and Empty edits are picks
  // of that entry (raw text cannot be picked). After the applies, an
  // unchanged Name edit acts by its index modulo 4: 1 sets its slot's count
  // to the index, 2 nudges the count by index / 4 % 23 - 11, and 3 in the
  // first slot of a list sets every count of that list to standard, in
  // box slot 2 empties the box.
  bool throughSession = false;
  // Flags bits 6-7: with a session, this many steps are undone, redone and
  // undone again before the save.
  std::uint8_t undoSteps = 0;
  std::array<SlotScript, kCarriedSlotCount> carried{};
  std::array<SlotScript, kBoxSlotCount> box{};

  friend bool operator==(const Round&, const Round&) = default;
};

struct Plan {
  std::uint16_t fileSize = 0;
  Fault fault = Fault::None;
  std::uint8_t faultAfter = 0;
  RegionBytes region{};
  std::vector<Round> rounds;  // 1 to kMaxRounds

  friend bool operator==(const Plan&, const Plan&) = default;
};

namespace detail {

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> input) : m_input(input) {}
  [[nodiscard]] bool empty() const { return m_pos >= m_input.size(); }
  std::uint8_t Next() { return empty() ? 0 : m_input[m_pos++]; }

 private:
  std::span<const std::uint8_t> m_input;
  std::size_t m_pos = 0;
};

inline SlotScript ReadEdit(Reader& in) {
  const std::uint8_t head = in.Next();
  SlotScript edit;
  edit.changed = (head & 1U) != 0;
  edit.kind = static_cast<TextKind>((head >> 1U) & 3U);
  switch (edit.kind) {
    case TextKind::Name:
      edit.index = static_cast<std::uint8_t>(in.Next() % kNamedItemCount);
      break;
    case TextKind::WeaponName:
      edit.index = static_cast<std::uint8_t>(in.Next() % kTwoSlotWeaponNames.size());
      break;
    case TextKind::Raw:
      edit.raw.resize(in.Next() % (kMaxRawText + 1));
      for (char& c : edit.raw) {
        c = static_cast<char>(in.Next());
      }
      break;
    case TextKind::Empty:
      break;
  }
  return edit;
}

inline void WriteEdit(std::vector<std::uint8_t>& out, const SlotScript& edit) {
  out.push_back(static_cast<std::uint8_t>((edit.changed ? 1U : 0U) | (static_cast<unsigned>(edit.kind) << 1U)));
  switch (edit.kind) {
    case TextKind::Name:
    case TextKind::WeaponName:
      out.push_back(edit.index);
      break;
    case TextKind::Raw:
      out.push_back(static_cast<std::uint8_t>(edit.raw.size()));
      for (const char c : edit.raw) {
        out.push_back(static_cast<std::uint8_t>(c));
      }
      break;
    case TextKind::Empty:
      break;
  }
}

}  // namespace detail

inline Plan Decode(std::span<const std::uint8_t> input) {
  detail::Reader in(input);
  Plan plan;
  const std::uint8_t low = in.Next();
  plan.fileSize = static_cast<std::uint16_t>(low | (in.Next() << 8U));
  plan.fault = static_cast<Fault>(in.Next() % kFaultCount);
  plan.faultAfter = in.Next();
  for (std::byte& b : plan.region) {
    b = std::byte{in.Next()};
  }
  do {
    Round round;
    const std::uint8_t flags = in.Next();
    round.skipCarried = (flags & 1U) != 0;
    round.skipBox = (flags & 2U) != 0;
    round.skipSave = (flags & 4U) != 0;
    round.editorsShowSlots = (flags & 8U) != 0;
    round.faultThisSave = (flags & 16U) != 0;
    round.throughSession = (flags & 32U) != 0;
    round.undoSteps = static_cast<std::uint8_t>(flags >> 6U);
    for (SlotScript& edit : round.carried) {
      edit = detail::ReadEdit(in);
    }
    for (SlotScript& edit : round.box) {
      edit = detail::ReadEdit(in);
    }
    plan.rounds.push_back(std::move(round));
  } while (!in.empty() && plan.rounds.size() < kMaxRounds);
  return plan;
}

inline std::vector<std::uint8_t> Encode(const Plan& plan) {
  std::vector<std::uint8_t> out;
  out.push_back(static_cast<std::uint8_t>(plan.fileSize & 0xFFU));
  out.push_back(static_cast<std::uint8_t>(plan.fileSize >> 8U));
  out.push_back(static_cast<std::uint8_t>(plan.fault));
  out.push_back(plan.faultAfter);
  for (const std::byte b : plan.region) {
    out.push_back(std::to_integer<std::uint8_t>(b));
  }
  for (const Round& round : plan.rounds) {
    out.push_back(static_cast<std::uint8_t>((round.skipCarried ? 1U : 0U) | (round.skipBox ? 2U : 0U) |
                                            (round.skipSave ? 4U : 0U) | (round.editorsShowSlots ? 8U : 0U) |
                                            (round.faultThisSave ? 16U : 0U) | (round.throughSession ? 32U : 0U) |
                                            static_cast<unsigned>((round.undoSteps & 3U) << 6U)));
    for (const SlotScript& edit : round.carried) {
      detail::WriteEdit(out, edit);
    }
    for (const SlotScript& edit : round.box) {
      detail::WriteEdit(out, edit);
    }
  }
  return out;
}

}  // namespace varnok::fuzz
