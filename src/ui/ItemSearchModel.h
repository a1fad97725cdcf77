// SPDX-License-Identifier: GPL-3.0-or-later
// The slot editor's search results: the item names in the core's ranking
// for a query.
#pragma once

#include <QSortFilterProxyModel>

#include <array>

#include "items/ItemTable.h"

namespace varnok::ui {

// The name model's entries that match a query, best first; the ranking is
// the core's. Source rows are item codes.
class ItemSearchModel final : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit ItemSearchModel(QObject* parent);
  void SetQuery(const QString& query);
  // The item code shown in `row`; -1 for none.
  [[nodiscard]] int CodeAt(int row) const;

 protected:
  [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  [[nodiscard]] bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  // Position in the result for each code; -1 when it does not match.
  std::array<int, kNamedItemCount> m_rank{};
};

}  // namespace varnok::ui
