// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window's layout, load, apply, save and about, and around them
// the session's cues, context menus, undo and redo, and questions.
#include "ui/Form2.h"

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include "items/ItemTable.h"
#include "ui/CountWindow.h"
#include "ui/Messages.h"
#include "ui/Notices.h"
#include "ui/Questions.h"
#include "ui/ShownName.h"
#include "ui/SlotEditor.h"

namespace varnok::ui {

namespace {

using enum ControlKind;

constexpr int kClientWidth = 10740;
constexpr int kClientHeight = 7710;

constexpr ControlRow kForm2[] = {
    {"Label4(0)", Label, {120, 240, 1695, 255}, "持参アイテム一覧", 9.75},
    {"Command1", Button, {3720, 120, 2295, 375}, "所持アイテム変更"},
    {"Command2", Button, {6120, 120, 2295, 375}, "ｱｲﾃﾑﾎﾞｯｸｽ内変更"},
    {"Command4", Button, {8520, 120, 975, 375}, "ﾃﾞｰﾀ保存", 8.25},
    {"Command3", Button, {9600, 120, 975, 375}, "戻る"},
    {"Label4(9)", Label, {120, 1560, 3135, 255}, "アイテムボックス内アイテム一覧", 9.75},
};

// The slot grid: four columns; carried rows at 600 and 1080; the box grid
// continues the columns in rows 360 apart from 1560, its first two cells
// taken by the box heading.
constexpr int kColumns[] = {360, 3000, 5640, 8280};
constexpr int kEditorWidth = 2295;
constexpr int kEditorHeight = 300;
constexpr int kNumberOffset = 240;
constexpr int kNumberSize = 255;
constexpr double kNumberPointSize = 11.25;
constexpr int kCarriedTops[] = {600, 1080};
constexpr int kBoxTop = 1560;
constexpr int kBoxRowStep = 360;
constexpr std::size_t kBoxFirstCell = 2;

TwipRect CarriedCell(std::size_t i) { return {kColumns[i % 4], kCarriedTops[i / 4], kEditorWidth, kEditorHeight}; }

TwipRect BoxCell(std::size_t i) {
  const std::size_t cell = i + kBoxFirstCell;
  return {kColumns[cell % 4], kBoxTop + kBoxRowStep * static_cast<int>(cell / 4), kEditorWidth, kEditorHeight};
}

QString CodeAndCount(const ItemSlot& slot) {
  return QStringLiteral("コード %1 ／ 個数 %2").arg(slot.code).arg(slot.count);
}

QString SlotName(std::size_t slot) {
  return IsCarriedSlot(slot) ? QStringLiteral("所持アイテム %1").arg(slot + 1)
                             : QStringLiteral("アイテムボックス %1").arg(slot - kCarriedSlotCount + 1);
}

QString FromTable(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

QString ItemName(ItemCode code) {
  const std::string_view name = NameOf(code);
  return name.empty() ? QStringLiteral("コード %1").arg(code) : FromTable(name);
}

QString StepText(const SessionStep& step) {
  switch (step.kind) {
    case StepKind::Pick:
      return QStringLiteral("名前の選択（%1）").arg(SlotName(step.slot));
    case StepKind::ApplyCarried:
      return QStringLiteral("所持アイテム変更");
    case StepKind::ApplyBox:
      return QStringLiteral("ｱｲﾃﾑﾎﾞｯｸｽ内変更");
    case StepKind::ChangeCount:
      return QStringLiteral("個数の変更（%1）").arg(SlotName(step.slot));
    case StepKind::DefaultCount:
      return QStringLiteral("標準の個数（%1）").arg(SlotName(step.slot));
    case StepKind::NudgeCount:
      return QStringLiteral("個数の変更（%1）").arg(SlotName(step.slot));
    case StepKind::AllDefaultCounts:
      return IsCarriedSlot(step.slot) ? QStringLiteral("すべての個数を標準に（持参アイテム）")
                                      : QStringLiteral("すべての個数を標準に（アイテムボックス）");
    case StepKind::EmptyBox:
      return QStringLiteral("ボックスを空にする");
  }
  return {};
}

// The three cues, each its own kind of mark so that they can be told apart
// together: a tint for a name not applied, bold for a slot that differs from
// the file, underline for a pair that breaks the pair rule.
enum Cue : unsigned { kPendingCue = 1U, kUnsavedCue = 2U, kPairCue = 4U };

// The pending tint: the palette's highlight laid over its button colour, so
// that it follows a dark scheme as well as a light one.
QPalette PendingPalette(const QPalette& inherited) {
  QPalette palette = inherited;
  const QColor base = inherited.color(QPalette::Button);
  const QColor mark = inherited.color(QPalette::Highlight);
  constexpr double kShare = 0.35;
  const QColor tint = QColor::fromRgbF(static_cast<float>(base.redF() + (mark.redF() - base.redF()) * kShare),
                                       static_cast<float>(base.greenF() + (mark.greenF() - base.greenF()) * kShare),
                                       static_cast<float>(base.blueF() + (mark.blueF() - base.blueF()) * kShare));
  for (const QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window}) {
    palette.setColor(role, tint);
  }
  return palette;
}

// The last line of every slot's tooltip: where the rest is found.
const QString kSlotHint = QStringLiteral("右クリック：個数など ／ 文字を打つと検索");

QString CountText(std::uint8_t count) { return QStringLiteral("×%1").arg(count); }

// Puts the focus back where it was once a question, notice or count
// window has closed, so the keyboard goes on where the player was.
class FocusKeeper {
 public:
  explicit FocusKeeper(QWidget& window) : m_window(window), m_focus(window.focusWidget()) {}
  FocusKeeper(const FocusKeeper&) = delete;
  FocusKeeper& operator=(const FocusKeeper&) = delete;
  FocusKeeper(FocusKeeper&&) = delete;
  FocusKeeper& operator=(FocusKeeper&&) = delete;
  ~FocusKeeper() {
    if (m_focus != nullptr && m_window.isVisible() && m_focus->isVisible()) {
      m_window.activateWindow();
      m_focus->setFocus(Qt::OtherFocusReason);
    }
  }

