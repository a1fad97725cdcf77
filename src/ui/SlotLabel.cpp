// SPDX-License-Identifier: GPL-3.0-or-later
// Shortening a slot's name and count so that no two items read alike.
#include "ui/SlotLabel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "items/ItemTable.h"

namespace varnok::ui {

namespace {

constexpr QChar kEllipsis(0x2026);
constexpr QChar kCountSign(0x00D7);

// Half-width katakana carry their voiced marks as characters of their own;
// a cut between a kana and its mark would turn ﾊﾞ into ﾊ.
bool IsVoicedMark(QChar c) { return c.unicode() == 0xFF9E || c.unicode() == 0xFF9F; }

// How a shown name may be shortened. Its tail, from where it first differs
// from every other shown name, always stays; of the stem before it at least
// the first `minimumStem` characters stay, a kana with its mark. Two
// shortened names could read alike only with the same tail and the same
// first kana, which no two names in the table have. `tail` is -1 for a
// name that is never shortened.
struct NameShape {
  QString shown;
  qsizetype tail = -1;
  qsizetype minimumStem = 0;
  // For a name told apart by its start alone ("nothing held, empty slot"):
  // how much of its start stays where its end is cut. Two such names, cut,
  // still differ within what stays; -1 for every other name.
  qsizetype head = -1;
};

qsizetype CommonPrefix(const QString& a, const QString& b) {
  const qsizetype length = std::min(a.size(), b.size());
  qsizetype i = 0;
  while (i < length && a[i] == b[i]) {
    ++i;
  }
  return i;
}

// `length`, or more where it would end between a kana and its voiced mark.
qsizetype KeepMarks(const QString& text, qsizetype length) {
  while (length < text.size() && IsVoicedMark(text[length])) {
    ++length;
  }
  return length;
}

QString Shortened(const NameShape& shape, qsizetype stem) {
  return shape.shown.left(stem) + kEllipsis + shape.shown.mid(shape.tail);
}

}  // namespace

QString ShownItemName(unsigned code, Language language) {
  QString shown = QString::fromStdString(DistinctName(code, language));
  if (language == Language::English && !shown.isEmpty()) {
    shown[0] = shown.at(0).toUpper();
  }
  return shown;
}

namespace {

std::array<NameShape, kNamedItemCount> MakeShapes(Language language) {
  std::array<NameShape, kNamedItemCount> shapes;
  for (std::size_t code = 0; code < shapes.size(); ++code) {
    // As the lists show it ("ﾌｨﾙﾑ 68"), so the slot tells which one it holds.
    shapes.at(code).shown = ShownItemName(static_cast<unsigned>(code), language);
  }
  for (std::size_t code = 0; code < shapes.size(); ++code) {
    NameShape& shape = shapes.at(code);
    qsizetype shared = 0;
    for (std::size_t other = 0; other < shapes.size(); ++other) {
      if (other != code) {
        shared = std::max(shared, CommonPrefix(shape.shown, shapes.at(other).shown));
      }
    }
    // A name that begins another one (ﾊﾝﾄﾞｶﾞﾝ, G+G) differs from it only
    // by being whole, so it is never shortened.
    if (shared >= shape.shown.size()) {
      continue;
    }
    qsizetype tail = shared;
    if (tail > 0 && IsVoicedMark(shape.shown.at(tail))) {
      --tail;
    }
    // A bracket or an appended code is kept whole: "(硫酸弾)" reads as a
    // variant where "酸弾)" does not.
    if (tail > 0) {
      const qsizetype group = std::max(shape.shown.lastIndexOf(QLatin1Char('('), tail - 1),
                                       shape.shown.lastIndexOf(QLatin1Char(' '), tail - 1));
      if (group >= 0) {
        tail = group;
      }
    }
    // A stem of one kana would only be replaced by a wider "…".
    const qsizetype minimumStem = KeepMarks(shape.shown, 1);
    if (minimumStem < tail) {
      shape.tail = tail;
      shape.minimumStem = minimumStem;
    } else if (const qsizetype head = KeepMarks(shape.shown, shared + 1); head < shape.shown.size()) {
      shape.head = head;
    }
  }
  return shapes;
}

// Computed once for each language: the names never change, and every
// slot's repaint uses them.
const std::array<NameShape, kNamedItemCount>& Shapes(Language language) {
  static const std::array<NameShape, kNamedItemCount> japanese = MakeShapes(Language::Japanese);
  static const std::array<NameShape, kNamedItemCount> english = MakeShapes(Language::English);
  return language == Language::English ? english : japanese;
}

// The narrowest the name can be drawn and still be told apart; `whole` is
// the width of all of it.
int MinimalWidth(const NameShape& shape, int whole, const TextWidth& width) {
  if (shape.head >= 0) {
    return std::min(whole, width(shape.shown.left(shape.head) + kEllipsis));
  }
  return shape.tail < 0 ? whole : std::min(whole, width(Shortened(shape, shape.minimumStem)));
}

// The longest stem that fits `room` with the ellipsis and the whole tail.
QString KeepTail(const NameShape& shape, int room, const TextWidth& width) {
  for (qsizetype stem = shape.tail - 1; stem > shape.minimumStem; --stem) {
    if (IsVoicedMark(shape.shown.at(stem))) {
      continue;
    }
    QString text = Shortened(shape, stem);
    if (width(text) <= room) {
      return text;
    }
  }
  return Shortened(shape, shape.minimumStem);
}

QString CutEnd(const QString& name, int room, const TextWidth& width) {
  for (qsizetype length = name.size() - 1; length > 0; --length) {
    if (IsVoicedMark(name.at(length))) {
      continue;
    }
    QString text = name.left(length) + kEllipsis;
    if (width(text) <= room) {
      return text;
    }
  }
  const QString ellipsis(kEllipsis);
  return width(ellipsis) <= room ? ellipsis : QString();
}

}  // namespace

SlotLabel LabelFor(int code, const QString& count, int fieldWidth, const TextWidth& width, Language language) {
  if (code < 0 || code >= static_cast<int>(kNamedItemCount)) {
    return {QString(), count};
  }
  const NameShape& shape = Shapes(language).at(static_cast<std::size_t>(code));
  const int whole = width(shape.shown);
  // A little room between the name and the count, so they never touch.
  const int gap = count.isEmpty() ? 0 : width(QStringLiteral(" "));
  const auto roomBeside = [&](const QString& shownCount) {
    return shownCount.isEmpty() ? fieldWidth : fieldWidth - width(shownCount) - gap;
  };
  // The count is in the tooltip too, so it gives way before the part of
  // the name that tells the item apart: the sign first, then the number.
  // The least width is measured only for a name that does not fit whole.
  int minimal = -1;
  QString shownCount = count;
  for (;;) {
    const int room = roomBeside(shownCount);
    if (whole <= room) {
      return {shape.shown, shownCount};
    }
    if (minimal < 0) {
      minimal = MinimalWidth(shape, whole, width);
    }
    if (minimal <= room) {
      return {shape.head >= 0 ? CutEnd(shape.shown, room, width) : KeepTail(shape, room, width), shownCount};
    }
    if (shownCount.isEmpty()) {
      break;
    }
    shownCount = shownCount.startsWith(kCountSign) ? shownCount.mid(1) : QString();
  }
  // No room keeps the name apart, whatever the count gives up; the count
  // stays whole, as the one thing the slot can still show right, and the
  // name shows as much of its start as fits.
  return {CutEnd(shape.shown, std::max(0, roomBeside(count)), width), count};
}

int DistinctFieldWidth(const TextWidth& width, Language language) {
  int widest = 0;
  for (const NameShape& shape : Shapes(language)) {
    widest = std::max(widest, MinimalWidth(shape, width(shape.shown), width));
  }
  return widest;
}

}  // namespace varnok::ui
