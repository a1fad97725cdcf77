// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window's cues: what each slot editor shows, its tooltip and
// marks, and the caption's modified mark.
#include "ui/Form2.h"

#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QSignalBlocker>

#include "ui/Form2Parts.h"
#include "ui/SlotEditor.h"
#include "ui/SlotLabel.h"

namespace varnok::ui {

namespace {

QString CodeAndCount(const ItemSlot& slot) { return Form2::tr("コード %1 ／ 個数 %2").arg(slot.code).arg(slot.count); }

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
QString SlotHint() { return Form2::tr("右クリック：個数など ／ 文字を打つと検索"); }

QString CountText(std::uint8_t count) { return Form2::tr("×%1").arg(count); }

}  // namespace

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
    const ItemSlot willHold = session.WaitingSlot(slot);
    if (willHold.code != 0) {
      count = CountText(willHold.count);
    }
    tip = Form2::tr("反映すると：%1 ／ 個数 %2\n未反映")
              .arg(ShownItemName(willHold.code, m_state.language))
              .arg(willHold.count);
    description.append(Form2::tr("未反映"));
    if (!session.IsUnsaved(slot)) {
      tip += Form2::tr("\nファイル: ") + CodeAndCount(session.FileSlot(slot));
    }
  } else {
    tip = CodeAndCount(stored);
    if (stored.code != 0) {
      count = CountText(stored.count);
    }
  }
  if (!count.isEmpty()) {
    description.append(Form2::tr("個数 %1").arg(count.mid(1)));
  }
  editor->SetCount(count, pending);
  if (session.IsUnsaved(slot)) {
    cues |= kUnsavedCue;
    tip += Form2::tr("\nファイル: ") + CodeAndCount(session.FileSlot(slot));
    description.append(Form2::tr("保存していない変更あり"));
  }
  if (session.IsPairBroken(slot)) {
    cues |= kPairCue;
    const std::size_t first = slot / 2 * 2 + 1;
    tip += Form2::tr("\n２マス必要なアイテムは %1・%2 番のように組で設定してください").arg(first).arg(first + 1);
    description.append(Form2::tr("組の設定が必要"));
  }
  tip += QLatin1Char('\n') + SlotHint();
  if (editor->toolTip() != tip) {
    editor->setToolTip(tip);
  }
  // A screen reader reads the shown text, which is the same for every ﾌｨﾙﾑ:
  // the name says which one.
  const int shown = session.editors().shown[slot];
  const QString name =
      shown >= 0 && IsNameShared(static_cast<unsigned>(shown))
          ? Form2::tr("%1（%2）").arg(SlotName(slot), ShownItemName(static_cast<ItemCode>(shown), m_state.language))
          : SlotName(slot);
  if (editor->accessibleName() != name) {
    editor->setAccessibleName(name);
    // Linux reads the name of the editor's label.
    if (auto* label = editor->parentWidget()->findChild<QLabel*>(QStringLiteral("Number ") + editor->objectName(),
                                                                 Qt::FindDirectChildrenOnly)) {
      label->setAccessibleName(name);
    }
  }
  const QString joined = description.join(Form2::tr("、"));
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

}  // namespace varnok::ui
