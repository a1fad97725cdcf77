// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window: the 8 carried and 65 box slots as lists of item names,
// the two apply buttons, save, back, and the about menu; each slot's context
// menu, its cues, undo and redo, and the questions before work is lost.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QStringListModel>
#include <QUuid>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "editing/EditSession.h"
#include "editing/EditingRules.h"
#include "editing/ItemMoves.h"
#include "loadout/Loadout.h"
#include "savefile/FileAccess.h"
#include "savefile/SaveFile.h"
#include "ui/ModalHost.h"
#include "ui/ProgramState.h"
#include "ui/SlotEditor.h"
#include "ui/Toolkit.h"

class QComboBox;
class QKeySequence;
class QLabel;
class QMimeData;
class QMenuBar;
class QScrollArea;
class QUndoStack;

namespace varnok::ui {

class SessionCommand;

class Form2 final : public Window {
  Q_OBJECT
 public:
  Form2(QWidget* parent, ProgramState& state, FileAccess& files, ModalHost& host);

  // The load event: reads state.savePath and shows its slots. On failure
  // the window must not be shown; the state is as it was.
  SaveResult Load();

  [[nodiscard]] QComboBox* carriedEditor(std::size_t slot) const { return m_carried.at(slot); }
  [[nodiscard]] QComboBox* boxEditor(std::size_t slot) const { return m_box.at(slot); }
  [[nodiscard]] QMenuBar* menuBar() const { return m_menuBar; }
  [[nodiscard]] QUndoStack* undoStack() const { return m_undo; }
  // The line beside the menu that says what an apply moved, or why a key
  // did nothing; empty when there is nothing to say.
  [[nodiscard]] QLabel* hintLine() const { return m_hint; }
  // The scroll area around the slots where the editor is larger than the
  // screen; nullptr where it fits.
  [[nodiscard]] QScrollArea* clientScroll() const { return m_scroll; }
  // The context menu last opened, while it exists.
  [[nodiscard]] QMenu* contextMenu() const { return m_menu; }
  // Opens the context menu of the slot editor `editor` as a right click or
  // the menu key does.
  void OpenContextMenu(QComboBox* editor);
  // Opens the menu of a list's heading, as a right click on it does.
  void OpenListMenu(bool carried) { OpenListMenu(carried, mapToGlobal(QPoint())); }

  // The clipboard's type for a loadout (the JSON of varnok-cli export),
  // which also goes there as plain text.
  static QString LoadoutMimeType();

  // Leaving by 戻る, Esc or the close box asks first when work would be lost.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  friend class SessionCommand;

  // Building, load, apply, save and undo, in Form2.cpp.
  void BuildEditors(QWidget& client);
  // The client area itself, or a scroll area around it where the window at
  // its fixed size would not fit the screen.
  QWidget* FitToScreen(QWidget* client);
  void ShowHint(const QString& text);
  // The longest of `forms` (longest first) that fits the hint line at its
  // font; the first, whole, in its tooltip.
  void ShowHintForms(const QStringList& forms);
  void PlaceHint();
  void OnApplyCarried();
  void OnApplyBox();
  void OnSave() { SaveAsked(true); }
  // ﾃﾞｰﾀ保存, with or without the backup before the first save of an
  // opening.
  void SaveAsked(bool withBackup);
  // Lists the open save's backups and puts the chosen one's inventory into
  // the editor as one step.
  void OnRestoreFromBackup();
  void OnAbout();
  // Every text the window shows, again in the language now in place; the
  // slots, their names waiting to be applied and the undo steps stay.
  void Retranslate();
  void OnApplyFocused();
  // Apply and save without any question; true when the apply was not
  // refused or the save succeeded.
  bool ApplyCarriedNow();
  void ApplyBoxNow();
  // Applies both lists where names wait; false when the carried apply was
  // refused.
  bool ApplyPendingNow();
  bool SaveNow(bool withBackup = true);
  void OnPicked(std::size_t slot, int index);
  // `name` gives the step's name in the undo menu in the language in
  // place when it is called, in place of the step's usual name; it is
  // called again when the language changes.
  using StepName = std::function<QString()>;
  void Push(const SessionStep& step, StepName name = {});
  // Puts a step's snapshot back, as undo and redo do.
  void Replay(const SessionStep& step, bool redo);
  [[nodiscard]] SlotEditor* EditorAt(std::size_t slot) const;
  [[nodiscard]] std::optional<std::size_t> SlotOf(const QWidget* widget) const;

