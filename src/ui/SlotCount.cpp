// SPDX-License-Identifier: GPL-3.0-or-later
// The slot editor's name and count as painted, with the pending bar, and
// the clicks on the count.
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

#include "items/ItemTable.h"
#include "ui/SlotEditor.h"
#include "ui/SlotLabel.h"

namespace varnok::ui {

void SlotEditor::SetCount(const QString& count, bool pending) {
  if (count == m_count && pending == m_pending) {
    return;
  }
  m_count = count;
  m_pending = pending;
  update();
}

QRect SlotEditor::textField() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
}

void SlotEditor::SetLanguage(Language language) {
  if (language == m_language) {
    return;
  }
  m_language = language;
  m_labelCode = -1;
  update();
}

// Shortening measures the whole name, so its result is kept until the
// item, the count, the room or the font changes: a repaint of the grid
// costs no more than before.
const SlotLabel& SlotEditor::LabelIn(const QRect& field) const {
  const int code = currentIndex();
  if (code == m_labelCode && field.width() == m_labelWidth && m_count == m_labelCount) {
    return m_label;
  }
  const QFontMetrics metrics = fontMetrics();
  // As the lists name it ("ﾌｨﾙﾑ 68"); no name while no entry is current.
  const QString name = code >= 0 ? ShownItemName(static_cast<unsigned>(code), m_language) : QString();
  // Most names are short enough that even their widest possible glyphs
  // fit beside the whole count; most others fit once measured. Only the
  // rest are shortened, which measures them several times.
  const int countWidth = m_count.isEmpty() ? 0 : metrics.horizontalAdvance(m_count);
  const int gap = m_count.isEmpty() ? 0 : metrics.horizontalAdvance(QLatin1Char(' '));
  const int room = field.width() - countWidth - gap;
  if (static_cast<qint64>(name.size()) * metrics.maxWidth() <= room || metrics.horizontalAdvance(name) <= room) {
    m_label = {name, m_count};
  } else {
    m_label = LabelFor(
        code, m_count, field.width(), [&metrics](const QString& text) { return metrics.horizontalAdvance(text); },
        m_language);
  }
  m_labelCountWidth = m_label.count == m_count ? countWidth : metrics.horizontalAdvance(m_label.count);
  m_labelCode = code;
  m_labelCount = m_count;
  m_labelWidth = field.width();
  return m_label;
}

QRect SlotEditor::CountRectIn(const QRect& field) const {
  if (LabelIn(field).count.isEmpty()) {
    return {};
  }
  const int width = std::min(m_labelCountWidth, field.width());
  return {field.right() - width + 1, field.top(), width, field.height()};
}

QRect SlotEditor::countRect() const { return CountRectIn(textField()); }

QString SlotEditor::countText() const { return LabelIn(textField()).count; }

QString SlotEditor::NameFor(const QRect& field) const { return LabelIn(field).name; }

QString SlotEditor::paintedName() const { return NameFor(textField()); }

// The style draws the frame, the arrow and the name as for any combo box;
// the count goes on top in the secondary text colour, and a slot waiting
// for an apply gets a bar at its left edge that the focus ring, drawn
// around the edge, leaves visible.
void SlotEditor::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  option.currentText = NameFor(field);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  const QString count = LabelIn(field).count;
  if (!count.isEmpty()) {
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::PlaceholderText));
    painter.drawText(CountRectIn(field), Qt::AlignRight | Qt::AlignVCenter, count);
  }
  if (m_pending) {
    constexpr int kBar = 3;
    painter.fillRect(QRect(field.left() - kBar - 1, field.top() + 1, kBar, field.height() - 2),
                     palette().color(QPalette::Active, QPalette::Highlight));
  }
  PaintDropMark(painter);
}

void SlotEditor::changeEvent(QEvent* event) {
  // The bold and underlined cues change the font, and with it every width.
  if (event->type() == QEvent::FontChange) {
    m_labelWidth = -1;
  }
  if (event->type() == QEvent::LanguageChange) {
    NameSearch();
  }
  QComboBox::changeEvent(event);
}

void SlotEditor::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && countRect().contains(event->position().toPoint())) {
    event->accept();
    emit countActivated();
    return;
  }
  QComboBox::mouseDoubleClickEvent(event);
}

}  // namespace varnok::ui
