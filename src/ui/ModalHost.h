// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where windows are opened modally. The program runs a nested
// event loop; a test puts a host in its place that records which window was
// asked for and may act on it, without blocking.
#pragma once

#include <Qt>

class QDialog;
class QDrag;

namespace varnok::ui {

class ModalHost {
 public:
  ModalHost() = default;
  ModalHost(const ModalHost&) = delete;
  ModalHost& operator=(const ModalHost&) = delete;
  ModalHost(ModalHost&&) = delete;
  ModalHost& operator=(ModalHost&&) = delete;
  virtual ~ModalHost() = default;

  // Shows `window` modally and returns when it has been closed.
  virtual void ShowModal(QDialog& window) = 0;

  // Shows a window that asks something and returns its result(): which of
  // its buttons closed it, QDialog::Rejected for Esc, the close box or a
  // cancel button.
  int Ask(QDialog& window);

  // Runs a drag until its drop, or Esc, and returns what the drop did: a
  // nested loop too, which a test replaces.
  virtual Qt::DropAction RunDrag(QDrag& drag);
};

class ExecModalHost final : public ModalHost {
 public:
  void ShowModal(QDialog& window) override;
};

}  // namespace varnok::ui
