// SPDX-License-Identifier: GPL-3.0-or-later
// Filtering and ordering the name model by the core's ranking.
#include "ui/ItemSearchModel.h"

#include <QByteArray>

#include <string_view>

#include "items/ItemSearch.h"

namespace varnok::ui {

ItemSearchModel::ItemSearchModel(QObject* parent) : QSortFilterProxyModel(parent) {
  for (std::size_t code = 0; code < m_rank.size(); ++code) {
    m_rank.at(code) = static_cast<int>(code);
  }
}

void ItemSearchModel::SetQuery(const QString& query) {
  const QByteArray utf8 = query.toUtf8();
  m_rank.fill(-1);
  int rank = 0;
  for (const ItemCode code : FindItems(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))) {
    m_rank.at(code) = rank++;
  }
  invalidate();
  sort(0);
}

int ItemSearchModel::CodeAt(int row) const {
  const QModelIndex source = mapToSource(index(row, 0));
  return source.isValid() ? source.row() : -1;
}

bool ItemSearchModel::filterAcceptsRow(int sourceRow, const QModelIndex& /*sourceParent*/) const {
  return sourceRow >= 0 && sourceRow < static_cast<int>(m_rank.size()) &&
         m_rank.at(static_cast<std::size_t>(sourceRow)) >= 0;
}

bool ItemSearchModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  return m_rank.at(static_cast<std::size_t>(left.row())) < m_rank.at(static_cast<std::size_t>(right.row()));
}

}  // namespace varnok::ui
