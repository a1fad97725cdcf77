// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the path a user takes through the program: load a save file, apply
// edits to the carried list and the box, save, and do it again. The file
// lives in memory (FuzzInput.h describes how an input becomes a file and a
// script of edits); every step is checked against what must hold whatever
// the input, and the first broken promise stops the run.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzImage.h"
#include "FuzzInput.h"
#include "FuzzOracles.h"
#include "FuzzTarget.h"
#include "MemoryFileAccess.h"
#include "SessionRound.h"
#include "editing/EditingRules.h"
#include "items/ItemTable.h"
#include "savefile/SaveFile.h"
#include "savefile/SaveFormat.h"

namespace varnok::fuzz {
namespace {

constexpr const char* kPath = "SAVE00.BIOHAZARD2";

class Session {
 public:
  explicit Session(const Plan& plan) : m_plan(plan), m_image(MakeImage(plan)), m_original(m_image) {}

  void Run() {
    Load();
    for (const Round& round : m_plan.rounds) {
      if (round.throughSession && m_state.loaded) {
        SessionRound(round, m_state, m_boxTouched);
      } else {
        if (!round.skipCarried) {
          ApplyCarriedRound(round);
        }
        if (!round.skipBox) {
          ApplyBoxRound(round);
        }
      }
      if (!round.skipSave) {
        SaveRound(round);
      }
    }
    RequireOutsideRegionKept();
    if (!m_loadedOnce) {
      Require(m_image == m_original, "after a failed load the file is never written");
    }
  }

 private:
  void Load() {
    m_state.inventory.carried.fill({99, 42});
    m_state.inventory.box.fill({98, 41});
    const OpenedSave before = m_state;
    const SaveResult result = LoadSave(kPath, m_state.inventory, m_state.loaded, m_files);
    m_loadedOnce = result.ok();
    Require(result.ok() == (m_image.size() >= kMinimumFileSize), "a load works exactly when the file holds the region");
    Require(m_files.log().writes == 0 && m_files.log().writesThroughReadOnly == 0, "a load writes nothing");
    Require(m_image == m_original, "a load leaves the file alone");
    if (!result.ok()) {
      Require(result.error == SaveError::TooShort, "a short file is refused as too short");
      Require(m_state.inventory.carried == before.inventory.carried && m_state.inventory.box == before.inventory.box &&
                  !m_state.loaded,
              "a failed load leaves the state alone");
      return;
    }
    const RegionBytes region = RegionIn(m_image);
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
      Require(SlotIn(m_state.inventory, slot) == SlotIn(region, slot), "a load reads each code and count");
    }
    Require(m_state.loaded && m_state.loaded->region == region, "a load remembers the region it read");
  }

  void ApplyCarriedRound(const Round& round) {
    const CarriedList before = m_state.inventory.carried;
    CarriedEdits edits;
    CarriedTexts texts;
    for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
      edits[i] = {EditorText(round.carried[i], before[i], round.editorsShowSlots), round.carried[i].changed,
                  std::nullopt};
      texts[i] = edits[i].text;
    }
    const bool pairsPass = CheckPairs(texts);
    const CarriedApplyResult result = ApplyCarried(m_state.inventory.carried, edits);
    Require(result.refused == !pairsPass, "the pair rule alone decides whether the carried apply is refused");
    if (result.refused) {
      Require(m_state.inventory.carried == before, "a refused carried apply changes nothing");
      return;
    }

