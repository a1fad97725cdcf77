// SPDX-License-Identifier: GPL-3.0-or-later
// The in-memory save file and its injected faults.
#include "FuzzImage.h"

#include <cstdint>

namespace varnok::fuzz {

Bytes MakeImage(const Plan& plan) {
  Bytes image(plan.fileSize);
  for (std::size_t i = 0; i < image.size(); ++i) {
    image[i] = std::byte(static_cast<std::uint8_t>((i * 131U + 7U) ^ (i >> 8U)));
  }
  // A short file holds only the start of the region, or none of it.
  for (std::size_t i = 0; i < kRegionSize && kRegionOffset + i < image.size(); ++i) {
    image[kRegionOffset + i] = plan.region[i];
  }
  return image;
}

MemoryFaults FaultsFor(Fault fault, std::size_t after) {
  MemoryFaults faults;
  switch (fault) {
    case Fault::None:
      break;
    case Fault::WriteFails:
      faults.failWritesAfter = after;
      break;
    case Fault::WriteAndRestoreFail:
      faults.failWritesAfter = after;
      faults.failLaterWrites = true;
      break;
    case Fault::FlushFails:
      faults.failFirstFlush = true;
      break;
    case Fault::ReadBackDiffers:
      faults.corruptReadsAfterWrite = true;
      break;
    case Fault::WriteLandsAndFails:
      faults.failWritesAfter = after;
      faults.failingWriteLands = true;
      break;
    case Fault::WriteLandsAndRestoreFails:
      faults.failWritesAfter = after;
      faults.failingWriteLands = true;
      faults.failLaterWrites = true;
      break;
  }
  return faults;
}

}  // namespace varnok::fuzz
