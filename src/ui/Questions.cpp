// SPDX-License-Identifier: GPL-3.0-or-later
// Layout and texts of the two questions.
#include "ui/Questions.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace varnok::ui {

namespace {

using enum ControlKind;

// The first answer is the widest ("反映して保存して戻る").
constexpr int kWidth = 5940;
constexpr int kHeight = 2280;

constexpr ControlRow kQuestion[] = {
    {"Label1", Label, {240, 240, 5460, 975}, ""},
    {"Command1", Button, {240, 1440, 2175, 495}, ""},
    {"Command2", Button, {2520, 1440, 1695, 495}, ""},
    {"Command3", Button, {4320, 1440, 1380, 495}, QT_TRANSLATE_NOOP("varnok::ui::QuestionWindow", "キャンセル")},
};

// "N 件" with a space that never breaks, so a wrapped message keeps the
// number with its counter.
QString Items(std::size_t n) { return QuestionWindow::tr("%1\u00A0件").arg(n); }

}  // namespace

QuestionWindow::QuestionWindow(QWidget* parent, const char* objectName, const QString& message, const char* first,
                               const char* second)
    : Window(parent) {
  setObjectName(QString::fromUtf8(objectName));
  SetUpWindow(*this, QuestionWindow::tr("確認"), kWidth, kHeight, Border::FixedDialog);
  BuildControls(*this, kQuestion, "varnok::ui::QuestionWindow");
  FindLabel(*this, "Label1")->setText(message);
  QPushButton* firstButton = FindButton(*this, "Command1");
  QPushButton* secondButton = FindButton(*this, "Command2");
  QPushButton* cancel = FindButton(*this, "Command3");
  firstButton->setText(tr(first));
  secondButton->setText(tr(second));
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
    parts.append(QuestionWindow::tr("保存していない変更が ") + Items(unsaved));
  }
  if (pending > 0) {
    parts.append(QuestionWindow::tr("反映していない変更が ") + Items(pending));
  }
  QString message = parts.join(QuestionWindow::tr("、")) + QuestionWindow::tr("あります。");
  if (pending > 0) {
    message += pending == 1 ? QuestionWindow::tr("「反映して保存して戻る」は、その変更を反映してから保存します。")
                            : QuestionWindow::tr("「反映して保存して戻る」は、それらを反映してから保存します。");
  }
  return message;
}

QString SaveMessage(std::size_t pending) {
  return QuestionWindow::tr("反映していない変更が ") + Items(pending) + QuestionWindow::tr("あります。") +
         (pending == 1 ? QuestionWindow::tr("反映せずに保存すると、その変更は保存されません。")
                       : QuestionWindow::tr("反映せずに保存すると、それらは保存されません。"));
}

}  // namespace

CloseQuestion::CloseQuestion(QWidget* parent, std::size_t unsaved, std::size_t pending)
    : QuestionWindow(parent, "CloseQuestion", CloseMessage(unsaved, pending),
                     pending > 0 ? QT_TRANSLATE_NOOP("varnok::ui::QuestionWindow", "反映して保存して戻る")
                                 : QT_TRANSLATE_NOOP("varnok::ui::QuestionWindow", "保存して戻る"),
                     QT_TRANSLATE_NOOP("varnok::ui::QuestionWindow", "保存せずに戻る")) {}

SaveQuestion::SaveQuestion(QWidget* parent, std::size_t pending)
    : QuestionWindow(parent, "SaveQuestion", SaveMessage(pending),
                     QT_TRANSLATE_NOOP("varnok::ui::QuestionWindow", "反映して保存"),
                     QT_TRANSLATE_NOOP("varnok::ui::QuestionWindow", "反映せずに保存")) {}

}  // namespace varnok::ui
