// SPDX-License-Identifier: GPL-3.0-or-later
// The save file name rule, and the chooser's path rule for both path
// styles.
#include "savefile/SavePathRule.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace varnok {

bool IsSaveFileName(std::string_view fileName) {
  constexpr std::string_view kSuffix = ".BIOHAZARD2";
  if (fileName.size() <= kSuffix.size()) {
    return false;
  }
  const std::string_view end = fileName.substr(fileName.size() - kSuffix.size());
  // ASCII letters only: the suffix has no others, and a byte of a
  // multi-byte character must not match one.
  return std::equal(end.begin(), end.end(), kSuffix.begin(), [](char c, char suffix) {
    return (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) == suffix;
  });
}

namespace {

std::string NameOf(const std::filesystem::path& path) {
  const std::u8string name = path.filename().u8string();
  return {name.begin(), name.end()};
}

}  // namespace

SaveNameVerdict JudgeSaveName(const std::string& path) {
  const std::filesystem::path named(std::u8string(path.begin(), path.end()));
  if (!IsSaveFileName(NameOf(named))) {
    return SaveNameVerdict::NotASaveName;
  }
  std::error_code error;
  const std::filesystem::path target = std::filesystem::canonical(named, error);
  if (!error && !IsSaveFileName(NameOf(target))) {
    return SaveNameVerdict::LinkElsewhere;
  }
  return SaveNameVerdict::Save;
}

PathStyle NativePathStyle() {
#ifdef _WIN32
  return PathStyle::Windows;
#else
  return PathStyle::CaseSensitive;
#endif
}

std::string ChosenSavePath(std::string_view directory, std::string_view fileName, PathStyle style) {
  const char separator = style == PathStyle::Windows ? '\\' : '/';
  std::string path(directory);
  if (path.empty() || path.back() != separator) {
    path += separator;
  }
  if (style == PathStyle::Windows) {
    // ASCII letters only: bytes of multi-byte UTF-8 characters are left as
    // they are, so a non-ASCII name stays valid text.
    for (const char c : fileName) {
      path += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
  } else {
    path += fileName;
  }
  return path;
}

}  // namespace varnok
