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

namespace varnok::cli {

namespace {

std::filesystem::path PathFromUtf8(const std::string& utf8) { return {std::u8string(utf8.begin(), utf8.end())}; }

// The system's words for an error number, in the user's language where the
// system has them in it; empty for none.
std::string SystemWords(int error) { return error == 0 ? std::string() : std::generic_category().message(error); }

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
      return cannot(LoadoutNotOpened(text), error ? error.message() : SystemWords(errno));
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
  return cannot(LoadoutNotRead(text), SystemWords(errno));
}

}  // namespace varnok::cli
