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
#include <cstdlib>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "FuzzInput.h"
#include "FuzzTarget.h"
#include "MemoryFileAccess.h"
#include "editing/EditSession.h"
#include "editing/EditingRules.h"
#include "items/ItemTable.h"
#include "savefile/SaveFile.h"
#include "savefile/SaveFormat.h"

namespace varnok::fuzz {
namespace {

using Bytes = std::vector<std::byte>;

// What a front end keeps of an opened save: the inventory it edits and
// what it knows of the file.
struct OpenedSave {
  Inventory inventory{};
  std::optional<LoadedFile> loaded;
};

constexpr const char* kPath = "SAVE00.BIOHAZARD2";

// Says which promise broke, then aborts so that libFuzzer keeps the input.
void Require(bool holds, const char* what) {
  if (!holds) {
    std::cerr << "load-apply-save: " << what << std::endl;
    std::abort();
  }
}

Bytes MakeImage(const Plan& plan) {
  Bytes image(plan.fileSize);
  for (std::size_t i = 0; i < image.size(); ++i) {
    image[i] = std::byte(static_cast<std::uint8_t>((i * 131U + 7U) ^ (i >> 8U)));
  }
  for (std::size_t i = 0; i < kRegionSize && kRegionOffset + i < image.size(); ++i) {
    image[kRegionOffset + i] = plan.region[i];
  }
  return image;
}

RegionBytes RegionOf(const Bytes& image) {
  RegionBytes region{};
  std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(kRegionOffset), kRegionSize, region.begin());
  return region;
}

ItemSlot SlotIn(const Bytes& image, std::size_t offset) {
  return {std::to_integer<std::uint8_t>(image[offset + kSlotCodeByte]),
          std::to_integer<std::uint8_t>(image[offset + kSlotCountByte])};
}

std::uint16_t MarkerIn(const Bytes& image, std::size_t offset) {
  return static_cast<std::uint16_t>(std::to_integer<unsigned>(image[offset + kSlotMarkerByte]) |
                                    (std::to_integer<unsigned>(image[offset + kSlotMarkerByte + 1]) << 8U));
}

constexpr std::size_t CarriedAt(std::size_t i) { return kCarriedOffset + i * kSlotSize; }
constexpr std::size_t BoxAt(std::size_t i) { return kBoxOffset + i * kSlotSize; }

// The text an editor shows: the drawn one, or, when the round models the
// windows, its slot's name as long as the user has not changed it.
std::string EditorText(const SlotScript& script, const ItemSlot& slot, bool editorsShowSlots) {
  return editorsShowSlots && !script.changed ? std::string(NameOf(slot.code)) : script.Text();
}

// What a changed editor makes of its slot, the rule ApplyCarried and
// ApplyBox apply before anything else.
ItemSlot Edited(const ItemSlot& slot, const std::string& text) {
  const ItemCode code = CodeForName(text);
  return code == slot.code ? slot : ItemSlot{code, DefaultCount(code)};
}

std::vector<std::pair<int, int>> ItemsOf(const CarriedList& carried) {
  std::vector<std::pair<int, int>> items;
  for (const ItemSlot& slot : carried) {
    if (slot.code != 0) {
      items.emplace_back(slot.code, slot.count);
    }
  }
  std::sort(items.begin(), items.end());
  return items;
}

MemoryFaults FaultsFor(Fault fault, std::size_t after) {
  MemoryFaults faults;
  switch (fault) {
    case Fault::None:
      break;
    case Fault::WriteFails:
      faults.failWritesAfter = after;
      break;
    case Fault::WriteAndRestoreFail:
      faults.failWritesAfter = after;
      faults.failLaterWrites = true;
      break;
    case Fault::FlushFails:
      faults.failFirstFlush = true;
      break;
    case Fault::ReadBackDiffers:
      faults.corruptReadsAfterWrite = true;
      break;
    case Fault::WriteLandsAndFails:
      faults.failWritesAfter = after;
      faults.failingWriteLands = true;
      break;
    case Fault::WriteLandsAndRestoreFails:
      faults.failWritesAfter = after;
      faults.failingWriteLands = true;
      faults.failLaterWrites = true;
      break;
  }
  return faults;
}

// The region as the save's writes leave it when they fail past `after`
// bytes: the parts go out in order, and the one that goes past puts out
// its first bytes only, or all of them where the failing write lands.
RegionBytes AfterFailingWrites(const RegionBytes& original, const RegionBytes& composed, std::size_t after,
                               bool lands) {
  RegionBytes region = original;
  std::size_t left = after;
  for (const RegionPart& part : kWrittenParts) {
    const std::size_t put = left >= part.size || lands ? part.size : left;
    std::copy_n(composed.begin() + static_cast<std::ptrdiff_t>(part.offset), put,
                region.begin() + static_cast<std::ptrdiff_t>(part.offset));
    if (left < part.size) {
      break;
    }
    left -= part.size;
  }
  return region;
}

// What a save that meets `fault` must answer, the file holding `original`
// and the save writing `composed`.
SaveError ErrorFor(Fault fault, std::size_t after, const RegionBytes& original, const RegionBytes& composed) {
  switch (fault) {
    case Fault::None:
      break;
    case Fault::WriteFails:
    case Fault::WriteLandsAndFails:
      return SaveError::WriteFailed;
    case Fault::WriteAndRestoreFail:
    case Fault::WriteLandsAndRestoreFails: {
      // Only what the file is seen to hold tells whether there is anything
      // to put back, and a restore that has nothing to write cannot fail.
      const bool lands = fault == Fault::WriteLandsAndRestoreFails;
      return AfterFailingWrites(original, composed, after, lands) == original ? SaveError::WriteFailed
                                                                              : SaveError::RestoreFailed;
    }
    case Fault::FlushFails:
      return SaveError::FlushFailed;
    case Fault::ReadBackDiffers:
      return SaveError::ReadBackDiffers;
  }
  return SaveError::None;
}

class Session {
 public:
  explicit Session(const Plan& plan) : m_plan(plan), m_image(MakeImage(plan)), m_original(m_image) {}

