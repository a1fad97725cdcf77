// SPDX-License-Identifier: GPL-3.0-or-later
// varnok_bench: the editor's open, a load-apply-save round, the program's
// start and its peak memory, each against a floor, as medians over
// repetitions, and a table of the ratios at the end.
//
// On Linux it runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise; on Windows on the windows platform, the only one there. All
// files it touches are synthetic and live in a temporary folder that is
// removed at the end.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "BenchContext.h"
#include "Summary.h"
#include "SyntheticSave.h"
#include "ui/QtTranslation.h"
#include "ui/Toolkit.h"

namespace varnok::bench {

BenchContext& Context() {
  static BenchContext context;
  return context;
}

namespace {

// The offscreen platform warns at every window it shows that it cannot pass
// size hints on; hundreds of those lines would bury the figures. Qt's
// handler is a plain function, so the one it replaces can only be kept
// here; it is set once, before the application exists.
QtMessageHandler g_defaultHandler = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QStringLiteral("propagateSizeHints"))) {
    return;
  }
  g_defaultHandler(type, context, message);
}

bool MachineReadable(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--benchmark_format=json") == 0 || std::strcmp(argv[i], "--benchmark_format=csv") == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

}  // namespace varnok::bench

int main(int argc, char** argv) {
  using namespace varnok::bench;
#ifndef _WIN32
  // Windows has its own platform only, in the Qt built for it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");  // also for the programs it starts
  }
#endif
  // With JSON or CSV on standard output, the table goes to standard error.
  const bool machineReadable = MachineReadable(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 2;
  }

  // The same application state as the program's own start.
  g_defaultHandler = qInstallMessageHandler(QuietHandler);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Varnok"));
  QApplication::setWindowIcon(varnok::ui::ProgramIcon());
  QApplication::setFont(varnok::ui::WindowFont());
  varnok::ui::InstallQtTranslation(app, QStringLiteral("ja"));

  const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/varnok-bench-XXXXXX"));
  if (!folder.isValid()) {
    std::cerr << "varnok_bench: cannot create a temporary folder\n";
    return 1;
  }
  BenchContext& context = Context();
  context.folder = PathOf(folder.path().toStdString()).make_preferred();
  context.programs = PathOf(QCoreApplication::applicationDirPath().toStdString()).make_preferred();
  context.saveFolder = context.folder / "saves";
  context.logs = context.folder / "logs";
  std::error_code error;
  if (!std::filesystem::create_directory(context.saveFolder, error) ||
      !std::filesystem::create_directory(context.logs, error)) {
    std::cerr << "varnok_bench: cannot create folders in " << Utf8Of(context.folder) << "\n";
    return 1;
  }
  context.editorSave = Utf8Of(context.saveFolder / "SAVE01.BIOHAZARD2");
  context.editedSave = Utf8Of(context.folder / "EDITED.BIOHAZARD2");
  context.rawSave = Utf8Of(context.folder / "RAW.BIOHAZARD2");
  for (const std::string* save : {&context.editorSave, &context.editedSave, &context.rawSave}) {
    if (!WriteSyntheticSave(PathOf(*save))) {
      std::cerr << "varnok_bench: cannot write " << *save << "\n";
      return 1;
    }
  }

  RegisterEditorBenchmarks();
  RegisterSaveBenchmarks();
  RegisterProcessBenchmarks();

  SummaryReporter reporter(*benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable(machineReadable ? std::cerr : std::cout);
  benchmark::Shutdown();
  // A missed target is a figure to look into, not a failure of the run; a
  // benchmark that could not measure at all is.
  return reporter.failed() ? 1 : 0;
}
