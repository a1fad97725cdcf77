// SPDX-License-Identifier: GPL-3.0-or-later
// What the user is told when a save file cannot be opened or saved.
#pragma once

#include <QString>

#include "savefile/SaveFile.h"

namespace varnok::ui {

QString LoadFailureMessage(const SaveResult& result);
QString SaveFailureMessage(const SaveResult& result);
// The system's own words, for a second, smaller line.
QString FailureDetail(const SaveResult& result);
// Why a backup could not be made or found, naming its folder.
QString BackupFailureText(const BackupOutcome& backup);

}  // namespace varnok::ui