 private:
  QWidget& m_window;
  QPointer<QWidget> m_focus;
};

}  // namespace

// One undo step: the session computed both snapshots; undo and redo put one
// of them back and show it.
class SessionCommand final : public QUndoCommand {
 public:
  SessionCommand(Form2& form, const SessionStep& step) : QUndoCommand(StepText(step)), m_form(form), m_step(step) {}
  void undo() override { m_form.Replay(m_step, false); }
  // Also runs when the step is pushed: the session already holds `after`,
  // so that first run only shows it again.
  void redo() override { m_form.Replay(m_step, true); }
  // Picks merge with picks and nudges with nudges, each within one slot.
  [[nodiscard]] int id() const override {
    switch (m_step.kind) {
      case StepKind::Pick:
        return 1;
      case StepKind::NudgeCount:
        return 2;
      default:
        return -1;
    }
  }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* later = dynamic_cast<const SessionCommand*>(other);
    if (later == nullptr || !MergeSteps(m_step, later->m_step)) {
      return false;
    }
    // Back to the entry the slot showed before the first pick: no step.
    setObsolete(m_step.before == m_step.after);
    return true;
  }

 private:
  Form2& m_form;
  SessionStep m_step;
};

Form2::Form2(QWidget* parent, ProgramState& state, FileAccess& files, ModalHost& host)
    : Window(parent), m_state(state), m_files(files), m_host(host) {
  setObjectName(QStringLiteral("Form2"));
  SetUpWindow(*this, QStringLiteral("Varnok Ver1.00"), kClientWidth, kClientHeight, Border::FixedDialog);

  // The table sizes are the client area: the menu bar comes on top of it.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  m_menuBar = new QMenuBar(this);
  QAction* about = m_menuBar->addAction(QStringLiteral("Orlund"));
  about->setObjectName(QStringLiteral("Orlund"));
  // The menu's text stays as it is; F1 reaches it from the keyboard.
  about->setShortcut(QKeySequence::HelpContents);
  connect(about, &QAction::triggered, this, &Form2::OnAbout);
  layout->setMenuBar(m_menuBar);
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
  layout->addWidget(client);
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

  BuildControls(*client, kForm2);
  BuildEditors(*client);
  BuildActions();
  for (const auto& [name, carried] : {std::pair{"Label4(0)", true}, std::pair{"Label4(9)", false}}) {
    QLabel* heading = FindLabel(*client, name);
    heading->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(heading, &QWidget::customContextMenuRequested, this,
            [this, heading, list = carried](const QPoint& at) { OpenListMenu(list, heading->mapToGlobal(at)); });
  }

  connect(FindButton(*client, "Command1"), &QPushButton::clicked, this, &Form2::OnApplyCarried);
  connect(FindButton(*client, "Command2"), &QPushButton::clicked, this, &Form2::OnApplyBox);
  connect(FindButton(*client, "Command4"), &QPushButton::clicked, this, &Form2::OnSave);
  connect(FindButton(*client, "Command3"), &QPushButton::clicked, this, &QDialog::accept);
  // No button is pressed by Enter: in a slot editor it would press an
  // apply button for a list the user is not editing.
  for (const char* name : {"Command1", "Command2", "Command3", "Command4"}) {
    QPushButton* button = FindButton(*client, name);
    button->setAutoDefault(false);
    button->setDefault(false);
  }
}

