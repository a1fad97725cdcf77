// SPDX-License-Identifier: GPL-3.0-or-later
// Program start: one state for the whole run, the windows' language (from
// --lang, else the system's) with Qt's own texts in it, the platform's file
// access, the backup folder, and the file chooser.
#include <QApplication>
#include <QStringList>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "savefile/Backup.h"
#include "savefile/FileAccess.h"
#include "savefile/FolderAccess.h"
#include "savefile/LanguageRule.h"
#include "savefile/SaveFile.h"
#include "ui/FocusRing.h"
#include "ui/Form1.h"
#include "ui/ModalHost.h"
#include "ui/ProgramState.h"
#include "ui/QtTranslation.h"
#include "ui/Toolkit.h"

int main(int argc, char* argv[]) {
  // Qt takes its own options (-platform, -style…) out of argv here, so what
  // is left for --lang is the program's own.
  QApplication app(argc, argv);
  varnok::ui::SetProgramNames();
  QApplication::setWindowIcon(varnok::ui::ProgramIcon());
  QApplication::setFont(varnok::ui::WindowFont());

  const varnok::Language system =
      varnok::WindowLanguage([](const char* name) { return std::getenv(name); }, varnok::SystemInterfaceLanguage());
  std::vector<std::string> args;
  const QStringList given = QCoreApplication::arguments();
  for (qsizetype i = 1; i < given.size(); ++i) {
    args.push_back(given.at(i).toStdString());
  }
  const varnok::LanguageOption option = varnok::ParseLanguageOption(args, system);
  if (!option.problem.empty()) {
    std::cerr << "varnok: " << option.problem << '\n';
    return 2;
  }

  varnok::ProgramState state;
  varnok::ui::UseLanguage(app, state, option.language.value_or(system));
  varnok::ui::InstallFocusRing();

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
