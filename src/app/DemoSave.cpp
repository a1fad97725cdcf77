// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a synthetic save file for trying the program: filler bytes that
// stand for the rest of a save, and a plausible inventory in the slots.
#include <array>
#include <fstream>
#include <iostream>
#include <span>
#include <vector>

#include "savefile/SaveFormat.h"

namespace {

using varnok::SlotBytes;
using varnok::SlotList;

void Put(std::vector<char>& bytes, SlotList list, std::size_t index, const SlotBytes& slot) {
  varnok::WriteSlotAt(std::as_writable_bytes(std::span(bytes)), varnok::SlotOffset(varnok::SlotNumber(list, index)),
                      slot);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: varnok-demo-save FILE\n";
    return 2;
  }
  constexpr std::size_t kSize = 8192;
  std::vector<char> bytes(kSize);
  for (std::size_t i = 0; i < kSize; ++i) {
    bytes[i] = static_cast<char>((i * 37U + 11U) & 0xFFU);
  }
  // Leon early on: a knife, the handgun with bullets, a shotgun, a spray,
  // a lighter; the box holds ribbons, herbs, a film and a submachine gun.
  const std::array<SlotBytes, varnok::kCarriedSlotCount> carried = {
      {{1, 1, 0}, {2, 13, 0}, {20, 45, 0}, {7, 5, 0}, {35, 1, 0}, {47, 1, 0}, {0, 0, 0}, {0, 0, 0}}};
  for (std::size_t i = 0; i < carried.size(); ++i) {
    Put(bytes, SlotList::Carried, i, carried[i]);
  }
  for (std::size_t i = 0; i < varnok::kBoxSlotCount; ++i) {
    Put(bytes, SlotList::Box, i, {0, 0, 0});
  }
  const SlotBytes box[] = {{30, 3, 0}, {38, 1, 0}, {39, 1, 0}, {69, 1, 0}, {15, 100, 3}, {21, 14, 0}, {31, 1, 0}};
  for (std::size_t i = 0; i < std::size(box); ++i) {
    Put(bytes, SlotList::Box, i, box[i]);
  }

  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "varnok-demo-save: could not write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
