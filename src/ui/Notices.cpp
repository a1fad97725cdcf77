// SPDX-License-Identifier: GPL-3.0-or-later
// Layout tables of the notice windows.
#include "ui/Notices.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace varnok::ui {

namespace {

using enum ControlKind;

constexpr ControlRow kForm4[] = {
    {"Label1", Label, {480, 240, 2535, 375}, QT_TRANSLATE_NOOP("varnok::ui::Form4", "データの保存が終了しました。")},
    {"Command1", Button, {1080, 1080, 1335, 495}, QT_TRANSLATE_NOOP("varnok::ui::Form4", "戻る")},
};

constexpr ControlRow kForm5[] = {
    {"Label1", Label, {120, 240, 4455, 255}, "Varnok For Windows95  Ver1.00"},
    {"Label2", Label, {120, 480, 2655, 255}, QT_TRANSLATE_NOOP("varnok::ui::Form5", "制作：Orlund")},
    {"Label3", Label, {120, 960, 3975, 255}, QT_TRANSLATE_NOOP("varnok::ui::Form5", "Varnokです。")},
    {"Label4(0)",
     Label,
     {120, 1320, 3855, 375},
     QT_TRANSLATE_NOOP("varnok::ui::Form5",
                       "現在の段階では、レオン、クレアのデータ変更にＥＸ・ＢＡＴＴＬＥに対応しています。")},
    {"Label4(1)",
     Label,
     {120, 1680, 3855, 615},
     QT_TRANSLATE_NOOP("varnok::ui::Form5",
                       "ファイルの読込時に初期化しますので数秒ロックしたような状態になりますが、動作は正常です。")},
    {"Label7",
     Label,
     {120, 3240, 4095, 255},
     QT_TRANSLATE_NOOP("varnok::ui::Form5", "不具合、質問があれば下記までご連絡下さい。")},
    {"Label8(0)", Label, {120, 3600, 2535, 255}, QT_TRANSLATE_NOOP("varnok::ui::Form5", "プロジェクトのIssuesへ")},
    {"Label8(1)", Label, {840, 3840, 1455, 255}, "Orlund"},
    {"Command1", Button, {2640, 3840, 1695, 495}, QT_TRANSLATE_NOOP("varnok::ui::Form5", "戻る")},
};

constexpr ControlRow kForm6[] = {
    {"Label1(0)", Label, {240, 120, 2655, 255}, QT_TRANSLATE_NOOP("varnok::ui::Form6", "２マス必要なアイテム・・・")},
    {"Label1(1)", Label, {480, 480, 2055, 255}, QT_TRANSLATE_NOOP("varnok::ui::Form6", "・スパークショット")},
    {"Label1(2)", Label, {480, 840, 2655, 255}, QT_TRANSLATE_NOOP("varnok::ui::Form6", "・サブマシンガン")},
    {"Label1(3)", Label, {480, 1200, 2655, 255}, QT_TRANSLATE_NOOP("varnok::ui::Form6", "・火炎放射器")},
    {"Label1(4)", Label, {480, 1560, 2655, 255}, QT_TRANSLATE_NOOP("varnok::ui::Form6", "・ロケットランチャー")},
    {"Label1(5)", Label, {480, 1920, 2655, 255}, QT_TRANSLATE_NOOP("varnok::ui::Form6", "・ガトリングガン")},
    {"Label1(6)",
     Label,
     {240, 2400, 3135, 615},
     QT_TRANSLATE_NOOP(
         "varnok::ui::Form6",
         "上記アイテムを設定する場合奇数番号にアイテムを設定して、偶数項にも同じアイテムを設定しておいて下さい。")},
    {"Label1(7)",
     Label,
     {240, 3000, 3135, 855},
     QT_TRANSLATE_NOOP("varnok::ui::Form6",
                       "１，２番で１セット。３，４番で１セットと言った感じで設定をお願いします。")},
    {"Command1", Button, {240, 4320, 3135, 1215}, QT_TRANSLATE_NOOP("varnok::ui::Form6", "戻る")},
};

// Our own error notices, laid out like the others: the reason, a line of
// the system's own words for whoever wants them, and the button.
constexpr int kErrorWidth = 4800;
constexpr int kErrorHeight = 2760;
constexpr ControlRow kErrorNotice[] = {
    {"Label1", Label, {240, 240, 4320, 1215}, ""},
    {"Label2", Label, {240, 1515, 4320, 375}, "", 8.25},
    {"Command1", Button, {1740, 2040, 1335, 495}, QT_TRANSLATE_NOOP("varnok::ui::NoticeWindow", "戻る")},
};

}  // namespace

NoticeWindow::NoticeWindow(QWidget* parent, const char* objectName, const QString& caption, int widthTwips,
                           int heightTwips, Border border, std::span<const ControlRow> controls, const char* context)
    : Window(parent), m_closesByButtonOnly(border == Border::FixedSingleNoClose) {
  setObjectName(QString::fromUtf8(objectName));
  SetUpWindow(*this, caption, widthTwips, heightTwips, border);
  BuildControls(*this, controls, context);
  QPushButton* back = FindButton(*this, "Command1");
  back->setDefault(true);
  connect(back, &QPushButton::clicked, this, &QDialog::accept);
}

void NoticeWindow::reject() {
  // A window without a close box is closed by its button alone, not by Esc.
  if (!m_closesByButtonOnly) {
    QDialog::reject();
  }
}

Form4::Form4(QWidget* parent)
    : NoticeWindow(parent, "Form4", Form4::tr("保存正常終了"), 3600, 1920, Border::FixedDialog, kForm4,
                   "varnok::ui::Form4") {}

Form5::Form5(QWidget* parent)
    : NoticeWindow(parent, "Form5", QStringLiteral("Varnok Ver1.00"), 4380, 4365, Border::FixedDialog, kForm5,
                   "varnok::ui::Form5") {
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(grey);
  setAutoFillBackground(true);
}

Form6::Form6(QWidget* parent)
    : NoticeWindow(parent, "Form6", Form6::tr("アイテム設定不具合"), 3690, 5655, Border::FixedSingleNoClose, kForm6,
                   "varnok::ui::Form6") {}

Form7::Form7(QWidget* parent, const QString& message, const QString& detail)
    : NoticeWindow(parent, "Form7", Form7::tr("読込エラー"), kErrorWidth, kErrorHeight, Border::FixedDialog,
                   kErrorNotice, "varnok::ui::NoticeWindow") {
  FindLabel(*this, "Label1")->setText(message);
  FindLabel(*this, "Label2")->setText(detail);
}

Form8::Form8(QWidget* parent, const QString& message, const QString& detail)
    : NoticeWindow(parent, "Form8", Form8::tr("保存エラー"), kErrorWidth, kErrorHeight, Border::FixedDialog,
                   kErrorNotice, "varnok::ui::NoticeWindow") {
  FindLabel(*this, "Label1")->setText(message);
  FindLabel(*this, "Label2")->setText(detail);
}

}  // namespace varnok::ui
