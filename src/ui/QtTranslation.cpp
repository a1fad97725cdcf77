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

// A translator named `name` holding `file` from the resources, owned by
// `app`; nullptr when it cannot be loaded.
QTranslator* LoadTranslator(QApplication& app, const QString& name, const QString& file) {
  auto* translator = new QTranslator(&app);
  translator->setObjectName(name);
  if (!translator->load(file, TranslationFolder())) {
    delete translator;
    return nullptr;
  }
  return translator;
}

// Puts `next` (none: nothing) in the place of the translator named `name`;
// `next` bears that name already, and is not the one replaced.
void ReplaceTranslator(QApplication& app, const QString& name, QTranslator* next) {
  for (QTranslator* before : app.findChildren<QTranslator*>(name, Qt::FindDirectChildrenOnly)) {
    if (before != next) {
      QCoreApplication::removeTranslator(before);
      delete before;
    }
  }
  if (next != nullptr) {
    QCoreApplication::installTranslator(next);
  }
}

}  // namespace

bool InstallQtTranslation(QApplication& app, const QString& language) {
  static const bool registered = [] {
    RegisterQtTranslations();
    return true;
  }();
  (void)registered;

  QTranslator* next = nullptr;
  if (QLocale(language).language() != QLocale::English) {
    // "ja_JP" finds qtbase_ja.qm, as QTranslator drops the country.
    next = LoadTranslator(app, TranslatorName(), QStringLiteral("qtbase_") + language);
    if (next == nullptr) {
      return false;
    }
  }
  ReplaceTranslator(app, TranslatorName(), next);
  return true;
}

bool UseLanguage(QApplication& app, ProgramState& state, Language language) {
  QTranslator* next = nullptr;
  if (language != Language::Japanese) {
    next = LoadTranslator(app, OwnTranslatorName(), QStringLiteral("varnok_") + CodeOf(language));
    if (next == nullptr) {
      return false;
    }
  }
  if (!InstallQtTranslation(app, CodeOf(language))) {
    delete next;
    return false;
  }
  ReplaceTranslator(app, OwnTranslatorName(), next);
  state.language = language;
  return true;
}

}  // namespace varnok::ui
