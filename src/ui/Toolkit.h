// SPDX-License-Identifier: GPL-3.0-or-later
// What every window shares: twip layout, the Japanese font, the program
// icon, fixed dialog borders, centring on load, and building controls from
// tables.
#pragma once

#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>
#include <QWidget>

#include <span>

class QLabel;
class QPushButton;

namespace varnok::ui {

// Layouts are given in twips, 1/1440 inch; 15 make one pixel at 96 DPI.
inline constexpr int kTwipsPerPixel = 15;

struct TwipRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

constexpr int TwipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
QRect ToPixels(const TwipRect& rect);

// The windows' font: "ＭＳ ゴシック" where it exists, else a Japanese
// Gothic that renders half-width katakana half-width.
inline constexpr double kDefaultPointSize = 9.0;
QFont WindowFont(double pointSize = kDefaultPointSize);

// `font` in bold and/or underlined, the bold never wider than the regular.
QFont CueFont(QFont font, bool bold, bool underline);

QIcon ProgramIcon();

// The program's names, as QStandardPaths builds its data folder from them:
// AppLocalDataLocation is then the folder whose "backups" the core keeps
// backups in, varnok under the XDG data folder, Varnok under
// %LOCALAPPDATA%.
void SetProgramNames();

enum class Border {
  FixedDialog,         // close box only
  FixedSingle,         // close box only
  FixedSingleNoClose,  // no system close box at all
};

// A fixed-size dialog whose client area is `clientTwips`, with the caption,
// font and icon every window has.
void SetUpWindow(QDialog& window, const QString& caption, int clientWidthTwips, int clientHeightTwips, Border border);

// left = screen width / 2 - window width / 2, likewise for top.
void CenterOnScreen(QWidget& window);

enum class ControlKind { Label, Button };

// One row of a window's layout table. The fields come in the order a row
// is read, name to text; the few bytes of padding that leaves in each row of
// a small constant table are not worth a row that reads out of order.
struct ControlRow {            // NOLINT(clang-analyzer-optin.performance.Padding)
  const char* name = nullptr;  // e.g. "Label1(0)", "Command1"
  ControlKind kind = ControlKind::Label;
  TwipRect rect;
  const char* text = nullptr;
  double pointSize = kDefaultPointSize;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

// Creates the controls of a table as children of `parent`, each named and
// placed as its row says, its text translated in `context` (the window's
// class, whose tr() the rows' QT_TRANSLATE_NOOP name). Labels wrap, as the
// windows' long texts need.
void BuildControls(QWidget& parent, std::span<const ControlRow> controls, const char* context);

// Sets the table's texts again in the language now in place, placed as
// BuildControls places them; rows without a text of their own (filled in
// by the window) keep what they show.
void RetranslateControls(QWidget& parent, std::span<const ControlRow> controls, const char* context);

QLabel* FindLabel(QWidget& parent, const char* name);
QPushButton* FindButton(QWidget& parent, const char* name);

// A dialog that centres itself when it is first shown, as every window does
// in its load event.
class Window : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool m_centred = false;
};

}  // namespace varnok::ui
