// SPDX-License-Identifier: GPL-3.0-or-later
// What a slot paints for its item and count in the room it has: a name too
// long for it keeps the part that tells it from the other items' names.
#pragma once

#include <QString>

#include <functional>

#include "items/Language.h"

namespace varnok::ui {

// An item's name as the windows show it, in lists, slots and summaries: the
// core's distinct name, which in English starts with a capital as an entry
// of a list does ("Shotgun shells"). Inside the core's sentences (the moves
// line, a step's name) it stays as the core writes it.
[[nodiscard]] QString ShownItemName(unsigned code, Language language);

// How wide a text is drawn, in the field's pixels.
using TextWidth = std::function<int(const QString&)>;

struct SlotLabel {
  QString name;   // the shown name, whole or shortened with "…"
  QString count;  // "×15", "15" or empty where there is no room for it
  friend bool operator==(const SlotLabel&, const SlotLabel&) = default;
};

// What a slot whose text field is `fieldWidth` wide paints for `code` and
// its `count` ("×15", or empty for none), the count right-aligned after a
// space's gap. A name that does not fit keeps its distinguishing end whole
// and gives up the middle ("ｸﾞﾚﾈｰﾄﾞ…(硫酸弾)"); a name whose start alone
// tells it apart gives up its end after that start ("Nothing held, em…").
// Where even that does not fit, the count gives way first ("15", then
// nothing), and only where no count makes room the name is cut at its end
// beside the whole count. The name is the item's distinct name in
// `language`.
[[nodiscard]] SlotLabel LabelFor(int code, const QString& count, int fieldWidth, const TextWidth& width,
                                 Language language = Language::Japanese);

// The narrowest field in which LabelFor paints every item apart from every
// other, whatever their counts.
[[nodiscard]] int DistinctFieldWidth(const TextWidth& width, Language language = Language::Japanese);

}  // namespace varnok::ui
