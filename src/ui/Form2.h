// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window: the 8 carried and 65 box slots as lists of item names,
// the two apply buttons, save, back, and the about menu.
#pragma once

#include <QStringListModel>

#include <array>

#include "editing/EditingRules.h"
#include "savefile/FileAccess.h"
#include "savefile/SaveFile.h"
#include "ui/ModalHost.h"
#include "ui/Toolkit.h"

class QComboBox;
class QMenuBar;

namespace varnok::ui {

class Form2 final : public Window {
  Q_OBJECT
 public:
  Form2(QWidget* parent, ProgramState& state, FileAccess& files, ModalHost& host);

  // The load event: reads state.savePath and shows its slots. On failure
  // the window must not be shown; the state is as it was.
  SaveResult Load();

  [[nodiscard]] QComboBox* carriedEditor(std::size_t slot) const { return m_carried.at(slot); }
  [[nodiscard]] QComboBox* boxEditor(std::size_t slot) const { return m_box.at(slot); }
  [[nodiscard]] QMenuBar* menuBar() const { return m_menuBar; }

 private:
  void BuildEditors(QWidget& client);
  void OnApplyCarried();
  void OnApplyBox();
  void OnSave();
  void OnAbout();

  // Sets each editor from its slot's code; afterwards no editor counts as
  // changed by the user.
  void ShowCarried();
  void ShowBox();
  static void ShowSlot(QComboBox& editor, const ItemSlot& slot);

  ProgramState& m_state;
  FileAccess& m_files;
  ModalHost& m_host;
  QStringListModel m_names;
  QMenuBar* m_menuBar = nullptr;
  std::array<QComboBox*, kCarriedSlotCount> m_carried{};
  std::array<QComboBox*, kBoxSlotCount> m_box{};
  std::array<bool, kCarriedSlotCount> m_carriedChanged{};
  std::array<bool, kBoxSlotCount> m_boxChanged{};
};

}  // namespace varnok::ui
