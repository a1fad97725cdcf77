// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window's layout, load, apply, save, back and about, and the
// undo step that picks, applies and count changes push.
#include "ui/Form2.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "editing/MovesLine.h"
#include "items/ItemTable.h"
#include "savefile/Backup.h"
#include "ui/BackupsWindow.h"
#include "ui/Form2Parts.h"
#include "ui/LanguageMenu.h"
#include "ui/Messages.h"
#include "ui/Notices.h"
#include "ui/Questions.h"
#include "ui/SaveSummary.h"
#include "ui/ShownFileName.h"
#include "ui/SlotEditor.h"
#include "ui/SlotLabel.h"

namespace varnok::ui {

namespace {

using enum ControlKind;

constexpr int kClientWidth = 10740;
constexpr int kClientHeight = 7710;

constexpr ControlRow kForm2[] = {
    {"Label4(0)", Label, {120, 240, 1695, 255}, QT_TRANSLATE_NOOP("varnok::ui::Form2", "持参アイテム一覧"), 9.75},
    {"Command1", Button, {3720, 120, 2295, 375}, QT_TRANSLATE_NOOP("varnok::ui::Form2", "所持アイテム変更")},
    {"Command2", Button, {6120, 120, 2295, 375}, QT_TRANSLATE_NOOP("varnok::ui::Form2", "ｱｲﾃﾑﾎﾞｯｸｽ内変更")},
    {"Command4", Button, {8520, 120, 975, 375}, QT_TRANSLATE_NOOP("varnok::ui::Form2", "ﾃﾞｰﾀ保存"), 8.25},
    {"Command3", Button, {9600, 120, 975, 375}, QT_TRANSLATE_NOOP("varnok::ui::Form2", "戻る")},
    {"Label4(9)",
     Label,
     {120, 1560, 3135, 255},
     QT_TRANSLATE_NOOP("varnok::ui::Form2", "アイテムボックス内アイテム一覧"),
     9.75},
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

// A count step on a weapon pair changed both of its slots, and names both.
QString CountStepSlots(const SessionStep& step) {
  if (IsCarriedSlot(step.slot)) {
    const std::size_t partner = step.slot ^ 1U;
    if (SlotIn(step.before.applied, partner) != SlotIn(step.after.applied, partner)) {
      return PairName(step.slot);
    }
  }
  return SlotName(step.slot);
}

QString StepText(const SessionStep& step) {
  switch (step.kind) {
    case StepKind::Pick:
      return Form2::tr("名前の選択（%1）").arg(SlotName(step.slot));
    case StepKind::ApplyCarried:
      return Form2::tr("所持アイテム変更");
    case StepKind::ApplyBox:
      return Form2::tr("ｱｲﾃﾑﾎﾞｯｸｽ内変更");
    case StepKind::ChangeCount:
      return Form2::tr("個数の変更（%1）").arg(CountStepSlots(step));
    case StepKind::DefaultCount:
      return Form2::tr("標準の個数（%1）").arg(CountStepSlots(step));
    case StepKind::NudgeCount:
      return Form2::tr("個数の変更（%1）").arg(CountStepSlots(step));
    case StepKind::AllDefaultCounts:
      return IsCarriedSlot(step.slot) ? Form2::tr("すべての個数を標準に（持参アイテム）")
                                      : Form2::tr("すべての個数を標準に（アイテムボックス）");
    case StepKind::EmptyBox:
      return Form2::tr("ボックスを空にする");
    case StepKind::Move:
      // Always pushed with the move's own description.
      return Form2::tr("移動");
    case StepKind::MatchPair:
      return Form2::tr("組をそろえる（%1）").arg(PairName(step.slot));
    case StepKind::PasteList:
      return IsCarriedSlot(step.slot) ? Form2::tr("貼り付け（所持アイテム）")
                                      : Form2::tr("貼り付け（アイテムボックス）");
    case StepKind::Restore:
      return Form2::tr("バックアップから戻す");
  }
  return {};
}

// The entries of the editors' lists, by code: the table's names in
// Japanese, whose shared names the list paints with their code beside
// them; in English the core's distinct names, which carry it.
QStringList ItemNamesIn(Language language) {
  QStringList names;
  names.reserve(static_cast<qsizetype>(kNamedItemCount));
  for (unsigned code = 0; code < kNamedItemCount; ++code) {
    names.append(language == Language::English ? ShownItemName(code, language) : FromTable(NameOf(code)));
  }
  return names;
}

}  // namespace

// One undo step: the session computed both snapshots; undo and redo put one
// of them back and show it.
class SessionCommand final : public QUndoCommand {
 public:
  SessionCommand(Form2& form, const SessionStep& step, Form2::StepName name)
      : m_form(form), m_step(step), m_name(std::move(name)), m_steps(form.m_steps) {
    m_steps->push_back(this);
    Rename();
  }
  ~SessionCommand() override { std::erase(*m_steps, this); }
  SessionCommand(const SessionCommand&) = delete;
  SessionCommand& operator=(const SessionCommand&) = delete;
  SessionCommand(SessionCommand&&) = delete;
  SessionCommand& operator=(SessionCommand&&) = delete;
  // The name in the language now in place.
  void Rename() { setText(m_name ? m_name() : StepText(m_step)); }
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
  Form2::StepName m_name;
  // The window's list of its steps, which the stack may outlive.
  std::shared_ptr<std::vector<SessionCommand*>> m_steps;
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
  m_languageMenu = AddLanguageMenu(*m_menuBar, m_state);
  layout->setMenuBar(m_menuBar);
  // The hint line sits in the menu bar's free right part, so the client
  // area keeps its size and place.
  m_hint = new QLabel(m_menuBar);
  m_hint->setObjectName(QStringLiteral("HintLine"));
  m_hint->setAccessibleName(Form2::tr("お知らせ"));
  m_hint->setTextFormat(Qt::PlainText);
  m_hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* client = new QWidget(this);
  m_client = client;
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
  layout->addWidget(FitToScreen(client));
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

