// SPDX-License-Identifier: GPL-3.0-or-later
// A synthetic save for the benchmarks: filler bytes that stand for the rest
// of a save, and a plausible inventory with a two-slot weapon pair, so that
// loading, the pair rule and the editors all have real work to do.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "savefile/SaveFormat.h"

namespace varnok::bench {

inline constexpr std::size_t kSyntheticSaveSize = 8192;

// The carried slot the save benchmark changes back and forth, and the two
// codes it alternates between; neither is a two-slot weapon, so the carried
// list keeps its order.
inline constexpr std::size_t kEditedCarriedSlot = 4;
inline constexpr ItemCode kEditedCodeA = 35;
inline constexpr ItemCode kEditedCodeB = 47;

namespace detail {

inline void Put(std::vector<char>& bytes, SlotList list, std::size_t index, const SlotBytes& slot) {
  WriteSlotAt(std::as_writable_bytes(std::span(bytes)), SlotOffset(SlotNumber(list, index)), slot);
}

}  // namespace detail

// Writes the save to `path`, replacing whatever was there. Returns false if
// the file could not be written completely.
inline bool WriteSyntheticSave(const std::filesystem::path& path) {
  std::vector<char> bytes(kSyntheticSaveSize);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>((i * 131U + 7U) ^ (i >> 8U));
  }
  // A rocket launcher pair, a handgun with bullets, a spray, a lighter.
  const std::array<SlotBytes, kCarriedSlotCount> carried = {
      {{17, 15, 1}, {17, 15, 2}, {19, 15, 0}, {20, 60, 0}, {kEditedCodeA, 1, 0}, {47, 1, 0}, {0, 0, 0}, {0, 0, 0}}};
  for (std::size_t i = 0; i < carried.size(); ++i) {
    detail::Put(bytes, SlotList::Carried, i, carried[i]);
  }
  // Every box slot in use, including a code without a name, so that every
  // editor is set to something.
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    const auto code = static_cast<std::uint8_t>(i == kBoxSlotCount - 1 ? 200 : 20 + i);
    detail::Put(bytes, SlotList::Box, i, {code, static_cast<std::uint8_t>(1 + i % 9), 0});
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace varnok::bench