  // Keys, menus and the count actions they reach, in Form2Actions.cpp.
  void BuildActions();
  // Undo and redo, named in the language now in place; made again when it
  // changes, with the same keys, on the same stack.
  void MakeUndoActions();
  // Each button's tooltip: what it does and the keys that do it, named from
  // the sequences the shortcuts are made of.
  void DescribeButtons();
  void OnContextMenuKey();
  void OpenContextMenu(QComboBox* editor, const QPoint& at);
  void ChangeCount(std::size_t slot);
  void ResetCount(std::size_t slot);
  void NudgeCount(std::size_t slot, int delta);
  void ResetAllCounts(bool carried);
  // Gives the slot of its pair that lacks it the weapon the pair shows.
  void MatchPair(std::size_t slot);
  void EmptyBox();
  // Moving items, in Form2Moves.cpp: one request of the core's move rules
  // as one undo step, or a word in the hint line on why nothing moved.
  void MoveItem(const MoveRequest& request);
  void ShowMove(const SessionMove& result);
  void CutSlot(std::size_t slot) { CutOrCopy(slot, true); }
  void CopySlot(std::size_t slot) { CutOrCopy(slot, false); }
  void SendToOtherList(std::size_t slot);
  void BuildMoveActions();
  void AddMoveActions(QMenu& menu, std::size_t slot);
  // Dragging a slot onto another moves its item there, with Ctrl copies it.
  void BuildDrags();
  void StartDrag(std::size_t slot);
  bool HandleDropEvent(SlotEditor& editor, QEvent& event);
  // The clipboard, in Form2Clipboard.cpp: a slot's or a list's loadout on
  // it, and pasted from it. The data is new, for the clipboard or a drag to
  // own.
  [[nodiscard]] QMimeData* LoadoutData(std::size_t first, std::size_t last) const;
  [[nodiscard]] QMimeData* SlotData(std::size_t slot) const;
  // The slot a drag or a cut or copy holding `data` comes from, when it is
  // one of this window's slots.
  [[nodiscard]] std::optional<std::size_t> DraggedSlot(const QMimeData* data) const;
  void CutOrCopy(std::size_t slot, bool cut);
  void Paste(std::size_t slot);
  // The clipboard's loadout, or nullopt once the hint line says why there
  // is none to paste.
  std::optional<LoadoutRead> ClipboardLoadout();
  void CopyList(bool carried);
  void PasteList(bool carried);
  void AddClipboardActions(QMenu& menu, bool carried);
  // The list-wide actions, in a list heading's menu and in each slot's.
  void AddListActions(QMenu& menu, bool carried);
  void OpenListMenu(bool carried, const QPoint& at);
  // Ctrl with ← → Home End: `step` slots on, or 0 and kSlotCount for the
  // first and the last slot.
  void MoveFocus(int step);
  // Ctrl with PgUp PgDn: the slot above or below in the grid's columns.
  void MoveFocusRow(int rows);
  // Why the count of `slot` cannot change now; empty when it can.
  [[nodiscard]] QString CountBlockedReason(std::size_t slot) const;

  // The cues, in Form2Cues.cpp.
  // Sets the editors of slots [first, last) to what the session says they
  // show, with their tooltips and cues.
  void ShowSlots(std::size_t first, std::size_t last);
  void ShowCues(std::size_t slot);
  void ShowAllCues();
  // The caption's modified mark: on while anything differs from the file
  // or waits to be applied.
  void ShowModified();

  ProgramState& m_state;
  FileAccess& m_files;
  ModalHost& m_host;
  QStringListModel m_names;
  QMenuBar* m_menuBar = nullptr;
  QMenu* m_languageMenu = nullptr;
  QWidget* m_client = nullptr;
  QLabel* m_hint = nullptr;
  QScrollArea* m_scroll = nullptr;
  QUndoStack* m_undo = nullptr;
  QAction* m_undoAction = nullptr;
  QAction* m_redoAction = nullptr;
  QPointer<QMenu> m_menu;
  std::array<SlotEditor*, kCarriedSlotCount> m_carried{};
  std::array<SlotEditor*, kBoxSlotCount> m_box{};
  std::optional<EditSession> m_session;
  // The slot a cut or a copy holds until it is pasted.
  struct HeldSlot {
    std::size_t slot = 0;
    bool cut = false;
  };
  std::optional<HeldSlot> m_held;
  // Tells this window's dragged slots from another window's, in this
  // program or a second one.
  QByteArray m_dragTag = QUuid::createUuid().toByteArray();
  // Every undo step on the stack, to name them again when the language
  // changes; each step takes itself off when the stack deletes it, which
  // may be after this window is gone.
  std::shared_ptr<std::vector<SessionCommand*>> m_steps = std::make_shared<std::vector<SessionCommand*>>();
  // The cues each editor shows now, so that only a change touches it.
  std::array<unsigned, kSlotCount> m_cues{};
};

}  // namespace varnok::ui
