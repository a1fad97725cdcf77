// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' words for every way opening or saving can fail: the shared
// catalogue, in Japanese, with the window's way out.
#include "ui/Messages.h"

#include "savefile/SaveMessages.h"

namespace varnok::ui {

namespace {

const Text kJapanese(Language::Japanese);

}  // namespace

QString LoadFailureMessage(const SaveResult& result) {
  return QString::fromStdString(varnok::LoadFailureMessage(kJapanese, FrontEnd::Window, result));
}

QString SaveFailureMessage(const SaveResult& result) {
  return QString::fromStdString(varnok::SaveFailureMessage(kJapanese, FrontEnd::Window, result));
}

QString BackupFailureText(const BackupOutcome& backup) {
  return QString::fromStdString(varnok::BackupFailureReason(kJapanese, backup));
}

QString FailureDetail(const SaveResult& result) {
  return QString::fromStdString(varnok::FailureDetail(kJapanese, result));
}

}  // namespace varnok::ui
