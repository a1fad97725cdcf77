// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a loadout from a file or standard input, never more than a
// loadout can be.
#include "cli/LoadoutInput.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <system_error>

#include "cli/CliMessages.h"
#include "loadout/Loadout.h"
#include "savefile/FileAccess.h"
#include "savefile/SaveMessages.h"

namespace varnok::cli {

namespace {

std::filesystem::path PathFromUtf8(const std::string& utf8) { return {std::u8string(utf8.begin(), utf8.end())}; }

// The words for an error number: our own for the common causes, as for a
// save, and the C library's in the C locale for the rest; empty for none.
std::string SystemWords(const Text& text, int error) {
  if (error == 0) {
    return {};
  }
  const std::string words = SystemCauseWords(text, CauseOfErrno(error));
  return words.empty() ? ErrnoText(error) : words;
}

// The same for an error of std::filesystem, whose numbers are errno values
// where its category says so (and on POSIX the system's are too); others
// keep their own words.
std::string SystemWords(const Text& text, const std::error_code& error) {
  bool errnoValue = error.category() == std::generic_category();
#ifndef _WIN32
  errnoValue = errnoValue || error.category() == std::system_category();
#endif
  return errnoValue ? SystemWords(text, error.value()) : error.message();
}

}  // namespace

std::optional<std::string> ReadLoadoutFrom(const std::string& source, std::istream& in, std::ostream& err,
                                           const Text& text) {
  const bool standardInput = source == "-";
  const std::string name = LoadoutSourceName(text, source);
  const auto cannot = [&](const std::string& what, const std::string& reason) {
    err << WithReason(name + ": " + what, reason) << '\n';
    return std::nullopt;
  };
  std::string json;
  LoadoutText read = LoadoutText::Read;
  // errno is the only word the streams give of why they failed, so it is
  // cleared before each of their calls.
  if (standardInput) {
    errno = 0;
    read = ReadLoadoutText(in, json);
  } else {
    const std::filesystem::path path = PathFromUtf8(source);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Opened as a file, a folder reads as an error of the system that
    // names nothing, or on Windows as a refused access.
    if (std::filesystem::is_directory(status)) {
      return cannot(LoadoutIsAFolder(text), {});
    }
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      return cannot(LoadoutNotOpened(text), error ? SystemWords(text, error) : SystemWords(text, errno));
    }
    errno = 0;
    read = ReadLoadoutText(file, json);
  }
  switch (read) {
    case LoadoutText::Read:
      return json;
    case LoadoutText::TooLarge:
      // Said after it as after every refused loadout: a script reading only
      // the last line must not think the save was written.
      cannot(LoadoutTooLarge(text), {});
      err << NothingWritten(text) << '\n';
      return std::nullopt;
    case LoadoutText::Failed:
      break;
  }
  return cannot(LoadoutNotRead(text), SystemWords(text, errno));
}

}  // namespace varnok::cli
