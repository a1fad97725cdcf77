// SPDX-License-Identifier: GPL-3.0-or-later
// Small synthetic save files for the tests: a temporary folder per test and
// files whose every byte is known, so any stray write shows.
#pragma once

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "savefile/SaveFile.h"
#include "savefile/SaveFormat.h"

namespace varnok::test {

using Bytes = std::vector<std::byte>;

// A fresh directory under the system's temporary folder, removed with all it
// holds when the test ends.
class TempDir {
 public:
  TempDir() {
#ifdef _WIN32
    // No mkdtemp here: random names until one is new, which
    // create_directory tells us atomically.
    std::random_device random;
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
      const std::filesystem::path candidate =
          std::filesystem::temp_directory_path() / ("varnok-test-" + std::to_string(random()));
      std::error_code error;
      if (std::filesystem::create_directory(candidate, error)) {
        m_path = candidate;
      }
    }
    if (m_path.empty()) {
      std::abort();
    }
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "varnok-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    m_path = pattern;
#endif
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  TempDir(TempDir&&) = delete;
  TempDir& operator=(TempDir&&) = delete;
  ~TempDir() {
    std::error_code ignored;
    // Restore rights a test may have taken away, so that removal works.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(m_path, ignored);
  }

  [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
  [[nodiscard]] std::string file(const std::string& name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

// A file of `size` bytes with a position-dependent pattern, so that every
// byte differs from its neighbours and from a zero-filled file.
inline Bytes PatternBytes(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = std::byte(static_cast<std::uint8_t>((i * 131U + 7U) ^ (i >> 8U)));
  }
  return bytes;
}

inline void SetSlot(Bytes& bytes, std::size_t slotOffset, std::uint8_t code, std::uint8_t count, std::uint16_t marker) {
  WriteSlotAt(bytes, slotOffset, {code, count, marker});
}

inline std::size_t CarriedAt(std::size_t i) { return SlotOffset(SlotNumber(SlotList::Carried, i)); }
inline std::size_t BoxAt(std::size_t i) { return SlotOffset(SlotNumber(SlotList::Box, i)); }

inline std::uint16_t MarkerAt(const Bytes& bytes, std::size_t slotOffset) {
  return ReadSlotAt(bytes, slotOffset).marker;
}

// A plausible save: the pattern everywhere, and an inventory with a
// handgun, ammunition, a rocket launcher pair and a few box items.
inline Bytes SampleSave(std::size_t size = 2048) {
  Bytes bytes = PatternBytes(size);
  const std::uint8_t carried[8][2] = {{17, 15}, {17, 15}, {19, 15}, {20, 60}, {35, 1}, {0, 0}, {0, 0}, {0, 0}};
  for (std::size_t i = 0; i < 8; ++i) {
    SetSlot(bytes, CarriedAt(i), carried[i][0], carried[i][1], i < 2 ? static_cast<std::uint16_t>(i + 1) : 0);
  }
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    SetSlot(bytes, BoxAt(i), 0, 0, 0);
  }
  SetSlot(bytes, BoxAt(0), 30, 3, 0);
  SetSlot(bytes, BoxAt(1), 15, 100, 3);
  SetSlot(bytes, BoxAt(2), 69, 1, 0);
  SetSlot(bytes, BoxAt(3), 200, 7, 0);
  return bytes;
}

// The inventory region of a whole file's bytes.
inline RegionBytes InventoryRegion(const Bytes& bytes) { return RegionIn(bytes); }

// The program's paths are UTF-8; Windows' narrow file calls would read them
// in the ANSI code page instead, and a POSIX name is bytes as they are.
inline std::filesystem::path FileName(const std::string& path) {
#ifdef _WIN32
  try {
    return {std::u8string(path.begin(), path.end())};
  } catch (const std::system_error&) {
    return {};  // not UTF-8: no Windows file has that name
  }
#else
  return {path};
#endif
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(FileName(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(FileName(path), std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Bytes bytes(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) {
    bytes[i] = std::byte(static_cast<unsigned char>(chars[i]));
  }
  return bytes;
}

// What a front end keeps of an opened save: the inventory it edits and
// what it knows of the file.
struct OpenedSave {
  Inventory inventory{};
  std::optional<LoadedFile> loaded;
};

}  // namespace varnok::test
