// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start as src/app/main.cpp does it, up to the file chooser's
// first paint, then it quits. With --editor SAVE it then also opens the
// editor on SAVE, as the chooser's OK does, and quits once that is painted.
//
// Prints "chooser_shown_ns N" (and "editor_shown_ns N") on standard output,
// N being CLOCK_MONOTONIC, so the parent can tell how long the start took.
#include <QApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "FirstPaint.h"
#include "Monotonic.h"
#include "savefile/FileAccess.h"
#include "savefile/SaveFile.h"
#include "ui/Form1.h"
#include "ui/Form2.h"
#include "ui/ModalHost.h"
#include "ui/ProgramState.h"
#include "ui/QtTranslation.h"
#include "ui/Toolkit.h"

// The measured programs print with C's stdio, as they always have, so that
// their figures stay comparable with earlier runs; a lost message on stderr
// changes nothing.
// NOLINTBEGIN(cppcoreguidelines-pro-type-vararg,cert-err33-c)
namespace {

void Report(const char* key) {
  std::printf("%s %lld\n", key, static_cast<long long>(varnok::bench::MonotonicNs()));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Read before QApplication takes its own options out of argv.
  std::string editorSave;
  if (argc == 3 && std::strcmp(argv[1], "--editor") == 0) {
    editorSave = argv[2];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: varnok_start_probe [--editor SAVE]\n");
    return 2;
  }

  QApplication app(argc, argv);
#ifdef _WIN32
  // main's arguments are in the ANSI code page there; the path the program
  // keeps is UTF-8.
  if (!editorSave.empty()) {
    editorSave = QCoreApplication::arguments().at(2).toStdString();
  }
#endif
  QApplication::setApplicationName(QStringLiteral("Varnok"));
  QApplication::setWindowIcon(varnok::ui::ProgramIcon());
  QApplication::setFont(varnok::ui::WindowFont());
  varnok::ui::InstallQtTranslation(app, QStringLiteral("ja"));

  varnok::ProgramState state;
  const auto files = varnok::MakePlatformFileAccess();
  varnok::ui::ExecModalHost host;
  varnok::ui::Form1 chooser(state, *files, host);

  std::unique_ptr<varnok::ui::Form2> editor;
  std::unique_ptr<varnok::bench::FirstPaint> editorPainted;
  int exitCode = 0;

  varnok::bench::FirstPaint chooserPainted(chooser);
  chooserPainted.OnPainted([&] {
    Report("chooser_shown_ns");
    if (editorSave.empty()) {
      QCoreApplication::quit();
      return;
    }
    // What the chooser's OK does, shown without a nested event loop so that
    // the probe can quit once the editor has been painted.
    state.savePath = editorSave;
    editor = std::make_unique<varnok::ui::Form2>(&chooser, state, *files, host);
    if (const varnok::SaveResult loaded = editor->Load(); !loaded.ok()) {
      std::fprintf(stderr, "varnok_start_probe: cannot load %s: %s\n", editorSave.c_str(), loaded.reason.c_str());
      exitCode = 1;
      QCoreApplication::quit();
      return;
    }
    editorPainted = std::make_unique<varnok::bench::FirstPaint>(*editor);
    editorPainted->OnPainted([] {
      Report("editor_shown_ns");
      QCoreApplication::quit();
    });
    editor->setModal(true);
    editor->show();
  });
  chooser.show();

  const int loopCode = QApplication::exec();
  editorPainted.reset();
  editor.reset();
  return exitCode != 0 ? exitCode : loopCode;
}
// NOLINTEND(cppcoreguidelines-pro-type-vararg,cert-err33-c)
