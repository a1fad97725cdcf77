// SPDX-License-Identifier: GPL-3.0-or-later
// The language menu of the chooser and the editor.
#include "ui/LanguageMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "ui/ProgramState.h"
#include "ui/QtTranslation.h"

namespace varnok::ui {

namespace {

struct Choice {
  const char* name;
  const char* text;  // the language's own name, the same in every language
  Language language;
};

constexpr Choice kChoices[] = {
    {"LanguageJapanese", "日本語", Language::Japanese},
    {"LanguageEnglish", "English", Language::English},
};

}  // namespace

QMenu* AddLanguageMenu(QMenuBar& bar, ProgramState& state) {
  auto* menu = new QMenu(&bar);
  menu->setObjectName(QStringLiteral("LanguageMenu"));
  auto* group = new QActionGroup(menu);
  for (const Choice& choice : kChoices) {
    QAction* action = menu->addAction(QString::fromUtf8(choice.text));
    action->setObjectName(QString::fromUtf8(choice.name));
    action->setCheckable(true);
    action->setActionGroup(group);
    const Language language = choice.language;
    QObject::connect(action, &QAction::triggered, menu, [&state, language] {
      if (state.language == language) {
        return;
      }
      if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
          app != nullptr && UseLanguage(*app, state, language)) {
        // Every window has retranslated itself by the time the choice
        // returns, not at some later turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
      }
    });
  }
  bar.addMenu(menu);
  menu->menuAction()->setObjectName(QStringLiteral("Language"));
  RetranslateLanguageMenu(*menu, state);
  return menu;
}

void RetranslateLanguageMenu(QMenu& menu, const ProgramState& state) {
  menu.setTitle(QCoreApplication::translate("varnok::ui::LanguageMenu", "言語"));
  for (const Choice& choice : kChoices) {
    if (auto* action = menu.findChild<QAction*>(QString::fromUtf8(choice.name))) {
      action->setChecked(state.language == choice.language);
    }
  }
}

}  // namespace varnok::ui
