// SPDX-License-Identifier: GPL-3.0-or-later
// A save's summary for the chooser's tooltips: its time, carried items and
// how full its box is.
#include "ui/SaveSummary.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>

#include "items/ItemTable.h"
#include "savefile/SaveFile.h"
#include "ui/Messages.h"
#include "ui/SlotLabel.h"

namespace varnok::ui {

QString SaveSummary(const std::string& pathForCore, FileAccess& files, Language language) {
  Inventory inventory;
  std::optional<LoadedFile> loaded;
  const SaveResult result = LoadSave(pathForCore, inventory, loaded, files);
  if (!result.ok()) {
    const QString detail = FailureDetail(result, language);
    return LoadFailureMessage(result, language) + (detail.isEmpty() ? QString() : QLatin1Char('\n') + detail);
  }
  QStringList lines;
  std::error_code error;
#ifdef Q_OS_WIN
  // The Win32 file layer's paths are UTF-8; a narrow path here would be
  // read in the ANSI code page.
  const std::filesystem::path file(std::u8string(pathForCore.begin(), pathForCore.end()));
#else
  const std::filesystem::path file(pathForCore);
#endif
  const auto written = std::filesystem::last_write_time(file, error);
  if (!error) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(written).time_since_epoch());
    lines.append(QCoreApplication::translate("varnok::ui::SaveSummary", "更新日時: ") +
                 QDateTime::fromSecsSinceEpoch(seconds.count()).toString(QStringLiteral("yyyy/MM/dd HH:mm")));
  }
  lines.append(QCoreApplication::translate("varnok::ui::SaveSummary", "所持アイテム:"));
  lines.append(CarriedItems(inventory, language));
  // The box by how full it is: 65 names would make a tip taller than the
  // window.
  const auto filled =
      std::count_if(inventory.box.begin(), inventory.box.end(), [](const ItemSlot& slot) { return slot.code != 0; });
  lines.append(QCoreApplication::translate("varnok::ui::SaveSummary", "アイテムボックス: %1 スロット中 %2 スロット使用")
                   .arg(kBoxSlotCount)
                   .arg(filled));
  return lines.join(QLatin1Char('\n'));
}

QStringList CarriedItems(const Inventory& inventory, Language language) {
  QStringList lines;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    const ItemSlot& slot = inventory.carried.at(i);
    if (slot.code == 0) {
      continue;
    }
    // Named as the editor's lists name it, so a shared name has its code.
    const QString shown = ShownItemName(slot.code, language);
    lines.append(
        QCoreApplication::translate("varnok::ui::SaveSummary", "%1. %2 ×%3").arg(i + 1).arg(shown).arg(slot.count));
  }
  if (lines.isEmpty()) {
    lines.append(QCoreApplication::translate("varnok::ui::SaveSummary", "（なし）"));
  }
  return lines;
}

std::optional<QPoint> SaveTipPosition(const QRect& room, const QRect& list, const QRect& entry, const QSize& tip) {
  constexpr int kGap = 2;
  const int x = std::clamp(entry.left(), room.left(), std::max(room.left(), room.right() + 1 - tip.width()));
  const int besideTop = std::clamp(entry.top(), room.top(), std::max(room.top(), room.bottom() + 1 - tip.height()));
  const QPoint above(x, entry.top() - kGap - tip.height());
  const QPoint right(list.right() + 1 + kGap, besideTop);
  const QPoint left(list.left() - kGap - tip.width(), besideTop);
  const QPoint below(x, list.bottom() + 1 + kGap);
  for (const QPoint& at : {above, right, left, below}) {
    if (room.contains(QRect(at, tip))) {
      return at;
    }
  }
  return std::nullopt;
}

}  // namespace varnok::ui
