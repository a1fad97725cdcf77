// SPDX-License-Identifier: GPL-3.0-or-later
// Twips, font, icon, borders, centring and table-built controls.
#include "ui/Toolkit.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>

#include <algorithm>

// Resources of a static library are registered by hand, once, before use.
static void RegisterResources() { Q_INIT_RESOURCE(varnok); }

namespace varnok::ui {

QRect ToPixels(const TwipRect& rect) {
  return {TwipsToPixels(rect.left), TwipsToPixels(rect.top), TwipsToPixels(rect.width), TwipsToPixels(rect.height)};
}

QFont WindowFont(double pointSize) {
  // The first installed family is looked up once: a font that carries the
  // whole list makes the font system try every name again for each size and
  // script it draws.
  // MS Gothic comes with every Windows 10 and 11, whatever its language;
  // IPA Gothic is Debian's, and what Wine finds; the monospaced BIZ UD
  // Gothic and Meiryo come with Windows' Japanese Supplemental Fonts, Yu
  // Gothic with every Windows since 8.1.
  static const QString family = [] {
    const QString candidates[] = {QStringLiteral("ＭＳ ゴシック"),
                                  QStringLiteral("MS Gothic"),
                                  QStringLiteral("IPAGothic"),
                                  QStringLiteral("IPAゴシック"),
                                  QStringLiteral("BIZ UDゴシック"),
                                  QStringLiteral("BIZ UDGothic"),
                                  QStringLiteral("Noto Sans Mono CJK JP"),
                                  QStringLiteral("Noto Sans CJK JP"),
                                  QStringLiteral("游ゴシック"),
                                  QStringLiteral("Yu Gothic"),
                                  QStringLiteral("メイリオ"),
                                  QStringLiteral("Meiryo")};
    for (const QString& candidate : candidates) {
      if (QFontDatabase::hasFamily(candidate)) {
        return candidate;
      }
    }
    return QStringLiteral("monospace");
  }();
  QFont font(family);
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(pointSize);
  return font;
}

QFont CueFont(QFont font, bool bold, bool underline) {
  font.setUnderline(underline);
  if (!bold) {
    return font;
  }
  // Windows draws the bold of a font that has none (MS Gothic, and IPA
  // Gothic under Wine) by widening every character by a pixel, and a long
  // name in bold would no longer fit its slot. Setting the characters
  // closer by as much keeps the bold as wide as the regular text; where the
  // bold is as wide already (FreeType's, on Linux) nothing changes.
  const QChar probe(0x3042);
  const qreal regular = QFontMetricsF(font).horizontalAdvance(probe);
  font.setBold(true);
  const qreal extra = QFontMetricsF(font).horizontalAdvance(probe) - regular;
  if (extra > 0) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, -extra);
  }
  return font;
}

void SetProgramNames() {
  QCoreApplication::setOrganizationName({});
#ifdef Q_OS_WIN
  QCoreApplication::setApplicationName(QStringLiteral("Varnok"));
#else
  QCoreApplication::setApplicationName(QStringLiteral("varnok"));
#endif
}

QIcon ProgramIcon() {
  static const bool registered = [] {
    RegisterResources();
    return true;
  }();
  (void)registered;
  const QString svg = QStringLiteral(":/varnok/varnok.svg");
  static const bool svgDraws = !QIcon(svg).pixmap(16, 16).isNull();
  if (svgDraws) {
    return QIcon(svg);
  }
  // The Windows program's Qt reads no SVG: the same icon, drawn beforehand
  // at the sizes title bars and task bars ask for.
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 256}) {
    icon.addFile(QStringLiteral(":/varnok/icons/varnok-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

void SetUpWindow(QDialog& window, const QString& caption, int clientWidthTwips, int clientHeightTwips, Border border) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
  if (border != Border::FixedSingleNoClose) {
    flags |= Qt::WindowCloseButtonHint;
  }
  window.setWindowFlags(flags);
  window.setWindowTitle(caption);
  window.setWindowIcon(ProgramIcon());
  window.setFont(WindowFont());
  window.setFixedSize(TwipsToPixels(clientWidthTwips), TwipsToPixels(clientHeightTwips));
}

void CenterOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return;
  }
  const QRect area = screen->geometry();
  const QSize size = window.frameGeometry().size();
  window.move(area.left() + area.width() / 2 - size.width() / 2, area.top() + area.height() / 2 - size.height() / 2);
}

namespace {

// Places a built control as its row says, a label grown where its text in
// this font needs more room.
void PlaceControl(QWidget& widget, const ControlRow& row, const QString& text) {
  QRect geometry = ToPixels(row.rect);
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    const QFontMetrics metrics = label->fontMetrics();
    const int lineWidth = metrics.horizontalAdvance(text);
    const bool oneLineHigh = 2 * geometry.height() < 3 * metrics.height();
    if (oneLineHigh && lineWidth > geometry.width() && !text.contains(u'\n')) {
      // A one-line heading set in a font a little wider than the one the
      // layout was drawn for (IPA Gothic under Wine draws 9.75 pt a pixel
      // wider a character) would push its last character onto a line of
      // its own: it grows to the right instead. The windows' one-line
      // labels all have empty space after them.
      geometry.setWidth(lineWidth);
    }
    // The stand-in Japanese fonts set lines a pixel or so further apart
    // than the font the layout was drawn for: a wrapped text grows its
    // label downwards rather than lose its last line.
    geometry.setHeight(std::max(geometry.height(), label->heightForWidth(geometry.width())));
  }
  widget.setGeometry(geometry);
}

QString TranslatedText(const ControlRow& row, const char* context) {
  return row.text != nullptr && row.text[0] != '\0' ? QCoreApplication::translate(context, row.text) : QString();
}

}  // namespace

void BuildControls(QWidget& parent, std::span<const ControlRow> controls, const char* context) {
  for (const ControlRow& row : controls) {
    QWidget* widget = nullptr;
    const QString text = TranslatedText(row, context);
    if (row.kind == ControlKind::Label) {
      auto* label = new QLabel(text, &parent);
      label->setWordWrap(true);
      label->setAlignment(row.alignment);
      widget = label;
    } else {
      widget = new QPushButton(text, &parent);
    }
    widget->setObjectName(QString::fromUtf8(row.name));
    widget->setFont(WindowFont(row.pointSize));
    PlaceControl(*widget, row, text);
  }
}

void RetranslateControls(QWidget& parent, std::span<const ControlRow> controls, const char* context) {
  for (const ControlRow& row : controls) {
    if (row.text == nullptr || row.text[0] == '\0') {
      continue;
    }
    auto* widget = parent.findChild<QWidget*>(QString::fromUtf8(row.name), Qt::FindDirectChildrenOnly);
    if (widget == nullptr) {
      continue;
    }
    const QString text = TranslatedText(row, context);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      label->setText(text);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
      button->setText(text);
    }
    PlaceControl(*widget, row, text);
  }
}

QLabel* FindLabel(QWidget& parent, const char* name) { return parent.findChild<QLabel*>(QString::fromUtf8(name)); }

QPushButton* FindButton(QWidget& parent, const char* name) {
  return parent.findChild<QPushButton*>(QString::fromUtf8(name));
}

void Window::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!m_centred) {
    m_centred = true;
    CenterOnScreen(*this);
  }
}

}  // namespace varnok::ui