void Form2::BuildEditors(QWidget& client) {
  QStringList names;
  names.reserve(static_cast<qsizetype>(kNamedItemCount));
  for (const std::string_view name : ItemTable) {
    names.append(FromTable(name));
  }
  // One model for all 73 editors: the list index is the item code.
  m_names.setStringList(names);

  auto makeEditor = [&](const QString& name, const TwipRect& cell, const QString& number, Qt::Alignment alignment,
                        std::size_t slot) {
    const QString accessibleName = SlotName(slot);
    auto* label = new QLabel(number, &client);
    label->setObjectName(QStringLiteral("Number ") + name);
    label->setFont(WindowFont(kNumberPointSize));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setGeometry(ToPixels({cell.left - kNumberOffset, cell.top, kNumberSize, kNumberSize}));

    auto* editor = new SlotEditor(&client);
    editor->setObjectName(name);
    editor->setModel(&m_names);
    editor->setEditable(false);
    editor->setMaxVisibleItems(20);
    // The size adjust policy stays at its default: with a fixed geometry
    // nothing asks for a size hint, so no name is measured, while setting
    // any policy would build each editor's popup list at once.
    editor->setGeometry(ToPixels(cell));
    // Windows reads the editor's own name; Linux reads its label's, through
    // the buddy relation, and takes the shown text as the editor's name.
    editor->setAccessibleName(accessibleName);
    label->setAccessibleName(accessibleName);
    label->setBuddy(editor);
    // Programmatic changes are made under a signal blocker, so any index
    // change that arrives here comes from the user.
    connect(editor, &QComboBox::currentIndexChanged, this, [this, slot](int index) { OnPicked(slot, index); });
    connect(editor, &SlotEditor::countActivated, this, [this, slot] { ChangeCount(slot); });
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QWidget::customContextMenuRequested, this,
            [this, editor](const QPoint& at) { OpenContextMenu(editor, editor->mapToGlobal(at)); });
    return editor;
  };

  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    m_carried[i] = makeEditor(QStringLiteral("Combo2(%1)").arg(i), CarriedCell(i), QStringLiteral("%1:").arg(i + 1),
                              Qt::AlignRight, i);
  }
  for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
    m_box[i] = makeEditor(QStringLiteral("Combo3(%1)").arg(i), BoxCell(i), QString::number(i + 1), Qt::AlignHCenter,
                          kCarriedSlotCount + i);
  }
}

