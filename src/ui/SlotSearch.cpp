// SPDX-License-Identifier: GPL-3.0-or-later
// The slot editor's search: the popup that opens when the player types,
// its field and result list, and the keys and input-method text it takes.
#include <QApplication>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/SlotEditor.h"

namespace varnok::ui {

namespace {

constexpr int kSearchRows = 10;
constexpr int kSearchMinimumColumns = 18;  // in average character widths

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

void SlotEditor::NameSearch() {
  if (m_field != nullptr) {
    m_field->setAccessibleName(tr("アイテムを検索"));
    m_list->setAccessibleName(tr("見つかったアイテム"));
  }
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
  m_results = new ItemSearchModel(popup);
  m_results->setSourceModel(model());
  m_results->sort(0);
  m_list = new QListView(popup);
  m_list->setObjectName(QStringLiteral("ItemSearchList"));
  m_list->setModel(m_results);
  m_list->setItemDelegate(new SharedNameDelegate(m_list));
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setFocusPolicy(Qt::NoFocus);  // typing stays in the field
  m_list->setUniformItemSizes(true);
  layout->addWidget(m_field);
  layout->addWidget(m_list);
  NameSearch();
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
  const ScreenRoom room = RoomOnScreen();
  const int rowHeight = std::max(1, m_list->sizeHintForRow(0));
  const int frames = 2 * m_list->frameWidth() + 2 * m_popup->layout()->contentsMargins().top() + 2;
  const int wanted = m_field->sizeHint().height() + m_popup->layout()->spacing() + kSearchRows * rowHeight + frames;
  const int width = std::max(room.editor.width(), fontMetrics().averageCharWidth() * kSearchMinimumColumns);
  QRect place(room.editor.left(), room.editor.bottom() + 1, width, std::min(wanted, std::max(room.below, room.above)));
  if (wanted > room.below && room.above > room.below) {
    place.moveBottom(room.editor.top() - 1);
  }
  place.moveLeft(
      std::clamp(place.left(), room.available.left(), std::max(room.available.left(), room.available.right() - width)));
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
