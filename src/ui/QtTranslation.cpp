// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own translation and Qt's, from the program's resources.
#include "ui/QtTranslation.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

#include "ui/ProgramState.h"

// Resources of a static library are registered by hand, once, before use.
static void RegisterQtTranslations() { Q_INIT_RESOURCE(varnok_qt_translations); }

namespace varnok::ui {

namespace {

// The one translator this function installs, found again by its name when
// the language changes.
QString TranslatorName() { return QStringLiteral("VarnokQtTranslation"); }

// Where the build puts Qt's qtbase_*.qm among the program's resources.
QString TranslationFolder() { return QStringLiteral(":/varnok/translations"); }

// The translator of the program's own texts, beside Qt's.
QString OwnTranslatorName() { return QStringLiteral("VarnokTranslation"); }

// The language code of the program's and Qt's .qm files.
QString CodeOf(Language language) {
  return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja");
}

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

bool UseLanguage(QApplication& app, ProgramState& state, Language language) {
  auto* before = app.findChild<QTranslator*>(OwnTranslatorName(), Qt::FindDirectChildrenOnly);
  QTranslator* next = nullptr;
  if (language != Language::Japanese) {
    next = new QTranslator(&app);
    next->setObjectName(OwnTranslatorName());
    if (!next->load(QStringLiteral("varnok_") + CodeOf(language), TranslationFolder())) {
      delete next;
      return false;
    }
  }
  if (!InstallQtTranslation(app, CodeOf(language))) {
    delete next;
    return false;
  }
  if (before != nullptr) {
    QCoreApplication::removeTranslator(before);
    delete before;
  }
  if (next != nullptr) {
    QCoreApplication::installTranslator(next);
  }
  state.language = language;
  return true;
}

}  // namespace varnok::ui
