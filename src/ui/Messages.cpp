// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' words for every way opening or saving can fail: the shared
// catalogue, in the windows' language, with the window's way out.
#include "ui/Messages.h"

#include "savefile/SaveMessages.h"

namespace varnok::ui {

QString LoadFailureMessage(const SaveResult& result, Language language) {
  return QString::fromStdString(varnok::LoadFailureMessage(Text(language), FrontEnd::Window, result));
}

QString SaveFailureMessage(const SaveResult& result, Language language) {
  return QString::fromStdString(varnok::SaveFailureMessage(Text(language), FrontEnd::Window, result));
}

QString BackupFailureText(const BackupOutcome& backup, Language language) {
  return QString::fromStdString(varnok::BackupFailureReason(Text(language), backup));
}

QString FailureDetail(const SaveResult& result, Language language) {
  return QString::fromStdString(varnok::FailureDetail(Text(language), result));
}

}  // namespace varnok::ui
