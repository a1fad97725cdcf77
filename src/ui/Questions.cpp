// SPDX-License-Identifier: GPL-3.0-or-later
// Layout and texts of the two questions.
#include "ui/Questions.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace varnok::ui {

namespace {

using enum ControlKind;

constexpr int kWidth = 4980;
constexpr int kHeight = 2280;

constexpr ControlRow kQuestion[] = {
    {"Label1", Label, {240, 240, 4500, 975}, ""},
    {"Command1", Button, {240, 1440, 1455, 495}, ""},
    {"Command2", Button, {1800, 1440, 1455, 495}, ""},
    {"Command3", Button, {3360, 1440, 1455, 495}, "キャンセル"},
};

}  // namespace

QuestionWindow::QuestionWindow(QWidget* parent, const char* objectName, const QString& message, const char* first,
                               const char* second)
    : Window(parent) {
  setObjectName(QString::fromUtf8(objectName));
  SetUpWindow(*this, QStringLiteral("確認"), kWidth, kHeight, Border::FixedDialog);
  BuildControls(*this, kQuestion);
  FindLabel(*this, "Label1")->setText(message);
  QPushButton* firstButton = FindButton(*this, "Command1");
  QPushButton* secondButton = FindButton(*this, "Command2");
  QPushButton* cancel = FindButton(*this, "Command3");
  firstButton->setText(QString::fromUtf8(first));
  secondButton->setText(QString::fromUtf8(second));
  // Only the safe answer is pressed by Enter, wherever the focus is.
  firstButton->setAutoDefault(false);
  secondButton->setAutoDefault(false);
  cancel->setDefault(true);
  cancel->setFocus();
  connect(firstButton, &QPushButton::clicked, this, [this] { done(First); });
  connect(secondButton, &QPushButton::clicked, this, [this] { done(Second); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

namespace {

QString CloseMessage(std::size_t unsaved, std::size_t pending) {
  QStringList parts;
  if (unsaved > 0) {
    parts.append(QStringLiteral("保存していない変更が %1 件").arg(unsaved));
  }
  if (pending > 0) {
    parts.append(QStringLiteral("反映していない変更が %1 件").arg(pending));
  }
  QString message = parts.join(QStringLiteral("、")) + QStringLiteral("あります。");
  if (pending > 0) {
    message += QStringLiteral("反映していない変更は保存されません。");
  }
  return message;
}

}  // namespace

CloseQuestion::CloseQuestion(QWidget* parent, std::size_t unsaved, std::size_t pending)
    : QuestionWindow(parent, "CloseQuestion", CloseMessage(unsaved, pending), "保存して戻る", "保存せずに戻る") {}

SaveQuestion::SaveQuestion(QWidget* parent, std::size_t pending)
    : QuestionWindow(parent, "SaveQuestion",
                     QStringLiteral("反映していない変更が %1 件あります。"
                                    "反映せずに保存すると、それらは保存されません。")
                         .arg(pending),
                     "反映して保存", "反映せずに保存") {}

}  // namespace varnok::ui
