// SPDX-License-Identifier: GPL-3.0-or-later
// How the slot editors' lists paint an entry whose name several items share.
#pragma once

#include <QStyledItemDelegate>

namespace varnok::ui {

// Paints an entry whose name several codes share with its code after the
// name, in a lighter colour, so "ﾌｨﾙﾑ" 68 and 80 can be told apart.
class SharedNameDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // What the entry reads as in the list: "ﾌｨﾙﾑ  68", or just the name.
  [[nodiscard]] static QString ListText(const QModelIndex& index);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace varnok::ui