  BuildControls(*client, kForm2, "varnok::ui::Form2");
  BuildEditors(*client);
  BuildActions();
  BuildDrags();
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

QWidget* Form2::FitToScreen(QWidget* client) {
  const QScreen* shownOn = screen();
  if (shownOn == nullptr) {
    return client;
  }
  // The frame is not known before the window is shown: a title bar and a
  // border as the style draws them stand in for it.
  const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  const int border = 2 * std::max(4, style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this));
  const QRect available = shownOn->availableGeometry();
  const QSize room(available.width() - border, available.height() - border - title - m_menuBar->sizeHint().height());
  const QSize needed = client->size();
  if (needed.width() <= room.width() && needed.height() <= room.height()) {
    return client;
  }
  m_scroll = new QScrollArea(this);
  m_scroll->setObjectName(QStringLiteral("ClientScroll"));
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(false);
  m_scroll->setWidget(client);
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const bool tooTall = needed.height() > room.height();
  const bool tooWide = needed.width() + (tooTall ? bar : 0) > room.width();
  m_scroll->setFixedSize(std::min(needed.width() + (tooTall ? bar : 0), room.width()),
                         std::min(needed.height() + (tooWide ? bar : 0), room.height()));
  // The keys move the focus to slots out of sight: the view follows it.
  connect(qApp, &QApplication::focusChanged, m_scroll, [this, client](QWidget* /*old*/, QWidget* now) {
    if (now != nullptr && client->isAncestorOf(now)) {
      m_scroll->ensureWidgetVisible(now);
    }
  });
  return m_scroll;
}

void Form2::showEvent(QShowEvent* event) {
  Window::showEvent(event);
  PlaceHint();
  // Centred on the whole screen, a window cut to the free area could still
  // lie under a task bar: it moves inside that area.
  if (m_scroll != nullptr && screen() != nullptr) {
    const QRect available = screen()->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveLeft(
        std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() - frame.width() + 1)));
    frame.moveTop(
        std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() - frame.height() + 1)));
    move(frame.topLeft());
  }
}

// The menu bar's free part, right of its last menu, once it is laid out.
void Form2::PlaceHint() {
  const QList<QAction*> menus = m_menuBar->actions();
  const int menuEnd = menus.isEmpty() ? 0 : m_menuBar->actionGeometry(menus.last()).right() + 1;
  const int gap = TwipsToPixels(kColumns[0]) / 2;
  m_hint->setGeometry(menuEnd + gap, 0, std::max(0, m_menuBar->width() - menuEnd - 2 * gap), m_menuBar->height());
}

void Form2::ShowHint(const QString& text) {
  m_hint->setToolTip(text);
  m_hint->setAccessibleDescription(text);
  if (!m_menuBar->isVisible()) {
    m_hint->setText(text);
    return;
  }
  // A long line is cut short rather than cover the menu; the tooltip and
  // the accessible description keep all of it.
  PlaceHint();
  m_hint->setText(m_hint->fontMetrics().elidedText(text, Qt::ElideRight, m_hint->width()));
}

