// SPDX-License-Identifier: GPL-3.0-or-later
// Program start: one state for the whole run, Qt's own texts in Japanese,
// the platform's file access, the backup folder, and the file chooser.
#include <QApplication>

#include <string>

#include "savefile/Backup.h"
#include "savefile/FileAccess.h"
#include "savefile/FolderAccess.h"
#include "savefile/SaveFile.h"
#include "ui/FocusRing.h"
#include "ui/Form1.h"
#include "ui/ModalHost.h"
#include "ui/ProgramState.h"
#include "ui/QtTranslation.h"
#include "ui/Toolkit.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  varnok::ui::SetProgramNames();
  QApplication::setWindowIcon(varnok::ui::ProgramIcon());
  QApplication::setFont(varnok::ui::WindowFont());
  // Qt's own texts in the windows' language.
  varnok::ui::InstallQtTranslation(app, QStringLiteral("ja"));
  varnok::ui::InstallFocusRing();

  varnok::ProgramState state;
  const auto files = varnok::MakePlatformFileAccess();
  // The core's folder, which QStandardPaths agrees with under the names
  // set above; without one, a save says so and offers to go without.
  const auto folders = varnok::MakePlatformFolderAccess();
  state.backups =
      varnok::BackupRequest{folders.get(), varnok::BackupRoot().value_or(std::string()), {}, varnok::kBackupsKept};
  varnok::ui::ExecModalHost host;
  varnok::ui::Form1 chooser(state, *files, host);
  chooser.show();
  return QApplication::exec();
}
