// SPDX-License-Identifier: GPL-3.0-or-later
// Shortening a path for a label, and reading a selection of it back.
#include "ui/PathLabel.h"

#include <QLabel>

#include <algorithm>
#include <utility>

namespace varnok::ui {

namespace {

constexpr QChar kBreakHint{0x200B};  // zero-width space
constexpr QChar kEllipsis{0x2026};

bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// `path` with [hideFrom, hideTo) replaced by an ellipsis and a break hint
// after each separator: a path has no spaces for the label to wrap at.
// `standsFor`, if given, receives what each shown character stands for.
QString ShownPath(const QString& path, qsizetype hideFrom, qsizetype hideTo, std::vector<QString>* standsFor) {
  if (hideFrom < hideTo) {
    if (hideFrom > 0 && path[hideFrom - 1].isHighSurrogate()) {
      --hideFrom;
    }
    if (hideTo < path.size() && path[hideTo].isLowSurrogate()) {
      ++hideTo;
    }
  }
  QString shown;
  const auto add = [&](QChar c, const QString& real) {
    shown.append(c);
    if (standsFor != nullptr) {
      standsFor->push_back(real);
    }
  };
  for (qsizetype i = 0; i < path.size(); ++i) {
    if (i == hideFrom && hideFrom < hideTo) {
      add(kEllipsis, path.mid(hideFrom, hideTo - hideFrom));
      i = hideTo - 1;
      continue;
    }
    add(path[i], QString(path[i]));
    if (IsSeparator(path[i])) {
      add(kBreakHint, QString());
    }
  }
  return shown;
}

// Widths from the font's metrics, which catch a run with nowhere to wrap;
// the height from the label's own layout, whose lines are taller than the
// metrics say.
bool FitsLabel(QLabel& label, const QString& text) {
  label.setText(text);
  const QRect area = label.contentsRect();
  const QRect needed = label.fontMetrics().boundingRect(QRect(0, 0, area.width(), 1 << 20),
                                                        static_cast<int>(label.alignment()) | Qt::TextWordWrap, text);
  return needed.width() <= area.width() && needed.height() <= area.height() &&
         label.heightForWidth(label.width()) <= label.height();
}

}  // namespace

FittedPath FitPathToLabel(QLabel& label, const QString& path) {
  qsizetype nameStart = path.size();
  while (nameStart > 0 && !IsSeparator(path[nameStart - 1])) {
    --nameStart;
  }
  const qsizetype nameLength = path.size() - nameStart;
  // Which characters stay when only `keep` of them fit: the file name
  // first, since that is what the question asks about, then both ends of
  // the folders; the middle of the folders goes first.
  const auto hidden = [&](qsizetype keep) {
    const qsizetype tail = keep <= nameLength ? keep : nameLength + (keep - nameLength) / 2;
    return std::pair{keep - tail, path.size() - tail};
  };
  // Most paths fit whole; only a long one pays for the search.
  qsizetype low = FitsLabel(label, ShownPath(path, 0, 0, nullptr)) ? path.size() : 0;
  qsizetype high = path.size();
  while (low < high) {
    const qsizetype keep = (low + high + 1) / 2;
    const auto [from, to] = hidden(keep);
    if (FitsLabel(label, ShownPath(path, from, to, nullptr))) {
      low = keep;
    } else {
      high = keep - 1;
    }
  }
  const auto [from, to] = hidden(low);
  FittedPath fitted;
  fitted.shown = ShownPath(path, from, to, &fitted.standsFor);
  return fitted;
}

QString PathBehind(const FittedPath& fitted, qsizetype start, qsizetype length) {
  QString real;
  const auto end = std::min(static_cast<size_t>(start + length), fitted.standsFor.size());
  for (auto i = static_cast<size_t>(start); i < end; ++i) {
    real += fitted.standsFor[i];
  }
  return real;
}

}  // namespace varnok::ui
