// SPDX-License-Identifier: GPL-3.0-or-later
// When a window counts as shown: once Qt has painted it, not merely once
// show() has returned. The paint of a top-level window paints its children
// in the same pass, so the first paint event of the window itself marks the
// moment its contents reach the backing store.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <utility>

namespace varnok::bench {

class FirstPaint final : public QObject {
 public:
  explicit FirstPaint(QWidget& window) : m_window(window) { m_window.installEventFilter(this); }
  FirstPaint(const FirstPaint&) = delete;
  FirstPaint& operator=(const FirstPaint&) = delete;
  FirstPaint(FirstPaint&&) = delete;
  FirstPaint& operator=(FirstPaint&&) = delete;
  ~FirstPaint() override { m_window.removeEventFilter(this); }

  // Called from the event loop once the whole paint pass that began with the
  // window's first paint event has finished.
  void OnPainted(std::function<void()> action) { m_action = std::move(action); }

  [[nodiscard]] bool painted() const { return m_painted; }

  // Processes events until the window has been painted, or `limit` passes.
  // Not const: the events it processes are what set m_painted.
  bool Wait(std::chrono::milliseconds limit) {  // NOLINT(readability-make-member-function-const)
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!m_painted && std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return m_painted;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!m_painted && watched == &m_window && event->type() == QEvent::Paint) {
      m_painted = true;
      if (m_action) {
        QTimer::singleShot(0, this, m_action);
      }
    }
    return false;
  }

 private:
  QWidget& m_window;
  bool m_painted = false;
  std::function<void()> m_action;
};

}  // namespace varnok::bench
