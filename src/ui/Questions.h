// SPDX-License-Identifier: GPL-3.0-or-later
// The questions the editor asks before work would be lost: on leaving with
// changes not saved or not applied, and on saving with names not applied.
// Each has a message and three buttons; the last, "キャンセル", is the
// default and Esc presses it.
#pragma once

#include <cstddef>

#include "ui/Toolkit.h"

namespace varnok::ui {

class QuestionWindow : public Window {
  Q_OBJECT
 public:
  // What the window's result() holds once it is closed.
  enum Answer : int { Cancel = QDialog::Rejected, First = 1, Second = 2 };

  // `first` and `second` are the buttons' texts as the source names them,
  // translated here.
  QuestionWindow(QWidget* parent, const char* objectName, const QString& message, const char* first,
                 const char* second);
};

// "保存して戻る" (First), "保存せずに戻る" (Second), "キャンセル"; while names
// wait to be applied the first is "反映して保存して戻る", which applies them
// before it saves.
class CloseQuestion final : public QuestionWindow {
  Q_OBJECT
 public:
  CloseQuestion(QWidget* parent, std::size_t unsaved, std::size_t pending);
};

// "反映して保存" (First), "反映せずに保存" (Second), "キャンセル".
class SaveQuestion final : public QuestionWindow {
  Q_OBJECT
 public:
  SaveQuestion(QWidget* parent, std::size_t pending);
};

}  // namespace varnok::ui
