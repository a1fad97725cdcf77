// SPDX-License-Identifier: GPL-3.0-or-later
// The program's modal host: a nested event loop per window.
#include "ui/ModalHost.h"

#include <QDialog>

namespace varnok::ui {

void ExecModalHost::ShowModal(QDialog& window) { window.exec(); }

}  // namespace varnok::ui
