// SPDX-License-Identifier: GPL-3.0-or-later
// Program start: one state for the whole run, Qt's own texts in Japanese,
// the platform's file access, and the file chooser.
#include <QApplication>

#include "savefile/FileAccess.h"
#include "savefile/SaveFile.h"
#include "ui/FocusRing.h"
#include "ui/Form1.h"
#include "ui/ModalHost.h"
#include "ui/ProgramState.h"
#include "ui/QtTranslation.h"
#include "ui/Toolkit.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Varnok"));
  QApplication::setWindowIcon(varnok::ui::ProgramIcon());
  QApplication::setFont(varnok::ui::WindowFont());
  // Qt's own texts in the windows' language.
  varnok::ui::InstallQtTranslation(app, QStringLiteral("ja"));
  varnok::ui::InstallFocusRing();

  varnok::ProgramState state;
  const auto files = varnok::MakePlatformFileAccess();
  varnok::ui::ExecModalHost host;
  varnok::ui::Form1 chooser(state, *files, host);
  chooser.show();
  return QApplication::exec();
}
