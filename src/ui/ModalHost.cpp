// SPDX-License-Identifier: GPL-3.0-or-later
// The program's modal host: a nested event loop per window.
#include "ui/ModalHost.h"

#include <QDialog>
#include <QDrag>

namespace varnok::ui {

int ModalHost::Ask(QDialog& window) {
  // A window is asked afresh each time: what an earlier showing left in it
  // is no answer.
  window.setResult(QDialog::Rejected);
  ShowModal(window);
  return window.result();
}

void ExecModalHost::ShowModal(QDialog& window) { window.exec(); }

Qt::DropAction ModalHost::RunDrag(QDrag& drag) { return drag.exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction); }

}  // namespace varnok::ui
