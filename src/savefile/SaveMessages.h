// SPDX-License-Identifier: GPL-3.0-or-later
// What the user is told when a save file cannot be opened or saved, in
// UTF-8, for both front ends: the window and the command-line tool say the
// same thing, each with its own way out ("open the file again" against
// "run it again").
#pragma once

#include <string>
#include <string_view>

#include "items/Language.h"
#include "savefile/SaveFile.h"

namespace varnok {

// Which program speaks: the words for what the user can do next differ.
enum class FrontEnd { Window, CommandLine };

// Picks the text of the language in use.
class Text {
 public:
  explicit Text(Language language) : m_language(language) {}

  [[nodiscard]] Language language() const { return m_language; }
  [[nodiscard]] std::string operator()(std::string_view japanese, std::string_view english) const {
    return std::string(m_language == Language::English ? english : japanese);
  }

 private:
  Language m_language;
};

// What went wrong, in a sentence or two: a full disk or a read-only place
// is named whatever the stage at which it showed.
std::string FailureReason(const Text& text, FrontEnd frontEnd, const SaveResult& result);

// "The file could not be opened." and the reason.
std::string LoadFailureMessage(const Text& text, FrontEnd frontEnd, const SaveResult& result);

// "The data could not be saved.", the reason, and what became of the file:
// unchanged, perhaps a mix, or holding what an earlier attempt left, with
// the way out of the last two.
std::string SaveFailureMessage(const Text& text, FrontEnd frontEnd, const SaveResult& result);

// Why the backup asked for could not be made, naming its folder.
std::string BackupFailureReason(const Text& text, const BackupOutcome& backup);

// The second, smaller line: the size of a file too short to be a save, the
// folder a backup could not be made in, or the call that failed with its
// cause, in our own words for the common causes and in the system's for the
// rest (which may be empty).
std::string FailureDetail(const Text& text, const SaveResult& result);

// Our own words for a common cause the system gave ("ファイルかフォルダが
// 見つかりません"); empty for None and Other, which only the system can say.
std::string SystemCauseWords(const Text& text, SystemCause cause);

}  // namespace varnok
