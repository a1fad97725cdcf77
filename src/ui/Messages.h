// SPDX-License-Identifier: GPL-3.0-or-later
// What the user is told when a save file cannot be opened or saved.
#pragma once

#include <QString>

#include "items/Language.h"
#include "savefile/SaveFile.h"

namespace varnok::ui {

// Each in the windows' `language`, from the core's catalogue.
QString LoadFailureMessage(const SaveResult& result, Language language = Language::Japanese);
QString SaveFailureMessage(const SaveResult& result, Language language = Language::Japanese);
// The system's own words, for a second, smaller line.
QString FailureDetail(const SaveResult& result, Language language = Language::Japanese);
// Why a backup could not be made or found, naming its folder.
QString BackupFailureText(const BackupOutcome& backup, Language language = Language::Japanese);

}  // namespace varnok::ui