  void Run() {
    Load();
    for (const Round& round : m_plan.rounds) {
      if (round.throughSession && m_state.loaded) {
        SessionRound(round);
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
    for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
      Require(m_state.inventory.carried[i] == SlotIn(m_image, CarriedAt(i)),
              "a load reads each carried code and count");
    }
    for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
      Require(m_state.inventory.box[i] == SlotIn(m_image, BoxAt(i)), "a load reads each box code and count");
    }
    Require(m_state.loaded && m_state.loaded->region == RegionOf(m_image), "a load remembers the region it read");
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

  // The list-wide actions, asked for by an unchanged name in slot 1 of a
  // list (every count of that list to standard) or in box slot 2 (empty
  // the box).
  template <typename Push>
  void ListWideAction(EditSession& session, std::size_t slot, Push& push) {
    if (slot == 0 || slot == kCarriedSlotCount) {
      const bool carried = slot == 0;
      push(session.ResetAllCounts(carried));
      for (std::size_t i = carried ? 0 : kCarriedSlotCount; i < (carried ? kCarriedSlotCount : kSlotCount); ++i) {
        Require(!session.CanChangeCount(i) || session.Slot(i).count == DefaultCount(session.Slot(i).code),
                "every count of the list is its item's standard count");
      }
    } else if (slot == kCarriedSlotCount + 1) {
      push(session.EmptyBox());
      for (std::size_t i = kCarriedSlotCount; i < kSlotCount; ++i) {
        Require(session.Slot(i).code == 0 && !session.IsPending(i),
                "an emptied box holds nothing and waits for nothing");
      }
    }
  }

  // The round's edits as the editor window makes them, through a session
  // on the program state: picks, both applies, count changes, then undo
  // and redo. The session must agree with the rules, keep its cues true to
  // the file, and walk its history back and forth exactly.
  void SessionRound(const Round& round) {
    EditSession session(m_state.inventory, m_state.loaded);
    std::vector<SessionStep> history;
    auto push = [&](const std::optional<SessionStep>& step) {
      if (!step) {
        return;
      }
      if (!history.empty() && MergeSteps(history.back(), *step)) {
        if (history.back().before == history.back().after) {
          history.pop_back();
        }
        return;
      }
      history.push_back(*step);
    };
    const Inventory start{m_state.inventory.carried, m_state.inventory.box};
    const EditorState startEditors = session.editors();
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
      const SlotScript& edit = IsCarriedSlot(slot) ? round.carried[slot] : round.box[slot - kCarriedSlotCount];
      if (!edit.changed || edit.kind == TextKind::Raw) {
        continue;
      }
      int code = 0;
      if (edit.kind == TextKind::Name) {
        code = edit.index % static_cast<int>(kNamedItemCount);
      } else if (edit.kind == TextKind::WeaponName) {
        code = CodeForName(kTwoSlotWeaponNames[edit.index % kTwoSlotWeaponNames.size()]);
      }
      push(session.Pick(slot, code));
    }

    // What the rules make of the same picks: a picked entry is its code.
    const EditorState picked = session.editors();
    CarriedEdits carriedEdits;
    BoxEdits boxEdits;
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
      const int index = picked.shown[slot];
      const bool changed = index != picked.set[slot];
      SlotEdit edit(index >= 0 ? std::string(NameOf(static_cast<unsigned>(index))) : std::string(), changed,
                    index >= 0 ? std::optional<ItemCode>(static_cast<ItemCode>(index)) : std::nullopt);
      if (IsCarriedSlot(slot)) {
        carriedEdits[slot] = edit;
      } else {
        boxEdits[slot - kCarriedSlotCount] = edit;
      }
    }
    Inventory expected = start;
    if (!round.skipCarried) {
      const bool refused = varnok::ApplyCarried(expected.carried, carriedEdits).refused;
      const ApplyResult result = session.ApplyCarried();
      Require((result.outcome == ApplyOutcome::Refused) == refused, "the session refuses as the pair rule does");
      push(result.step);
    }
    if (!round.skipBox) {
      varnok::ApplyBox(expected.box, boxEdits);
      push(session.ApplyBox().step);
    }
    Require(session.applied() == expected, "the session's applies give what the rules give for the same picks");
    for (std::size_t slot = 0; slot < kBoxSlotCount; ++slot) {
      m_boxTouched[slot] = m_boxTouched[slot] || !(m_state.inventory.box[slot] == start.box[slot]);
    }
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
      const SlotScript& edit = IsCarriedSlot(slot) ? round.carried[slot] : round.box[slot - kCarriedSlotCount];
      if (edit.changed || edit.kind != TextKind::Name) {
        continue;
      }
      const bool allowed = session.CanChangeCount(slot);
      const int was = session.Slot(slot).count;
      if (edit.index % 4 == 1) {
        const std::optional<SessionStep> step = session.SetCount(slot, edit.index);
        Require(allowed || !step, "no count change where the count cannot be changed");
        Require(!step || session.Slot(slot).count == edit.index, "a count change sets the count");
        push(step);
      } else if (edit.index % 4 == 2) {
        const int delta = edit.index / 4 % 23 - 11;
        const std::optional<SessionStep> step = session.NudgeCount(slot, delta);
        Require(allowed || !step, "no nudge where the count cannot be changed");
        Require(session.Slot(slot).count == (step ? std::clamp(was + delta, 0, 255) : was),
                "a nudge moves the count within 0..255, or changes nothing");
        push(step);
      } else if (edit.index % 4 == 3) {
        ListWideAction(session, slot, push);
      }
    }
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
      const ItemSlot inFile = IsCarriedSlot(slot) ? CarriedSlotIn(m_state.loaded->region, slot)
                                                  : BoxSlotIn(m_state.loaded->region, slot - kCarriedSlotCount);
      Require(session.IsUnsaved(slot) == !(session.Slot(slot) == inFile), "a slot is unsaved exactly when it differs");
    }

    // All the way back and forward again, then the round's own undos.
    const SessionSnapshot end{session.applied(), session.editors()};
    // The range-for over std::views::reverse that the check asks for does
    // not build with clang 14 and GCC 12's library.
    for (auto step = history.rbegin(); step != history.rend(); ++step) {  // NOLINT(modernize-loop-convert)
      session.Undo(*step);
    }
    Require(session.applied() == start && session.editors() == startEditors,
            "undoing every step gives the session's start back");
    for (const SessionStep& step : history) {
      session.Redo(step);
    }
    Require(session.applied() == end.applied && session.editors() == end.editors,
            "redoing every step gives its end back");
    const std::size_t undos = std::min<std::size_t>(round.undoSteps, history.size());
    for (std::size_t k = 0; k < undos; ++k) {
      session.Undo(history[history.size() - 1 - k]);
    }
    for (std::size_t slot = 0; slot < kBoxSlotCount; ++slot) {
      m_boxTouched[slot] = m_boxTouched[slot] || !(m_state.inventory.box[slot] == start.box[slot]);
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
    SaveError expected = ErrorFor(fault, m_plan.faultAfter, RegionOf(before), composed);
    if (!OnlyLoadedOrTried(RegionOf(before))) {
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
      case SaveError::CheckRestoreFailed:
        Require(result.fileStateUncertain(), "a save that may have left a mix says so");
        for (std::size_t i = 0; i < kRegionSize; ++i) {
          const std::byte now = m_image[kRegionOffset + i];
          Require(now == before[kRegionOffset + i] || now == composed[i], "each region byte holds old or new");
        }
        Require(m_state.loaded->region == stateBefore.loaded->region, "a failed save remembers the old region");
        m_tried.push_back(composed);
        return;
      default:
        Require(m_files.log().writes == 0 && m_image == before, "a refused save writes nothing");
        Require(m_state.loaded.has_value() == stateBefore.loaded.has_value(), "a refused save keeps the load");
        return;
    }

    Require(RegionOf(m_image) == composed && m_state.loaded->region == composed,
            "a save writes and remembers the composed region");
    for (std::size_t k = 0; k < kCarriedSlotCount / 2; ++k) {
      const bool weapon = IsTwoSlotWeapon(m_state.inventory.carried[2 * k].code);
      Require(MarkerIn(m_image, CarriedAt(2 * k)) == (weapon ? kMarkerPairFirst : kMarkerOrdinary) &&
                  MarkerIn(m_image, CarriedAt(2 * k + 1)) == (weapon ? kMarkerPairSecond : kMarkerOrdinary),
              "carried markers follow the first slot of each pair");
    }
    // A kept box marker is the one of the region the save was built on: the
    // file as loaded, not a mix an uncertain try may have left in it.
    Bytes builtOn = before;
    std::copy(stateBefore.loaded->region.begin(), stateBefore.loaded->region.end(),
              builtOn.begin() + static_cast<std::ptrdiff_t>(kRegionOffset));
    for (std::size_t i = 0; i < kBoxSlotCount; ++i) {
      const bool weapon = IsTwoSlotWeapon(m_state.inventory.box[i].code);
      Require(MarkerIn(m_image, BoxAt(i)) == (weapon ? kMarkerBoxTwoSlot : MarkerIn(builtOn, BoxAt(i))),
              "box markers are set for two-slot weapons and kept otherwise");
      Require(m_boxTouched[i] || SlotIn(m_image, BoxAt(i)) == SlotIn(before, BoxAt(i)),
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
      const bool slotByte = (i >= kCarriedOffset && i < kGapOffset) || (i >= kBoxOffset && i < kInventoryEnd);
      if (!slotByte) {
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
  std::array<bool, kBoxSlotCount> m_boxTouched{};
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
