// SPDX-License-Identifier: GPL-3.0-or-later
// A slot editor: the list of the 100 item names, with a search that opens
// as soon as the player types, and a list that tells shared names apart.
#pragma once

#include <QComboBox>

#include "ui/ItemSearchModel.h"
#include "ui/SharedNameDelegate.h"
#include "ui/SlotLabel.h"

class QLineEdit;
class QPainter;
class QListView;

namespace varnok::ui {

class SlotEditor final : public QComboBox {
  Q_OBJECT
 public:
  explicit SlotEditor(QWidget* parent);

  void showPopup() override;

  // The count shown inside the editor, right-aligned before the arrow
  // ("×15"; empty for none), and whether the slot waits for an apply,
  // which marks the name and the count alike.
  void SetCount(const QString& count, bool pending);
  // The count as painted: as set, or shortened where the name needs the
  // room (see LabelFor).
  [[nodiscard]] QString countText() const;
  [[nodiscard]] bool pendingMark() const { return m_pending; }
  // The name as painted: with its code where several items share it
  // ("ﾌｨﾙﾑ 68"), shortened where it and the count do not both fit.
  [[nodiscard]] QString paintedName() const;
  // Where the count is painted, in the editor's coordinates; empty for none.
  [[nodiscard]] QRect countRect() const;
  // The field the name and the count share, in the editor's coordinates.
  [[nodiscard]] QRect textField() const;
  // A frame in the highlight colour while a drag hovers over a slot that
  // would take it.
  void SetDropMark(bool marked);
  [[nodiscard]] bool dropMark() const { return m_dropMark; }
  // The language of the painted name; the list's entries come from the
  // model, which the window fills in the same language.
  void SetLanguage(Language language);

 signals:
  // A double click on the count.
  void countActivated();
  // The mouse moved far enough with the button down: a drag of this slot.
  void dragRequested();

 public:
  // The search's popup, field and result list; nullptr until first typed.
  [[nodiscard]] QWidget* searchPopup() const { return m_popup; }
  [[nodiscard]] QLineEdit* searchField() const { return m_field; }
  [[nodiscard]] QListView* searchList() const { return m_list; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PrepareList();
  void KeepListFontPlain();
  void BuildSearch();
  // The search's accessible names, in the language now in place.
  void NameSearch();
  void OpenSearch();
  void PlaceSearch();
  void UpdateResults();
  void ShowResults();
  void MoveHighlight(int step);
  void Pick(const QModelIndex& index);
  void CloseSearch();
  void KeepListBesideEditor();
  // The editor on the screen, and the room the screen has below and above
  // it, in global pixels: where the open list and the search may go.
  struct ScreenRoom {
    QRect available;
    QRect editor;
    int below = 0;
    int above = 0;
  };
  [[nodiscard]] ScreenRoom RoomOnScreen() const;
  [[nodiscard]] const SlotLabel& LabelIn(const QRect& field) const;
  [[nodiscard]] QRect CountRectIn(const QRect& field) const;
  [[nodiscard]] QString NameFor(const QRect& field) const;
  void PaintDropMark(QPainter& painter) const;

  bool m_listPrepared = false;
  int m_rowCap = 0;  // the most rows the window asked for
  QWidget* m_popup = nullptr;
  QLineEdit* m_field = nullptr;
  QString m_preedit;  // the input method's text not yet committed
  QListView* m_list = nullptr;
  ItemSearchModel* m_results = nullptr;
  QString m_count;
  bool m_pending = false;
  // A left press that has not yet become a click or a drag.
  bool m_pressed = false;
  bool m_pressOpensList = false;
  QPoint m_pressAt;
  bool m_dropMark = false;
  Language m_language = Language::Japanese;
  // The last label painted, what it was made for, and its count's width.
  mutable SlotLabel m_label;
  mutable int m_labelCode = -1;
  mutable QString m_labelCount;
  mutable int m_labelWidth = -1;
  mutable int m_labelCountWidth = 0;
};

}  // namespace varnok::ui