    CarriedList edited = before;
    for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
      if (edits[i].changed) {
        edited[i] = Edited(edited[i], edits[i].text);
      }
    }
    const CarriedList& after = m_state.inventory.carried;
    Require(ItemsOf(after) == ItemsOf(edited), "grouping and gap closing neither lose nor duplicate an item");
    bool gapSeen = false;
    for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
      Require(!(gapSeen && after[i].code != 0), "no item follows an empty carried slot");
      gapSeen = gapSeen || after[i].code == 0;
      Require(result.texts[i] == NameOf(after[i].code), "the editors are set to the names of the applied list");
    }
    if (round.editorsShowSlots) {
      // Editors that show their slots tie every shown weapon name to a
      // weapon code, so the pair rule guarantees whole pairs.
      bool ordinarySeen = false;
      for (std::size_t k = 0; k < kCarriedSlotCount / 2; ++k) {
        const ItemSlot& first = after[2 * k];
        const ItemSlot& second = after[2 * k + 1];
        if (IsTwoSlotWeapon(first.code) || IsTwoSlotWeapon(second.code)) {
          Require(first.code == second.code, "a two-slot weapon fills both slots of its pair");
          Require(!ordinarySeen, "two-slot weapon pairs come before all other pairs");
        } else {
          ordinarySeen = true;
        }
      }
    }
  }

  void ApplyBoxRound(const Round& round) {
    const ItemBox before = m_state.inventory.box;
    BoxEdits edits;
    for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
      edits[i] = {EditorText(round.box[i], before[i], round.editorsShowSlots), round.box[i].changed, std::nullopt};
    }
    ApplyBox(m_state.inventory.box, edits);
    for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
      if (edits[i].changed) {
        m_boxTouched[i] = true;
        Require(m_state.inventory.box[i] == Edited(before[i], edits[i].text),
                "a changed box slot takes its text's code");
      } else {
        Require(m_state.inventory.box[i] == before[i], "an untouched box slot keeps its code and count");
      }
    }
  }

  void SaveRound(const Round& round) {
    // Nothing to save before a load has worked: the front ends offer no
    // save then.
    if (!m_state.loaded) {
      return;
    }
    const Bytes before = m_image;
    const OpenedSave stateBefore = m_state;
    const Fault fault = m_firstSave || round.faultThisSave ? m_plan.fault : Fault::None;
    m_firstSave = false;
    m_files.Arm(FaultsFor(fault, m_plan.faultAfter));

    // Built on the region as loaded, so that a save after an uncertain one
    // leaves the file exactly as meant, whatever mix the first left.
    const RegionBytes composed = ComposeRegion(m_state.loaded->region, m_state.inventory);
    // What the save must answer, decided from the situation alone.
    SaveError expected = ErrorFor(fault, m_plan.faultAfter, RegionIn(before), composed);
    if (!OnlyLoadedOrTried(RegionIn(before))) {
      expected = SaveError::ChangedOnDisk;
    }

    const SaveResult result = WriteSave(kPath, *m_state.loaded, m_state.inventory, m_files);
    Require(result.error == expected, "the save answers as the situation demands");
    Require(m_files.log().writesThroughReadOnly == 0, "no write through a file opened for reading");
    Require(m_state.inventory.carried == stateBefore.inventory.carried &&
                m_state.inventory.box == stateBefore.inventory.box,
            "a save leaves the lists alone");
    RequireOutsideRegionKept();

    switch (result.error) {
      case SaveError::None:
        break;
      case SaveError::WriteFailed:
      case SaveError::VerifyFailed:
      case SaveError::ReadBackDiffers:
        Require(m_image == before, "a failed write is undone");
        Require(m_state.loaded->region == stateBefore.loaded->region, "a failed save remembers the old region");
        return;
      case SaveError::FlushFailed:
      case SaveError::RestoreFailed:
      case SaveError::CheckRestoreFailed: {
        Require(result.fileStateUncertain(), "a save that may have left a mix says so");
        const RegionBytes now = RegionIn(m_image);
        const RegionBytes was = RegionIn(before);
        for (std::size_t i = 0; i < kRegionSize; ++i) {
          Require(now[i] == was[i] || now[i] == composed[i], "each region byte holds old or new");
        }
        Require(m_state.loaded->region == stateBefore.loaded->region, "a failed save remembers the old region");
        m_tried.push_back(composed);
        return;
      }
      default:
        Require(m_files.log().writes == 0 && m_image == before, "a refused save writes nothing");
        Require(m_state.loaded.has_value() == stateBefore.loaded.has_value(), "a refused save keeps the load");
        return;
    }

    const RegionBytes saved = RegionIn(m_image);
    Require(saved == composed && m_state.loaded->region == composed, "a save writes and remembers the composed region");
    for (std::size_t k = 0; k < kCarriedSlotCount / 2; ++k) {
      const bool weapon = IsTwoSlotWeapon(m_state.inventory.carried[2 * k].code);
      Require(MarkerIn(saved, 2 * k) == (weapon ? kMarkerPairFirst : kMarkerOrdinary) &&
                  MarkerIn(saved, 2 * k + 1) == (weapon ? kMarkerPairSecond : kMarkerOrdinary),
              "carried markers follow the first slot of each pair");
    }
    // A kept box marker is the one of the region the save was built on: the
    // file as loaded, not a mix an uncertain try may have left in it.
    const RegionBytes& builtOn = stateBefore.loaded->region;
    const RegionBytes beforeRegion = RegionIn(before);
    for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
      const std::size_t slot = SlotNumber(SlotList::Box, i);
      const bool weapon = IsTwoSlotWeapon(m_state.inventory.box[i].code);
      Require(MarkerIn(saved, slot) == (weapon ? kMarkerBoxTwoSlot : MarkerIn(builtOn, slot)),
              "box markers are set for two-slot weapons and kept otherwise");
      Require(m_boxTouched[i] || SlotIn(saved, slot) == SlotIn(beforeRegion, slot),
              "an untouched box slot keeps its bytes in the file");
    }
    m_boxTouched.fill(false);
    m_tried.clear();
    Require(m_state.loaded->uncertainWrites.empty(), "a save that worked forgets the uncertain ones");

    OpenedSave reloaded;
    MemoryFileAccess files(kPath, m_image);
    Require(LoadSave(kPath, reloaded.inventory, reloaded.loaded, files).ok(), "a saved file loads again");
    Require(reloaded.inventory.carried == m_state.inventory.carried && reloaded.inventory.box == m_state.inventory.box,
            "loading a saved file gives exactly the inventory in memory");
  }

  // True when each byte of `region` is the loaded one or one that a save
  // with an uncertain outcome tried to write: the file holds only our own
  // doing.
  [[nodiscard]] bool OnlyLoadedOrTried(const RegionBytes& region) const {
    for (std::size_t i = 0; i < kRegionSize; ++i) {
      const bool tried =
          std::any_of(m_tried.begin(), m_tried.end(), [&](const RegionBytes& image) { return image[i] == region[i]; });
      if (region[i] != m_state.loaded->region[i] && !tried) {
        return false;
      }
    }
    return true;
  }

  // Nothing outside the region is ever written, nor the gap inside it, and
  // the file keeps its length.
  void RequireOutsideRegionKept() const {
    Require(m_image.size() == m_original.size(), "the file keeps its length");
    for (std::size_t i = 0; i < m_image.size(); ++i) {
      if (!IsSlotByte(i)) {
        Require(m_image[i] == m_original[i], "bytes outside the slots never change");
      }
    }
  }

  const Plan& m_plan;
  Bytes m_image;
  const Bytes m_original;
  MemoryFileAccess m_files{kPath, m_image};
  OpenedSave m_state;
  bool m_loadedOnce = false;
  bool m_firstSave = true;
  BoxTouched m_boxTouched{};
  // What saves with an uncertain outcome tried to write since the last one
  // that worked.
  std::vector<RegionBytes> m_tried;
};

}  // namespace
}  // namespace varnok::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const varnok::fuzz::Plan plan = varnok::fuzz::Decode({data, size});
  varnok::fuzz::Session(plan).Run();
  return 0;
}
