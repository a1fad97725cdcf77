// SPDX-License-Identifier: GPL-3.0-or-later
// The slot editor's search, its result list and its shared-name delegate.
#include "ui/SlotEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

#include "items/ItemSearch.h"

namespace varnok::ui {

namespace {

constexpr int kSearchRows = 10;
constexpr int kSearchMinimumColumns = 18;  // in average character widths
const QString kCodeGap = QStringLiteral("  ");

// The item code of an entry in the name model or in a view of it.
int CodeOf(const QModelIndex& index) {
  if (const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(index.model())) {
    return proxy->mapToSource(index).row();
  }
  return index.row();
}

// Typed text that starts or extends a search. Keys with Ctrl, Alt or Meta
// are shortcuts and pass on; so does Space, which opens the list.
bool IsSearchText(const QKeyEvent& event) {
  constexpr Qt::KeyboardModifiers kShortcutModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  if ((event.modifiers() & kShortcutModifiers) != 0 || event.key() == Qt::Key_Space) {
    return false;
  }
  const QString text = event.text();
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

}  // namespace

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

QString SharedNameDelegate::ListText(const QModelIndex& index) {
  const QString name = index.data(Qt::DisplayRole).toString();
  const int code = CodeOf(index);
  return NameIsShared(code) ? name + kCodeGap + QString::number(code) : name;
}

void SharedNameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  const int code = CodeOf(index);
  if (!NameIsShared(code)) {
    return;
  }
  QStyleOptionViewItem item = option;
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
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  if (NameIsShared(CodeOf(index))) {
    size.rwidth() += option.fontMetrics.horizontalAdvance(kCodeGap + QString::number(CodeOf(index)));
  }
  return size;
}

SlotEditor::SlotEditor(QWidget* parent) : QComboBox(parent) {
  // Without it no input method sends its text here; nothing else is built
  // now, so 73 editors open as fast as plain combo boxes.
  setAttribute(Qt::WA_InputMethodEnabled);
  // A combo box takes the focus from a wheel turn by default, which would
  // let the turn change it at once; a click or Tab gives the focus here.
  setFocusPolicy(Qt::StrongFocus);
}

void SlotEditor::PrepareList() {
  if (m_listPrepared) {
    return;
  }
  m_listPrepared = true;
  m_rowCap = maxVisibleItems();
  // Touching view() builds the popup list, so this waits for its first use.
  setItemDelegate(new SharedNameDelegate(this));
  view()->installEventFilter(this);
}

void SlotEditor::showPopup() {
  PrepareList();
  const QRect available = screen()->availableGeometry();
  const QRect editor(mapToGlobal(QPoint(0, 0)), size());
  const int space = std::max(available.bottom() - editor.bottom(), editor.top() - available.top());
  const int row = std::max(1, view()->sizeHintForRow(0));
  // The list's frame and margins take about one row; the window's own
  // row limit still holds where the screen has room for more.
  setMaxVisibleItems(std::clamp(space / row - 1, 1, std::max(1, m_rowCap)));
  QComboBox::showPopup();
  KeepListBesideEditor();
}

// Fusion and some other styles put the open list over the editor, its
// current entry on the editor's place. Moved below (or above, where there
// is more room) and cut to the room there, the list leaves the editor in
// sight and stays on the screen.
void SlotEditor::KeepListBesideEditor() {
  QWidget* container = view()->window();
  if (container == window() || !container->isVisible()) {
    return;
  }
  const QRect available = screen()->availableGeometry();
  const QRect editor(mapToGlobal(QPoint(0, 0)), size());
  const int below = available.bottom() - editor.bottom();
  const int above = editor.top() - available.top();
  QRect place = container->geometry();
  if (below >= above) {
    place.setHeight(std::min(place.height(), below));
    place.moveTop(editor.bottom() + 1);
  } else {
    place.setHeight(std::min(place.height(), above));
    place.moveBottom(editor.top() - 1);
  }
  container->setGeometry(place);
  view()->scrollTo(view()->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void SlotEditor::BuildSearch() {
  if (m_popup != nullptr) {
    return;
  }
  auto* popup = new QFrame(this, Qt::Popup);
  popup->setFrameShape(QFrame::StyledPanel);
  popup->setObjectName(QStringLiteral("ItemSearch"));
  auto* layout = new QVBoxLayout(popup);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  m_field = new QLineEdit(popup);
  m_field->setObjectName(QStringLiteral("ItemSearchField"));
  m_field->setAccessibleName(QStringLiteral("アイテムを検索"));
  m_results = new ItemSearchModel(popup);
  m_results->setSourceModel(model());
  m_results->sort(0);
  m_list = new QListView(popup);
  m_list->setObjectName(QStringLiteral("ItemSearchList"));
  m_list->setAccessibleName(QStringLiteral("見つかったアイテム"));
  m_list->setModel(m_results);
  m_list->setItemDelegate(new SharedNameDelegate(m_list));
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setFocusPolicy(Qt::NoFocus);  // typing stays in the field
  m_list->setUniformItemSizes(true);
  layout->addWidget(m_field);
  layout->addWidget(m_list);
  m_popup = popup;

  m_field->installEventFilter(this);
  connect(m_field, &QLineEdit::textChanged, this, &SlotEditor::UpdateResults);
  connect(m_list, &QListView::clicked, this, &SlotEditor::Pick);
}

void SlotEditor::OpenSearch() {
  BuildSearch();
  if (m_popup->isVisible()) {
    return;
  }
  m_preedit.clear();
  m_field->clear();
  UpdateResults();
  PlaceSearch();
  m_popup->show();
  m_field->setFocus(Qt::PopupFocusReason);
}

void SlotEditor::PlaceSearch() {
  const QRect available = screen()->availableGeometry();
  const QRect editor(mapToGlobal(QPoint(0, 0)), size());
  const int rowHeight = std::max(1, m_list->sizeHintForRow(0));
  const int frames = 2 * m_list->frameWidth() + 2 * m_popup->layout()->contentsMargins().top() + 2;
  const int wanted = m_field->sizeHint().height() + m_popup->layout()->spacing() + kSearchRows * rowHeight + frames;
  const int width = std::max(editor.width(), fontMetrics().averageCharWidth() * kSearchMinimumColumns);
  const int below = available.bottom() - editor.bottom();
  const int above = editor.top() - available.top();
  QRect place(editor.left(), editor.bottom() + 1, width, std::min(wanted, std::max(below, above)));
  if (wanted > below && above > below) {
    place.moveBottom(editor.top() - 1);
  }
  place.moveLeft(std::clamp(place.left(), available.left(), std::max(available.left(), available.right() - width)));
  m_popup->setGeometry(place);
}

// The query is what the field shows, composition included, so the list
// follows the input method's kana before they are committed.
void SlotEditor::UpdateResults() {
  QString query = m_field->text();
  query.insert(m_field->cursorPosition(), m_preedit);
  m_results->SetQuery(query);
  ShowResults();
}

void SlotEditor::ShowResults() {
  m_list->setCurrentIndex(m_results->index(0, 0));
  m_list->scrollToTop();
}

void SlotEditor::MoveHighlight(int step) {
  const int rows = m_results->rowCount();
  if (rows == 0) {
    return;
  }
  const int row = std::clamp(m_list->currentIndex().row() + step, 0, rows - 1);
  m_list->setCurrentIndex(m_results->index(row, 0));
}

void SlotEditor::Pick(const QModelIndex& index) {
  const int code = index.isValid() ? m_results->CodeAt(index.row()) : -1;
  if (code < 0) {
    return;  // nothing matches: the editor keeps its entry
  }
  CloseSearch();
  // As a pick from the open list: no signal blocker, so the window sees a
  // change made by the user.
  setCurrentIndex(code);
  emit activated(code);
  emit textActivated(itemText(code));
}

void SlotEditor::CloseSearch() {
  if (m_popup != nullptr) {
    m_popup->hide();
  }
  setFocus(Qt::PopupFocusReason);
}

void SlotEditor::keyPressEvent(QKeyEvent* event) {
  if (m_popup != nullptr && m_popup->isVisible()) {
    QCoreApplication::sendEvent(m_field, event);
    return;
  }
  if (IsSearchText(*event)) {
    OpenSearch();
    m_field->insert(event->text());
    return;
  }
  QComboBox::keyPressEvent(event);
}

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

// Shortening measures the whole name, so its result is kept until the
// item, the count, the room or the font changes: a repaint of the grid
// costs no more than before.
const SlotLabel& SlotEditor::LabelIn(const QRect& field) const {
  const int code = currentIndex();
  if (code == m_labelCode && field.width() == m_labelWidth && m_count == m_labelCount) {
    return m_label;
  }
  const QFontMetrics metrics = fontMetrics();
  const QString name = ShownItemName(code);
  // Most names are short enough that even their widest possible glyphs
  // fit beside the whole count; most others fit once measured. Only the
  // rest are shortened, which measures them several times.
  const int countWidth = m_count.isEmpty() ? 0 : metrics.horizontalAdvance(m_count);
  const int gap = m_count.isEmpty() ? 0 : metrics.horizontalAdvance(QLatin1Char(' '));
  const int room = field.width() - countWidth - gap;
  if (static_cast<qint64>(name.size()) * metrics.maxWidth() <= room || metrics.horizontalAdvance(name) <= room) {
    m_label = {name, m_count};
  } else {
    m_label = LabelFor(code, m_count, field.width(),
                       [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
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
}

void SlotEditor::changeEvent(QEvent* event) {
  // The bold and underlined cues change the font, and with it every width.
  if (event->type() == QEvent::FontChange) {
    m_labelWidth = -1;
  }
  QComboBox::changeEvent(event);
}

// A press on the count does not open the list, so that a double click
// there can open the count window instead.
void SlotEditor::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && countRect().contains(event->position().toPoint())) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
    return;
  }
  QComboBox::mousePressEvent(event);
}

void SlotEditor::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && countRect().contains(event->position().toPoint())) {
    event->accept();
    emit countActivated();
    return;
  }
  QComboBox::mouseDoubleClickEvent(event);
}

// A wheel turn meant to scroll past the grid must not change a slot the
// player is not working in; only the focused slot takes it.
void SlotEditor::wheelEvent(QWheelEvent* event) {
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}

void SlotEditor::inputMethodEvent(QInputMethodEvent* event) {
  if (event->commitString().isEmpty() && event->preeditString().isEmpty() &&
      (m_popup == nullptr || !m_popup->isVisible())) {
    QComboBox::inputMethodEvent(event);
    return;
  }
  // The field takes the composition from here on: commit text and pre-edit
  // as the input method sends them.
  OpenSearch();
  QCoreApplication::sendEvent(m_field, event);
}

bool SlotEditor::eventFilter(QObject* watched, QEvent* event) {
  // type() first, so that most events pass without a cast; the cast checks
  // that the event is of the class its type promises.
  auto* input = event->type() == QEvent::InputMethod ? dynamic_cast<QInputMethodEvent*>(event) : nullptr;
  const auto* key = event->type() == QEvent::KeyPress ? dynamic_cast<const QKeyEvent*>(event) : nullptr;
  if (watched == m_field && input != nullptr) {
    m_preedit = input->preeditString();
    m_field->event(input);
    UpdateResults();
    return true;
  }
  if (watched == m_field && key != nullptr) {
    switch (key->key()) {
      case Qt::Key_Up:
        MoveHighlight(-1);
        return true;
      case Qt::Key_Down:
        MoveHighlight(1);
        return true;
      case Qt::Key_PageUp:
        MoveHighlight(-kSearchRows);
        return true;
      case Qt::Key_PageDown:
        MoveHighlight(kSearchRows);
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        Pick(m_list->currentIndex());
        return true;
      case Qt::Key_Escape:
        CloseSearch();
        return true;
      default:
        return false;
    }
  }
  // Typing into the open list moves on to the search.
  if (m_listPrepared && watched == view()) {
    if (key != nullptr && IsSearchText(*key)) {
      const QString text = key->text();
      hidePopup();
      OpenSearch();
      m_field->insert(text);
      return true;
    }
    if (input != nullptr && (!input->commitString().isEmpty() || !input->preeditString().isEmpty())) {
      hidePopup();
      OpenSearch();
      QCoreApplication::sendEvent(m_field, input);
      return true;
    }
  }
  return QComboBox::eventFilter(watched, event);
}

}  // namespace varnok::ui
