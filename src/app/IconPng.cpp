// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the program's SVG icon to PNG files of the sizes desktop icon
// themes expect: varnok-icon-png OUTPUT_DIR SIZE...
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>
#include <iostream>

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::cerr << "usage: varnok-icon-png SVG OUTPUT_DIR SIZE...\n";
    return 2;
  }
  QGuiApplication app(argc, argv);
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::cerr << "varnok-icon-png: cannot read " << argv[1] << "\n";
    return 1;
  }
  const QDir out(QString::fromLocal8Bit(argv[2]));
  for (int i = 3; i < argc; ++i) {
    const int size = static_cast<int>(std::strtol(argv[i], nullptr, 10));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    const QString file = out.filePath(QStringLiteral("varnok-%1.png").arg(size));
    if (!image.save(file)) {
      std::cerr << "varnok-icon-png: cannot write " << qPrintable(file) << "\n";
      return 1;
    }
  }
  return 0;
}
