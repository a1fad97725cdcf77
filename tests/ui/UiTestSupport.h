// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the window tests: a modal host that records which windows were
// asked for and lets the test act on each one, and synthetic save files.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QDrag>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>

#include "TestFiles.h"
#include "savefile/SaveFile.h"
#include "ui/Form2.h"
#include "ui/ModalHost.h"
#include "ui/ProgramState.h"

namespace varnok::test {

// Opens the context menu of `widget` as the menu key does, hands the menu
// to `read` once it is the active popup, and closes it again: the line edit
// shows it with popup() and the spin box with exec(), so it is read from a
// timer rather than after the event. False when no menu opened.
inline bool ReadContextMenu(QWidget* widget, const std::function<void(const QMenu&)>& read) {
  bool done = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
      return;
    }
    read(*menu);
    done = true;
    poll.stop();
    menu->close();
  });
  poll.start();
  const QPoint at(4, 4);
  QContextMenuEvent event(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at));
  QCoreApplication::sendEvent(widget, &event);
  if (!QTest::qWaitFor([&] { return done; }, 5000)) {
    qWarning("no context menu opened");
    return false;
  }
  return true;
}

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

  // A drag is not run: its data is kept for the test to drop where it
  // likes, as a player would by letting go over a slot.
  Qt::DropAction RunDrag(QDrag& drag) override {
    dragged.clear();
    if (const QMimeData* data = drag.mimeData()) {
      for (const QString& format : data->formats()) {
        dragged.setData(format, data->data(format));
      }
    }
    ++drags;
    return Qt::IgnoreAction;
  }

  // Has the window named `window` closed by its button `button`, as a user
  // pressing it would.
  void press(const QString& window, const char* button) {
    actions[window] = [name = QString::fromUtf8(button)](QDialog& shownWindow) {
      auto* b = shownWindow.findChild<QPushButton*>(name);
      QVERIFY2(b != nullptr, qPrintable(name));
      QTest::mouseClick(b, Qt::LeftButton);
    };
  }

  QStringList shown;
  QMap<QString, QString> firstLabel;
  QMap<QString, std::function<void(QDialog&)>> actions;
  // The last drag's data, and how many drags were started.
  QMimeData dragged;
  int drags = 0;
};

// An editor window on a synthetic save in a temporary folder, not yet
// loaded, with a recording modal host.
struct EditorOnFile {
  QTemporaryDir dir;
  std::string path;
  ProgramState state;
  std::unique_ptr<FileAccess> files = MakePlatformFileAccess();
  RecordingModalHost host;
  std::unique_ptr<ui::Form2> form;

  explicit EditorOnFile(const Bytes& bytes = SampleSave()) {
    path = dir.filePath(QStringLiteral("SAVE01.BIOHAZARD2")).toStdString();
    WriteBytes(path, bytes);
    state.savePath = path;
    form = std::make_unique<ui::Form2>(nullptr, state, *files, host);
  }
  void click(const char* button) const {
    QPushButton* b = form->findChild<QPushButton*>(QString::fromUtf8(button));
    QVERIFY(b != nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // What a user does by opening the list and choosing the entry for `code`.
  static void pick(QComboBox* editor, int code) { editor->setCurrentIndex(code); }
};

}  // namespace varnok::test
