// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding a file name's bytes for the windows.
#include "ui/ShownFileName.h"

#include <QStringDecoder>

namespace varnok::ui {

QString ShownFileName(const QByteArray& nameOnDisk) {
  // UTF-8 first: many UTF-8 Japanese names are also valid Shift-JIS, read
  // as other characters.
  QStringDecoder utf8(QStringDecoder::Utf8);
  [[maybe_unused]] const QString decoded = utf8.decode(nameOnDisk);
  if (!utf8.hasError()) {
    // As Qt's own directory listing decodes it.
    return QString::fromUtf8(nameOnDisk);
  }
  QStringDecoder shiftJis("Shift_JIS");
  if (shiftJis.isValid()) {
    QString name = shiftJis.decode(nameOnDisk);
    if (!shiftJis.hasError()) {
      return name;
    }
  }
  return QString::fromUtf8(nameOnDisk);
}

QString ShownFileNameOf(std::string_view pathForCore) {
  // Only the separators of this platform: a Shift-JIS name may hold a
  // backslash byte as the second half of a character (ソ is 0x83 0x5C),
  // and on POSIX that byte belongs to the name.
#ifdef Q_OS_WIN
  const std::string_view separators = "\\/";
#else
  const std::string_view separators = "/";
#endif
  const std::size_t cut = pathForCore.find_last_of(separators);
  const std::string_view name = cut == std::string_view::npos ? pathForCore : pathForCore.substr(cut + 1);
  return ShownFileName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace varnok::ui