void Form2::ShowHintForms(const QStringList& forms) {
  if (forms.isEmpty()) {
    ShowHint(QString());
    return;
  }
  ShowHint(forms.front());
  if (!m_menuBar->isVisible()) {
    return;
  }
  // A shorter form says less but says it whole; only when even the
  // shortest does not fit is it cut.
  const QFontMetrics metrics = m_hint->fontMetrics();
  for (const QString& form : forms) {
    if (metrics.horizontalAdvance(form) <= m_hint->width()) {
      m_hint->setText(form);
      return;
    }
  }
  m_hint->setText(metrics.elidedText(forms.back(), Qt::ElideRight, m_hint->width()));
}

QStringList MovesLineShown(const CarriedMoves& moves, const CarriedList& now, Language language) {
  QStringList forms;
  for (const std::string& form : MovesLineForms(moves, now, language)) {
    forms.append(FromTable(form));
  }
  return forms;
}

void Form2::BuildEditors(QWidget& client) {
  // One model for all 73 editors: the list index is the item code.
  m_names.setStringList(ItemNamesIn(m_state.language));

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
    editor->SetLanguage(m_state.language);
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
                          SlotNumber(SlotList::Box, i));
  }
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
  return IsCarriedSlot(slot) ? m_carried.at(slot) : m_box.at(IndexInList(slot));
}

std::optional<std::size_t> Form2::SlotOf(const QWidget* widget) const {
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    if (EditorAt(i) == widget) {
      return i;
    }
  }
  return std::nullopt;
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

void Form2::Push(const SessionStep& step, StepName name) {
  // Whatever the line said belongs to an earlier step.
  ShowHint({});
  m_undo->push(new SessionCommand(*this, step, std::move(name)));
}

void Form2::Replay(const SessionStep& step, bool redo) {
  ShowHint({});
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
    {
      const FocusKeeper keeper(*this);
      Form6 warning(this);
      m_host.ShowModal(warning);
    }
    // The player goes on where the pair is mended, not on the button that
    // was pressed: typing there searches, Ctrl+→ reaches the other slot.
    ShowHint(FromTable(PairRuleLine(Text(m_state.language), m_session->CarriedTextsShown())));
    if (const std::optional<std::size_t> slot = m_session->FirstSlotBreakingPair(); slot && isVisible()) {
      activateWindow();
      EditorAt(*slot)->setFocus(Qt::OtherFocusReason);
    }
    return false;
  }
  // The editors are set from the new codes, which shows the same texts as
  // the rules return and keeps shared names on their code.
  ShowSlots(0, kCarriedSlotCount);
  const QStringList moved = MovesLineShown(result.moves, m_state.inventory.carried, m_state.language);
  if (result.step) {
    if (moved.front().isEmpty()) {
      Push(*result.step);
    } else {
      Push(*result.step, [this, step = *result.step, moves = result.moves, now = m_state.inventory.carried] {
        return StepText(step) + Form2::tr("：") + MovesLineShown(moves, now, m_state.language).front();
      });
    }
  }
  ShowHintForms(moved);
  // The player goes on with the item they were on, wherever it went.
  if (const std::optional<std::size_t> slot = SlotOf(focusWidget())) {
    for (const CarriedMove& move : result.moves.moves) {
      if (move.from == *slot) {
        EditorAt(move.to)->setFocus(Qt::OtherFocusReason);
        break;
      }
    }
  }
  return true;
}

