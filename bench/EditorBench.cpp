// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the editor: construct it, load a save into its 73 editors, show it
// and wait for its first paint. The floor is a dialog of the same size with
// 73 bare, empty combo boxes in the same places: what any Qt program pays to
// put those controls on the screen.
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>

#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "BenchContext.h"
#include "FirstPaint.h"
#include "PairedBatches.h"
#include "savefile/FileAccess.h"
#include "savefile/SaveFile.h"
#include "ui/Form2.h"
#include "ui/ModalHost.h"
#include "ui/ProgramState.h"

namespace varnok::bench {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPaintLimit{10'000};
constexpr std::size_t kEditorCount = kCarriedSlotCount + kBoxSlotCount;
constexpr int kRoundsPerBatch = 10;
constexpr int kBatches = 9;

struct EditorLayout {
  bool ok = false;
  QSize window;
  std::array<QRect, kEditorCount> editors{};
};

// Deleted widgets may leave deferred deletions behind; they belong to the
// round that made them, but not to its figure.
void DrainEvents() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The editor's size and its editors' places, taken from a real one.
const EditorLayout& ReferenceLayout() {
  static const EditorLayout layout = [] {
    EditorLayout result;
    ProgramState state;
    state.savePath = Context().editorSave;
    const auto files = MakePlatformFileAccess();
    ui::ExecModalHost host;
    ui::Form2 editor(nullptr, state, *files, host);
    if (!editor.Load().ok()) {
      return result;
    }
    {
      FirstPaint painted(editor);
      editor.show();
      if (!painted.Wait(kPaintLimit)) {
        return result;
      }
    }
    result.window = editor.size();
    for (std::size_t i = 0; i < kEditorCount; ++i) {
      const QComboBox* combo = IsCarriedSlot(i) ? editor.carriedEditor(i) : editor.boxEditor(IndexInList(i));
      result.editors[i] = QRect(combo->mapTo(&editor, QPoint(0, 0)), combo->size());
    }
    editor.hide();
    result.ok = true;
    return result;
  }();
  DrainEvents();
  return layout;
}

// The measured work of one round, apart from the timing so that a profiler
// can single it out (valgrind --toggle-collect='*OpenEditorOnce(*').
[[gnu::noinline]] std::unique_ptr<ui::Form2> OpenEditorOnce(ProgramState& state, FileAccess& files, ui::ModalHost& host,
                                                            bool& shown) {
  auto editor = std::make_unique<ui::Form2>(nullptr, state, files, host);
  if (!editor->Load().ok()) {
    return nullptr;
  }
  FirstPaint painted(*editor);
  editor->show();
  shown = painted.Wait(kPaintLimit);
  return editor;
}

[[gnu::noinline]] std::unique_ptr<QDialog> OpenFloorOnce(const EditorLayout& layout, bool& shown) {
  auto dialog = std::make_unique<QDialog>();
  dialog->setFixedSize(layout.window);
  for (const QRect& place : layout.editors) {
    auto* combo = new QComboBox(dialog.get());
    combo->setGeometry(place);
  }
  FirstPaint painted(*dialog);
  dialog->show();
  shown = painted.Wait(kPaintLimit);
  return dialog;
}

double EditorRound(std::string& error) {
  if (!ReferenceLayout().ok) {
    error = "the synthetic save could not be shown in the editor";
    return 0;
  }
  ProgramState state;
  state.savePath = Context().editorSave;
  const auto files = MakePlatformFileAccess();
  ui::ExecModalHost host;
  bool shown = false;
  const auto start = Clock::now();
  auto editor = OpenEditorOnce(state, *files, host, shown);
  const auto end = Clock::now();
  if (editor == nullptr) {
    error = "loading the synthetic save failed";
  } else if (!shown) {
    error = "the editor was never painted";
  }
  editor.reset();
  DrainEvents();
  return SecondsBetween(start, end);
}

double FloorRound(std::string& error) {
  const EditorLayout& layout = ReferenceLayout();
  if (!layout.ok) {
    error = "the synthetic save could not be shown in the editor";
    return 0;
  }
  bool shown = false;
  const auto start = Clock::now();
  auto dialog = OpenFloorOnce(layout, shown);
  const auto end = Clock::now();
  if (!shown) {
    error = "the floor dialog was never painted";
  }
  dialog.reset();
  DrainEvents();
  return SecondsBetween(start, end);
}

PairedBatches& EditorBatches() {
  static PairedBatches batches(EditorRound, FloorRound, kRoundsPerBatch);
  return batches;
}

}  // namespace

void RegisterEditorBenchmarks() {
  RegisterPaired("BM_EditorOpen", "BM_EditorOpenFloor", &EditorBatches, kBatches, benchmark::kMillisecond);
}

}  // namespace varnok::bench
