// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window and the system clipboard: a slot or a whole list goes
// there as the loadout varnok-cli exports, under the program's own type and
// as plain text, so that it can be pasted into another save, a second
// Varnok or a text file; a loadout from any of these pastes back. The
// loadout library reads it and says why not; the move rules place it.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include <string>

#include "editing/ItemMoves.h"
#include "loadout/Loadout.h"
#include "ui/Form2.h"
#include "ui/Form2Parts.h"

namespace varnok::ui {

namespace {

// Which window and slot a cut or a copy came from, beside the loadout: a
// paste in this same window tells its own cut from anyone's copy.
QString SlotMimeType() { return QStringLiteral("application/x-varnok-slot"); }

QString ListName(bool carried) { return carried ? Form2::tr("所持アイテム") : Form2::tr("アイテムボックス"); }

// What the clipboard holds, as a loadout: ours by its type, else any text.
std::string ClipboardText(const QMimeData* data) {
  if (data == nullptr) {
    return {};
  }
  if (data->hasFormat(Form2::LoadoutMimeType())) {
    const QByteArray bytes = data->data(Form2::LoadoutMimeType());
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
  }
  if (data->hasText()) {
    return data->text().toStdString();
  }
  return {};
}

}  // namespace

QString Form2::LoadoutMimeType() { return QStringLiteral("application/x-varnok-loadout+json"); }

QMimeData* Form2::LoadoutData(std::size_t first, std::size_t last) const {
  // The markers a save would write, so that the loadout reads as the tool
  // would export the file once saved.
  const RegionBytes file = m_state.loaded ? m_state.loaded->region : RegionBytes{};
  const std::string json = LoadoutJson(SlotsOf(ComposeRegion(file, m_session->applied())), first, last);
  auto* data = new QMimeData;
  const QByteArray bytes(json.data(), static_cast<qsizetype>(json.size()));
  data->setData(LoadoutMimeType(), bytes);
  data->setText(QString::fromUtf8(bytes));
  return data;
}

QMimeData* Form2::SlotData(std::size_t slot) const {
  QMimeData* data = LoadoutData(slot, slot + 1);
  data->setData(SlotMimeType(), m_dragTag + ':' + QByteArray::number(static_cast<qulonglong>(slot)));
  return data;
}

std::optional<std::size_t> Form2::DraggedSlot(const QMimeData* data) const {
  if (data == nullptr || !data->hasFormat(SlotMimeType())) {
    return std::nullopt;
  }
  const QByteArray payload = data->data(SlotMimeType());
  const QByteArray tag = m_dragTag + ':';
  if (!payload.startsWith(tag)) {
    return std::nullopt;
  }
  bool ok = false;
  const qulonglong slot = payload.mid(tag.size()).toULongLong(&ok);
  if (!ok || slot >= kSlotCount) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(slot);
}

void Form2::CutOrCopy(std::size_t slot, bool cut) {
  if (!m_session) {
    return;
  }
  if (m_session->Slot(slot).code == 0) {
    ShowHint(FromTable(MoveRefusalText(Text(m_state.language), MoveRefusal::NothingToMove)));
    return;
  }
  // Like a file manager's cut: the item stays where it is until it is
  // pasted, so a cut that is never pasted loses nothing. Pasted elsewhere
  // (another save, a second Varnok) it is a copy.
  m_held = HeldSlot{slot, cut};
  QGuiApplication::clipboard()->setMimeData(SlotData(slot));
  ShowHint((cut ? Form2::tr("切り取り：") : Form2::tr("コピー：")) + SlotName(slot) +
           Form2::tr("（貼り付けは Ctrl+V）"));
}

std::optional<LoadoutRead> Form2::ClipboardLoadout() {
  const std::string text = ClipboardText(QGuiApplication::clipboard()->mimeData());
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    ShowHint(Form2::tr("貼り付けるものがありません（先に Ctrl+X か Ctrl+C）"));
    return std::nullopt;
  }
  LoadoutRead read = ReadLoadout(text);
  if (read.problem != LoadoutProblem::None) {
    ShowHint(Form2::tr("貼り付けられません：") + FromTable(LoadoutRefusal(Text(m_state.language), read)));
    return std::nullopt;
  }
  return read;
}

