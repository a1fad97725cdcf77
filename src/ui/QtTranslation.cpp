// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own translation, from the program's resources.
#include "ui/QtTranslation.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

// Resources of a static library are registered by hand, once, before use.
static void RegisterQtTranslations() { Q_INIT_RESOURCE(varnok_qt_translations); }

namespace varnok::ui {

namespace {

// The one translator this function installs, found again by its name when
// the language changes.
QString TranslatorName() { return QStringLiteral("VarnokQtTranslation"); }

// Where the build puts Qt's qtbase_*.qm among the program's resources.
QString TranslationFolder() { return QStringLiteral(":/varnok/translations"); }

}  // namespace

bool InstallQtTranslation(QApplication& app, const QString& language) {
  static const bool registered = [] {
    RegisterQtTranslations();
    return true;
  }();
  (void)registered;

  auto* before = app.findChild<QTranslator*>(TranslatorName(), Qt::FindDirectChildrenOnly);
  QTranslator* next = nullptr;
  if (QLocale(language).language() != QLocale::English) {
    next = new QTranslator(&app);
    next->setObjectName(TranslatorName());
    // "ja_JP" finds qtbase_ja.qm, as QTranslator drops the country.
    if (!next->load(QStringLiteral("qtbase_") + language, TranslationFolder())) {
      delete next;
      return false;
    }
  }
  if (before != nullptr) {
    QCoreApplication::removeTranslator(before);
    delete before;
  }
  if (next != nullptr) {
    QCoreApplication::installTranslator(next);
  }
  return true;
}

}  // namespace varnok::ui