void Form2::ApplyBoxNow() {
  const ApplyResult result = m_session->ApplyBox();
  ShowSlots(kFirstBoxSlot, kSlotCount);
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

bool Form2::SaveNow(bool withBackup) {
  // Nothing to save before a load has worked.
  if (!m_session || !m_state.loaded) {
    return false;
  }
  // The file as it was before this opening's first save goes to the
  // backups; later saves of the same opening need none.
  std::optional<BackupRequest> backup;
  if (withBackup && m_state.backups) {
    backup = m_state.backups;
    backup->time = LocalTimeNow();
  }
  const SaveResult result =
      WriteSave(m_state.savePath, *m_state.loaded, m_state.inventory, m_files, backup ? &*backup : nullptr);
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
  Form8 failed(this, SaveFailureMessage(result, m_state.language), FailureDetail(result, m_state.language));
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

void Form2::SaveAsked(bool withBackup) {
  FocusKeeper keeper(*this);
  if (m_session && m_session->PendingCount() > 0) {
    SaveQuestion question(this, m_session->PendingCount());
    const int answer = m_host.Ask(question);
    if (answer == QuestionWindow::First) {
      if (!ApplyPendingNow()) {
        keeper.KeepFocusWhereItIs();
        return;
      }
    } else if (answer != QuestionWindow::Second) {
      return;
    }
  }
  SaveNow(withBackup);
}

void Form2::OnRestoreFromBackup() {
  if (!m_session || !m_state.backups || m_state.backups->folders == nullptr) {
    return;
  }
  const FocusKeeper keeper(*this);
  FolderAccess& folders = *m_state.backups->folders;
  BackupPlace place;
  std::vector<BackupEntry> entries;
  IoStatus status;
  if (m_state.backups->root.empty()) {
    BackupOutcome none;
    none.problem = BackupProblem::NoPlace;
    Form8 failed(this, BackupFailureText(none, m_state.language), {});
    m_host.ShowModal(failed);
    return;
  }
  status = BackupPlaceFor(m_state.backups->root, m_state.savePath, folders, place);
  if (status.ok()) {
    status = ListBackups(place, folders, entries);
  }
  if (!status.ok()) {
    Form8 failed(this, Form2::tr("バックアップの一覧を読めませんでした。"), QString::fromStdString(status.reason));
    m_host.ShowModal(failed);
    return;
  }
  std::vector<BackupChoice> choices;
  for (const BackupEntry& entry : entries) {
    BackupChoice choice;
    choice.time = QString::fromStdString(ShownTime(entry.time));
    choice.summary = SaveSummary(entry.path, m_files, m_state.language);
    Inventory inventory;
    std::optional<LoadedFile> loaded;
    if (LoadSave(entry.path, inventory, loaded, m_files).ok()) {
      choice.carried = Form2::tr("所持アイテム: ") + CarriedItems(inventory, m_state.language).join(Form2::tr("、"));
      choice.differing = DifferingSlots(m_state.inventory, inventory);
      choice.inventory = inventory;
    }
    choices.push_back(std::move(choice));
  }
  const std::vector<BackupChoice> kept = choices;
  BackupsWindow window(this, std::move(choices), QString::fromStdString(place.folder));
  if (m_host.Ask(window) != BackupsWindow::Restore) {
    return;
  }
  const std::optional<std::size_t> chosen = window.chosen();
  if (!chosen || !kept.at(*chosen).inventory) {
    return;
  }
  const std::optional<SessionStep> step = m_session->RestoreFrom(*kept.at(*chosen).inventory);
  ShowSlots(0, kSlotCount);
  if (step) {
    Push(*step, [time = kept.at(*chosen).time] { return Form2::tr("バックアップから戻す（%1）").arg(time); });
  }
}

void Form2::done(int result) {
  if (m_session) {
    const std::size_t unsaved = m_session->UnsavedCount();
    const std::size_t pending = m_session->PendingCount();
    if (unsaved + pending > 0) {
      FocusKeeper keeper(*this);
      CloseQuestion question(this, unsaved, pending);
      const int answer = m_host.Ask(question);
      if (answer == QuestionWindow::First) {
        // A refused apply or a failed save keeps the editor open with its
        // warning or notice, so nothing is lost on the way out.
        if (pending > 0 && !ApplyPendingNow()) {
          keeper.KeepFocusWhereItIs();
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

void Form2::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    Retranslate();
  }
  Window::changeEvent(event);
}

void Form2::Retranslate() {
  RetranslateControls(*m_client, kForm2, "varnok::ui::Form2");
  RetranslateLanguageMenu(*m_languageMenu, m_state);
  m_hint->setAccessibleName(Form2::tr("お知らせ"));
  // What the line said was said in the other language.
  ShowHint({});
  DescribeButtons();
  // The steps are named again before the actions that show their names
  // are made.
  for (SessionCommand* step : *m_steps) {
    step->Rename();
  }
  MakeUndoActions();
  // The entries change their text, not their place: every editor keeps its
  // index, and with it what it shows and what waits to be applied.
  const QStringList names = ItemNamesIn(m_state.language);
  for (int code = 0; code < static_cast<int>(names.size()); ++code) {
    m_names.setData(m_names.index(code), names.at(code));
  }
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    EditorAt(slot)->SetLanguage(m_state.language);
  }
  if (m_session) {
    ShowSlots(0, kSlotCount);
  }
  PlaceHint();
}

void Form2::OnAbout() {
  const FocusKeeper keeper(*this);
  Form5 about(this);
  m_host.ShowModal(about);
}

}  // namespace varnok::ui