void Form2::Paste(std::size_t slot) {
  if (!m_session) {
    return;
  }
  QClipboard* clipboard = QGuiApplication::clipboard();
  // A cut or a copy of this window: as the keys always did, a cut moves
  // the item once, and a copy copies from its slot while that still holds
  // what was copied.
  std::optional<std::size_t> copiedHere;
  if (const std::optional<std::size_t> ours = DraggedSlot(clipboard->mimeData())) {
    const std::optional<HeldSlot> held = m_held;
    if (!held || held->slot != *ours) {
      ShowHint(Form2::tr("貼り付けるものがありません（先に Ctrl+X か Ctrl+C）"));
      return;
    }
    if (held->cut) {
      // A second paste would move whatever stands in its old slot now, or
      // elsewhere make a copy of what was moved.
      m_held.reset();
      clipboard->clear();
      MoveItem({MoveKind::Move, held->slot, slot});
      return;
    }
    copiedHere = held->slot;
  }
  const std::optional<LoadoutRead> read = ClipboardLoadout();
  if (!read) {
    return;
  }
  if (copiedHere && read->entries.size() == 1 && read->entries.front().item == m_session->Slot(*copiedHere)) {
    MoveItem({MoveKind::Copy, *copiedHere, slot});
    return;
  }
  if (read->entries.empty()) {
    ShowHint(Form2::tr("貼り付けるものがありません（ロードアウトにスロットがひとつもありません）"));
    return;
  }
  if (read->entries.size() > 1) {
    ShowHint(
        Form2::tr("リストのロードアウトです（%1 スロット）。見出しのメニューの「このリストに貼り付け」で貼り付けます")
            .arg(read->entries.size()));
    return;
  }
  ShowMove(m_session->Paste(read->entries.front().item, slot));
}

void Form2::CopyList(bool carried) {
  if (!m_session) {
    return;
  }
  const std::size_t first = carried ? 0 : kFirstBoxSlot;
  const std::size_t last = carried ? kFirstBoxSlot : kSlotCount;
  QGuiApplication::clipboard()->setMimeData(LoadoutData(first, last));
  // A copy holds the stored items, as every move acts on them.
  const std::size_t waiting = carried ? m_session->PendingCarriedCount() : m_session->PendingBoxCount();
  ShowHint(Form2::tr("コピー：%1の %2 スロット").arg(ListName(carried)).arg(last - first) +
           (waiting > 0 ? Form2::tr("（反映していない %1 スロットの名前は入っていません）").arg(waiting)
                        : Form2::tr("（貼り付けは見出しのメニューの「このリストに貼り付け」）")));
}

void Form2::PasteList(bool carried) {
  if (!m_session) {
    return;
  }
  const std::optional<LoadoutRead> read = ClipboardLoadout();
  if (!read) {
    return;
  }
  const SlotList list = carried ? SlotList::Carried : SlotList::Box;
  const LoadoutPut put = PutLoadout(m_session->applied(), read->entries, list);
  if (put.written == 0) {
    ShowHint(Form2::tr("貼り付けられません：このロードアウトには%1のスロットがありません").arg(ListName(carried)));
    return;
  }
  if (put.refused()) {
    ShowHint(Form2::tr("貼り付けられません：") +
             FromTable(MoveRefusalText(Text(m_state.language), MoveRefusal::PairRuleBroken)));
    return;
  }
  const std::optional<SessionStep> step = m_session->PutList(put.after, list);
  if (!step) {
    ShowHint(Form2::tr("貼り付けても何も変わりません"));
    return;
  }
  const QString what = Form2::tr("%1の %2 スロット").arg(ListName(carried)).arg(put.written);
  Push(*step, [carried, written = put.written] {
    return Form2::tr("貼り付け：") + Form2::tr("%1の %2 スロット").arg(ListName(carried)).arg(written);
  });
  QString hint = Form2::tr("貼り付け：") + what;
  if (put.leftOut > 0) {
    hint += Form2::tr("（もう一方のリストの %1 スロットは貼り付けていません）").arg(put.leftOut);
  }
  ShowHint(hint);
}

void Form2::AddClipboardActions(QMenu& menu, bool carried) {
  QAction* copy = menu.addAction(Form2::tr("このリストをコピー"));
  copy->setObjectName(QStringLiteral("CopyList"));
  connect(copy, &QAction::triggered, this, [this, carried] { CopyList(carried); });
  QAction* paste = menu.addAction(Form2::tr("このリストに貼り付け"));
  paste->setObjectName(QStringLiteral("PasteList"));
  connect(paste, &QAction::triggered, this, [this, carried] { PasteList(carried); });
}

}  // namespace varnok::ui
