// SPDX-License-Identifier: GPL-3.0-or-later
// A chosen path shortened to fit its label, and the real path behind a
// selection of the shortened text, for the clipboard.
#pragma once

#include <QString>

#include <vector>

class QLabel;

namespace varnok::ui {

struct FittedPath {
  QString shown;
  // What each shown character stands for in the path: itself, nothing (the
  // break hints), or the folders the ellipsis hides.
  std::vector<QString> standsFor;
};

// `path` as `label` can show it whole: with a break hint after each
// separator, since a path has no spaces to wrap at, and where it is still
// too long, the middle of its folders replaced by an ellipsis; the file
// name stays. Measuring leaves some text in the label: set the result.
FittedPath FitPathToLabel(QLabel& label, const QString& path);

// The part of the path that `length` shown characters from `start` stand
// for.
QString PathBehind(const FittedPath& fitted, qsizetype start, qsizetype length);

}  // namespace varnok::ui
