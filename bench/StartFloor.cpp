// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program does to show a window: one empty dialog,
// and quit once it has been painted. Prints "floor_shown_ns N" as the probe
// does.
#include <QApplication>
#include <QDialog>

#include <cstdio>

#include "FirstPaint.h"
#include "Monotonic.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QDialog dialog;
  varnok::bench::FirstPaint painted(dialog);
  // As the probe does, with C's stdio: see StartProbe.cpp.
  painted.OnPainted([] {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    std::printf("floor_shown_ns %lld\n", static_cast<long long>(varnok::bench::MonotonicNs()));
    std::fflush(stdout);  // NOLINT(cert-err33-c)
    QCoreApplication::quit();
  });
  dialog.show();
  return QApplication::exec();
}
