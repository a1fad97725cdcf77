// SPDX-License-Identifier: GPL-3.0-or-later
// Painting a shared name's code beside it in the slot editors' lists.
#include "ui/SharedNameDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <limits>
#include <string_view>

#include "items/ItemTable.h"

namespace varnok::ui {

namespace {

const QString kCodeGap = QStringLiteral("  ");

// The item code of an entry in the name model or in a view of it; an index
// that maps to no entry gives a code past every name.
unsigned CodeOf(const QModelIndex& index) {
  const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(index.model());
  const QModelIndex source = proxy != nullptr ? proxy->mapToSource(index) : index;
  return source.isValid() ? static_cast<unsigned>(source.row()) : std::numeric_limits<unsigned>::max();
}

// A combo box's list hands its entries the combo box's own font, and with
// it the slot's cues; the entries take the list's font instead, which the
// slot editor keeps as plain as the window's.
QStyleOptionViewItem InListFont(const QStyleOptionViewItem& option) {
  QStyleOptionViewItem item = option;
  if (option.widget != nullptr) {
    item.font = option.widget->font();
    item.fontMetrics = QFontMetrics(item.font);
  }
  return item;
}

// Whether the entry shows a shared table name bare, so that its code is
// painted beside it. The English lists show the core's distinct names,
// which carry the code already ("film 68").
bool ShowsCodeBeside(const QModelIndex& index, unsigned code) {
  const std::string_view name = NameOf(code);
  return IsNameShared(code) &&
         index.data(Qt::DisplayRole).toString() == QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

QString SharedNameDelegate::ListText(const QModelIndex& index) {
  const QString name = index.data(Qt::DisplayRole).toString();
  const unsigned code = CodeOf(index);
  return ShowsCodeBeside(index, code) ? name + kCodeGap + QString::number(code) : name;
}

void SharedNameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QStyleOptionViewItem plain = InListFont(option);
  QStyledItemDelegate::paint(painter, plain, index);
  const unsigned code = CodeOf(index);
  if (!ShowsCodeBeside(index, code)) {
    return;
  }
  QStyleOptionViewItem item = plain;
  initStyleOption(&item, index);
  const QWidget* widget = item.widget;
  const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
  // The style indents an item's text by the focus frame margin plus one.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const int left = textRect.left() + margin + item.fontMetrics.horizontalAdvance(item.text + kCodeGap);
  const QPalette::ColorGroup group = (item.state & QStyle::State_Enabled) != 0 ? QPalette::Normal : QPalette::Disabled;
  const bool selected = (item.state & QStyle::State_Selected) != 0;
  QColor colour = item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
  colour.setAlphaF(0.55F);
  painter->save();
  painter->setFont(item.font);
  painter->setPen(colour);
  painter->drawText(QRect(left, textRect.top(), std::max(0, textRect.right() - left), textRect.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, QString::number(code));
  painter->restore();
}

QSize SharedNameDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QStyleOptionViewItem plain = InListFont(option);
  QSize size = QStyledItemDelegate::sizeHint(plain, index);
  if (ShowsCodeBeside(index, CodeOf(index))) {
    size.rwidth() += plain.fontMetrics.horizontalAdvance(kCodeGap + QString::number(CodeOf(index)));
  }
  return size;
}

}  // namespace varnok::ui
