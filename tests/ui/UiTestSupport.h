// Shared by the window tests: a modal host that records which windows were
// asked for and lets the test act on each one, and synthetic save files.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QMap>
#include <QStringList>

#include <functional>

#include "TestFiles.h"
#include "savefile/SaveFile.h"
#include "ui/ModalHost.h"

namespace varnok::test {

class RecordingModalHost final : public ui::ModalHost {
 public:
  void ShowModal(QDialog& window) override {
    shown.append(window.objectName());
    if (auto* label = window.findChild<QLabel*>(QStringLiteral("Label1"))) {
      firstLabel[window.objectName()] = label->text();
    }
    // Shown without a nested event loop: the test acts on the window, and
    // the opener's code goes on when this returns, as after exec().
    window.show();
    if (const auto action = actions.value(window.objectName())) {
      action(window);
    }
    window.hide();
  }

  QStringList shown;
  QMap<QString, QString> firstLabel;
  QMap<QString, std::function<void(QDialog&)>> actions;
};

}  // namespace varnok::test
