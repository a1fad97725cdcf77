// SPDX-License-Identifier: GPL-3.0-or-later
// The small modal windows: save notice (Form4), about (Form5), pair warning
// (Form6), and our two error notices for a file that could not be opened
// (Form7) or saved (Form8). Each has fixed labels and one "戻る" button.
#pragma once

#include <QString>

#include "ui/Toolkit.h"

namespace varnok::ui {

class NoticeWindow : public Window {
  Q_OBJECT
 public:
  NoticeWindow(QWidget* parent, const char* objectName, const QString& caption, int widthTwips, int heightTwips,
               Border border, std::span<const ControlRow> controls, const char* context);

  void reject() override;

 private:
  bool m_closesByButtonOnly;
};

class Form4 final : public NoticeWindow {
  Q_OBJECT
 public:
  explicit Form4(QWidget* parent);
};

class Form5 final : public NoticeWindow {
  Q_OBJECT
 public:
  explicit Form5(QWidget* parent);
};

class Form6 final : public NoticeWindow {
  Q_OBJECT
 public:
  explicit Form6(QWidget* parent);
};

// The file chosen could not be opened; `message` says why.
class Form7 final : public NoticeWindow {
  Q_OBJECT
 public:
  Form7(QWidget* parent, const QString& message, const QString& detail);
};

// A save failed or was refused; `message` says why and what became of the
// file.
class Form8 final : public NoticeWindow {
  Q_OBJECT
 public:
  Form8(QWidget* parent, const QString& message, const QString& detail);
};

}  // namespace varnok::ui