void Form2::BuildActions() {
  m_undo = new QUndoStack(this);
  m_undoAction = m_undo->createUndoAction(this, QStringLiteral("元に戻す"));
  m_undoAction->setObjectName(QStringLiteral("Undo"));
  m_undoAction->setShortcuts(QKeySequence::Undo);
  m_redoAction = m_undo->createRedoAction(this, QStringLiteral("やり直す"));
  m_redoAction->setObjectName(QStringLiteral("Redo"));
  m_redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

  auto* apply = new QAction(this);
  apply->setObjectName(QStringLiteral("ApplyFocused"));
  apply->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  connect(apply, &QAction::triggered, this, &Form2::OnApplyFocused);

  auto* save = new QAction(this);
  save->setObjectName(QStringLiteral("Save"));
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(save, &QAction::triggered, this, &Form2::OnSave);

  auto* menuKey = new QAction(this);
  menuKey->setObjectName(QStringLiteral("ContextMenuKey"));
  menuKey->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
  connect(menuKey, &QAction::triggered, this, &Form2::OnContextMenuKey);

  auto* changeCount = new QAction(this);
  changeCount->setObjectName(QStringLiteral("ChangeCountKey"));
  changeCount->setShortcut(QKeySequence(Qt::Key_F2));
  connect(changeCount, &QAction::triggered, this, [this] {
    if (const std::optional<std::size_t> slot = SlotOf(focusWidget())) {
      ChangeCount(*slot);
    }
  });
  addAction(changeCount);

  struct Nudge {
    const char* name = nullptr;
    QKeyCombination keys;
    int delta = 0;
  };
  const auto nudges = std::to_array<Nudge>({
      {"CountUp", Qt::CTRL | Qt::Key_Up, 1},
      {"CountDown", Qt::CTRL | Qt::Key_Down, -1},
      {"CountUp10", Qt::CTRL | Qt::SHIFT | Qt::Key_Up, 10},
      {"CountDown10", Qt::CTRL | Qt::SHIFT | Qt::Key_Down, -10},
  });
  for (const Nudge& nudge : nudges) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromUtf8(nudge.name));
    action->setShortcut(QKeySequence(nudge.keys));
    connect(action, &QAction::triggered, this, [this, delta = nudge.delta] {
      if (const std::optional<std::size_t> slot = SlotOf(focusWidget())) {
        NudgeCount(*slot, delta);
      }
    });
    addAction(action);
  }

  // ↑ and ↓ change the item, as in every combo box; Ctrl with ← → Home End
  // moves through the grid in slot order.
  struct Move {
    const char* name = nullptr;
    QKeyCombination keys;
    int step = 0;  // 0 and kSlotCount stand for the first and last slot
  };
  const auto moves = std::to_array<Move>({
      {"NextSlot", Qt::CTRL | Qt::Key_Right, 1},
      {"PreviousSlot", Qt::CTRL | Qt::Key_Left, -1},
      {"FirstSlot", Qt::CTRL | Qt::Key_Home, 0},
      {"LastSlot", Qt::CTRL | Qt::Key_End, static_cast<int>(kSlotCount)},
  });
  for (const Move& move : moves) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromUtf8(move.name));
    action->setShortcut(QKeySequence(move.keys));
    connect(action, &QAction::triggered, this, [this, step = move.step] { MoveFocus(step); });
    addAction(action);
  }

  addActions({m_undoAction, m_redoAction, apply, save, menuKey});
}

void Form2::MoveFocus(int step) {
  std::size_t target = 0;
  if (step == static_cast<int>(kSlotCount)) {
    target = kSlotCount - 1;
  } else if (step != 0) {
    const std::optional<std::size_t> slot = SlotOf(focusWidget());
    if (!slot) {
      return;
    }
    const auto next = static_cast<std::ptrdiff_t>(*slot) + step;
    if (next < 0 || next >= static_cast<std::ptrdiff_t>(kSlotCount)) {
      return;
    }
    target = static_cast<std::size_t>(next);
  }
  EditorAt(target)->setFocus(Qt::TabFocusReason);
}

SaveResult Form2::Load() {
  SaveResult result = LoadSave(m_state.savePath, m_state.inventory, m_state.loaded, m_files);
  if (result.ok()) {
    m_session.emplace(m_state.inventory, m_state.loaded);
    m_undo->clear();
    // Named as the chooser lists it: savePath holds the name's bytes on
    // disk, which need not be UTF-8.
    setWindowTitle(QStringLiteral("Varnok Ver1.00 - %1[*]").arg(ShownFileNameOf(m_state.savePath)));
    ShowSlots(0, kSlotCount);
    // The keyboard starts where the editing does: typing a name searches
    // in slot 1 at once.
    m_carried.at(0)->setFocus(Qt::OtherFocusReason);
  }
  return result;
}

SlotEditor* Form2::EditorAt(std::size_t slot) const {
  return IsCarriedSlot(slot) ? m_carried.at(slot) : m_box.at(slot - kCarriedSlotCount);
}

std::optional<std::size_t> Form2::SlotOf(const QWidget* widget) const {
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    if (EditorAt(i) == widget) {
      return i;
    }
  }
  return std::nullopt;
}

void Form2::ShowSlots(std::size_t first, std::size_t last) {
  for (std::size_t i = first; i < last; ++i) {
    QComboBox* editor = EditorAt(i);
    const int index = m_session->editors().shown[i];
    if (editor->currentIndex() != index) {
      const QSignalBlocker blocker(editor);
      editor->setCurrentIndex(index);
    }
    ShowCues(i);
  }
  ShowModified();
}

void Form2::ShowAllCues() {
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    ShowCues(i);
  }
  ShowModified();
}

