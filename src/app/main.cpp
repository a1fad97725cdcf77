// SPDX-License-Identifier: GPL-3.0-or-later
// Program start: one state for the whole run, the windows' language (from
// --lang, else the system's), the platform's file access, and the file
// chooser.
#include <QApplication>
#include <QStringList>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "savefile/FileAccess.h"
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
  QApplication::setApplicationName(QStringLiteral("Varnok"));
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
  varnok::ui::ExecModalHost host;
  varnok::ui::Form1 chooser(state, *files, host);
  chooser.show();
  return QApplication::exec();
}
