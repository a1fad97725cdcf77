// SPDX-License-Identifier: GPL-3.0-or-later
// Which file names are a save's, and how the chooser turns a listed
// directory and a clicked file name into the path of the save to open.
#pragma once

#include <string>
#include <string_view>

namespace varnok {

enum class PathStyle {
  // Backslash separator and the file name upper-cased, as Windows shows it;
  // harmless there because its file systems ignore case.
  Windows,
  // Native '/' separator and the name exactly as listed: upper-casing it
  // would name a different, usually missing, file.
  CaseSensitive,
};

// The game names its saves SAVE01.BIOHAZARD2 and so on: a name is a save's
// when it ends in ".BIOHAZARD2", in any case, after at least one character.
// The chooser lists only these, and the command line writes only these, so
// that a mistyped argument cannot turn some other file into a save.
bool IsSaveFileName(std::string_view fileName);

// The name rule for a path that is to be written: its own name, and the
// name of the file it finally leads to, where it is a symbolic link (or a
// chain of them) to a file of another name. Without the second look, a
// link named like a save would turn a note or a document into one. `path`
// is UTF-8. A path that leads nowhere is judged by its own name: opening it
// fails anyway.
enum class SaveNameVerdict {
  Save,
  NotASaveName,   // the path's own name breaks the rule
  LinkElsewhere,  // the path is named like a save, the file it leads to is not
};
SaveNameVerdict JudgeSaveName(const std::string& path);

// The style of the platform this program was built for.
PathStyle NativePathStyle();

// The directory, then one separator unless the directory already ends with
// one (the root of a drive), then the file name. Only the name changes case.
std::string ChosenSavePath(std::string_view directory, std::string_view fileName, PathStyle style);

}  // namespace varnok