void Form2::ShowModified() {
  setWindowModified(m_session && m_session->UnsavedCount() + m_session->PendingCount() > 0);
}

void Form2::ShowCues(std::size_t slot) {
  const EditSession& session = *m_session;
  SlotEditor* editor = EditorAt(slot);
  const ItemSlot& stored = session.Slot(slot);
  const bool pending = session.IsPending(slot);
  QString tip;
  QStringList description;
  unsigned cues = 0;
  // What the slot shows: the stored count, or, while a new name waits, the
  // count that applying it will give.
  QString count;
  if (pending) {
    cues |= kPendingCue;
    const int shown = session.editors().shown[slot];
    const auto code = static_cast<ItemCode>(std::max(shown, 0));
    const std::uint8_t willHold = code == stored.code ? stored.count : DefaultCount(code);
    if (code != 0) {
      count = CountText(willHold);
    }
    tip = QStringLiteral("反映すると：%1 ／ 個数 %2\n未反映").arg(ItemName(code)).arg(willHold);
    description.append(QStringLiteral("未反映"));
    if (!session.IsUnsaved(slot)) {
      tip += QStringLiteral("\nファイル: ") + CodeAndCount(session.FileSlot(slot));
    }
  } else {
    tip = CodeAndCount(stored);
    if (stored.code != 0) {
      count = CountText(stored.count);
    }
  }
  if (!count.isEmpty()) {
    description.append(QStringLiteral("個数 %1").arg(count.mid(1)));
  }
  editor->SetCount(count, pending);
  if (session.IsUnsaved(slot)) {
    cues |= kUnsavedCue;
    tip += QStringLiteral("\nファイル: ") + CodeAndCount(session.FileSlot(slot));
    description.append(QStringLiteral("保存していない変更あり"));
  }
  if (session.IsPairBroken(slot)) {
    cues |= kPairCue;
    const std::size_t first = slot / 2 * 2 + 1;
    tip += QStringLiteral("\n２マス必要なアイテムは %1・%2 番のように組で設定してください").arg(first).arg(first + 1);
    description.append(QStringLiteral("組の設定が必要"));
  }
  tip += QLatin1Char('\n') + kSlotHint;
  if (editor->toolTip() != tip) {
    editor->setToolTip(tip);
  }
  const QString joined = description.join(QStringLiteral("、"));
  if (editor->accessibleDescription() != joined) {
    editor->setAccessibleDescription(joined);
  }
  if (cues == m_cues.at(slot)) {
    return;
  }
  const unsigned was = m_cues.at(slot);
  m_cues.at(slot) = cues;
  if (((was ^ cues) & kPendingCue) != 0) {
    editor->setPalette((cues & kPendingCue) != 0 ? PendingPalette(editor->parentWidget()->palette()) : QPalette());
  }
  if (((was ^ cues) & (kUnsavedCue | kPairCue)) != 0) {
    editor->setFont(CueFont(editor->parentWidget()->font(), (cues & kUnsavedCue) != 0, (cues & kPairCue) != 0));
  }
}

void Form2::OnPicked(std::size_t slot, int index) {
  if (!m_session) {
    return;
  }
  if (const std::optional<SessionStep> step = m_session->Pick(slot, index)) {
    // Pushing shows the step, and a pick in a carried slot may mend a
    // marked pair.
    Push(*step);
  }
}

void Form2::Push(const SessionStep& step) { m_undo->push(new SessionCommand(*this, step)); }

void Form2::Replay(const SessionStep& step, bool redo) {
  if (redo) {
    m_session->Redo(step);
  } else {
    m_session->Undo(step);
  }
  ShowSlots(0, kSlotCount);
}

bool Form2::ApplyCarriedNow() {
  const ApplyResult result = m_session->ApplyCarried();
  if (result.outcome == ApplyOutcome::Refused) {
    ShowSlots(0, kCarriedSlotCount);
    const FocusKeeper keeper(*this);
    Form6 warning(this);
    m_host.ShowModal(warning);
    return false;
  }
  // The editors are set from the new codes, which shows the same texts as
  // the rules return and keeps shared names on their code.
  ShowSlots(0, kCarriedSlotCount);
  if (result.step) {
    Push(*result.step);
  }
  return true;
}

void Form2::ApplyBoxNow() {
  const ApplyResult result = m_session->ApplyBox();
  ShowSlots(kCarriedSlotCount, kSlotCount);
  if (result.step) {
    Push(*result.step);
  }
}

void Form2::OnApplyCarried() {
  if (m_session) {
    ApplyCarriedNow();
  }
}

void Form2::OnApplyBox() {
  if (m_session) {
    ApplyBoxNow();
  }
}

void Form2::OnApplyFocused() {
  const std::optional<std::size_t> slot = SlotOf(focusWidget());
  if (!slot) {
    return;
  }
  if (IsCarriedSlot(*slot)) {
    OnApplyCarried();
  } else {
    OnApplyBox();
  }
}

bool Form2::SaveNow() {
  // Nothing to save before a load has worked.
  if (!m_session || !m_state.loaded) {
    return false;
  }
  const SaveResult result = WriteSave(m_state.savePath, *m_state.loaded, m_state.inventory, m_files);
  // Whatever happened, the loaded region now holds what the file is known
  // to hold, and the cues follow it.
  ShowAllCues();
  const FocusKeeper keeper(*this);
  if (result.ok()) {
    // Qt merges no step into the one at the clean index: the next pick or
    // count key in the same slot starts a step of its own, so undo stops
    // at what was saved.
    m_undo->setClean();
    Form4 saved(this);
    m_host.ShowModal(saved);
    return true;
  }
  Form8 failed(this, SaveFailureMessage(result), FailureDetail(result));
  m_host.ShowModal(failed);
  return false;
}

bool Form2::ApplyPendingNow() {
  // The carried apply goes first: if its pair rule refuses, its warning
  // shows and nothing else happens.
  if (m_session->PendingCarriedCount() > 0 && !ApplyCarriedNow()) {
    return false;
  }
  if (m_session->PendingBoxCount() > 0) {
    ApplyBoxNow();
  }
  return true;
}

void Form2::OnSave() {
  const FocusKeeper keeper(*this);
  if (m_session && m_session->PendingCount() > 0) {
    SaveQuestion question(this, m_session->PendingCount());
    const int answer = m_host.Ask(question);
    if (answer == QuestionWindow::First) {
      if (!ApplyPendingNow()) {
        return;
      }
    } else if (answer != QuestionWindow::Second) {
      return;
    }
  }
  SaveNow();
}

void Form2::done(int result) {
  if (m_session) {
    const std::size_t unsaved = m_session->UnsavedCount();
    const std::size_t pending = m_session->PendingCount();
    if (unsaved + pending > 0) {
      const FocusKeeper keeper(*this);
      CloseQuestion question(this, unsaved, pending);
      const int answer = m_host.Ask(question);
      if (answer == QuestionWindow::First) {
        // A refused apply or a failed save keeps the editor open with its
        // warning or notice, so nothing is lost on the way out.
        if (pending > 0 && !ApplyPendingNow()) {
          return;
        }
        if (!SaveNow()) {
          return;
        }
      } else if (answer != QuestionWindow::Second) {
        return;
      }
    }
  }
  Window::done(result);
}

void Form2::OnContextMenuKey() {
  if (auto* editor = qobject_cast<QComboBox*>(focusWidget()); editor != nullptr && SlotOf(editor)) {
    OpenContextMenu(editor);
  }
}

void Form2::OpenContextMenu(QComboBox* editor) {
  OpenContextMenu(editor, editor->mapToGlobal(QPoint(0, editor->height())));
}

void Form2::OpenContextMenu(QComboBox* editor, const QPoint& at) {
  const std::optional<std::size_t> found = SlotOf(editor);
  if (!found || !m_session) {
    return;
  }
  // The menu key may arrive both as a shortcut and as a context menu event.
  if (m_menu != nullptr && m_menu->isVisible()) {
    return;
  }
  delete m_menu;
  const std::size_t slot = *found;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("SlotMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* change = menu->addAction(QStringLiteral("個数を変更…"));
  change->setObjectName(QStringLiteral("ChangeCount"));
  connect(change, &QAction::triggered, this, [this, slot] { ChangeCount(slot); });
  QAction* reset = menu->addAction(QStringLiteral("標準の個数に戻す"));
  reset->setObjectName(QStringLiteral("DefaultCount"));
  connect(reset, &QAction::triggered, this, [this, slot] { ResetCount(slot); });
  // The keys are named here, in the menu, where a player looks for them.
  struct Nudge {
    const char* name = nullptr;
    const char* text = nullptr;
    QKeyCombination keys;
    int delta = 0;
  };
  const auto nudges = std::to_array<Nudge>({
      {"MenuCountUp", "個数を 1 増やす", Qt::CTRL | Qt::Key_Up, 1},
      {"MenuCountDown", "個数を 1 減らす", Qt::CTRL | Qt::Key_Down, -1},
      {"MenuCountUp10", "個数を 10 増やす", Qt::CTRL | Qt::SHIFT | Qt::Key_Up, 10},
      {"MenuCountDown10", "個数を 10 減らす", Qt::CTRL | Qt::SHIFT | Qt::Key_Down, -10},
  });
  QList<QAction*> countActions = {change, reset};
  change->setShortcut(QKeySequence(Qt::Key_F2));
  for (const Nudge& nudge : nudges) {
    QAction* action = menu->addAction(QString::fromUtf8(nudge.text));
    action->setObjectName(QString::fromUtf8(nudge.name));
    action->setShortcut(QKeySequence(nudge.keys));
    connect(action, &QAction::triggered, this, [this, slot, delta = nudge.delta] { NudgeCount(slot, delta); });
    countActions.append(action);
  }
  for (QAction* action : countActions) {
    action->setShortcutVisibleInContextMenu(true);
  }
  if (!m_session->CanChangeCount(slot)) {
    // The count belongs to the item stored in the slot.
    const QString reason = m_session->IsPending(slot) ? QStringLiteral("名前を反映してから個数を変更できます")
                                                      : QStringLiteral("空きのスロットに個数はありません");
    for (QAction* action : countActions) {
      action->setEnabled(false);
      action->setToolTip(reason);
    }
    QAction* why = menu->addAction(reason);
    why->setObjectName(QStringLiteral("Reason"));
    why->setEnabled(false);
    menu->setToolTipsVisible(true);
  }
  menu->addSeparator();
  AddListActions(*menu, IsCarriedSlot(slot));
  menu->addSeparator();
  menu->addAction(m_undoAction);
  menu->addAction(m_redoAction);
  m_menu = menu;
  menu->popup(at);
}

void Form2::ChangeCount(std::size_t slot) {
  if (!m_session || !m_session->CanChangeCount(slot)) {
    return;
  }
  const ItemSlot stored = m_session->Slot(slot);
  const FocusKeeper keeper(*this);
  CountWindow window(this, SlotName(slot) + QStringLiteral("：") + ItemName(stored.code), stored.count);
  if (m_host.Ask(window) != QDialog::Accepted) {
    return;
  }
  if (const std::optional<SessionStep> step = m_session->SetCount(slot, window.count())) {
    Push(*step);
  }
}

void Form2::ResetCount(std::size_t slot) {
  if (!m_session) {
    return;
  }
  if (const std::optional<SessionStep> step = m_session->ResetCount(slot)) {
    Push(*step);
  }
}

void Form2::NudgeCount(std::size_t slot, int delta) {
  if (!m_session) {
    return;
  }
  if (const std::optional<SessionStep> step = m_session->NudgeCount(slot, delta)) {
    Push(*step);
  }
}

void Form2::ResetAllCounts(bool carried) {
  if (!m_session) {
    return;
  }
  if (const std::optional<SessionStep> step = m_session->ResetAllCounts(carried)) {
    Push(*step);
  }
}

void Form2::EmptyBox() {
  if (!m_session) {
    return;
  }
  if (const std::optional<SessionStep> step = m_session->EmptyBox()) {
    Push(*step);
  }
}

void Form2::AddListActions(QMenu& menu, bool carried) {
  QAction* counts = menu.addAction(QStringLiteral("すべての個数を標準に戻す"));
  counts->setObjectName(QStringLiteral("AllDefaultCounts"));
  connect(counts, &QAction::triggered, this, [this, carried] { ResetAllCounts(carried); });
  if (!carried) {
    QAction* empty = menu.addAction(QStringLiteral("ボックスを空にする"));
    empty->setObjectName(QStringLiteral("EmptyBox"));
    connect(empty, &QAction::triggered, this, [this] { EmptyBox(); });
  }
}

void Form2::OpenListMenu(bool carried, const QPoint& at) {
  if (!m_session) {
    return;
  }
  delete m_menu;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("ListMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  AddListActions(*menu, carried);
  m_menu = menu;
  menu->popup(at);
}

void Form2::OnAbout() {
  const FocusKeeper keeper(*this);
  Form5 about(this);
  m_host.ShowModal(about);
}

}  // namespace varnok::ui
