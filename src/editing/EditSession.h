// SPDX-License-Identifier: GPL-3.0-or-later
// One editing session of the editor window, without any widget: what each
// of the 73 slot editors shows and was last set to, the pairs a refused
// apply found broken, and the steps that undo and redo replay. The applied
// inventory and what the file holds belong to whoever opened the save; the
// session works on them and keeps no copy.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "editing/EditingRules.h"
#include "savefile/SaveFile.h"
#include "savefile/SaveFormat.h"

namespace varnok {

struct MoveRequest;
struct MoveResult;
struct SessionMove;
class Text;

inline constexpr std::size_t kCarriedPairCount = kCarriedSlotCount / 2;

// What the editors show and were last set to from their slots: a list index
// from 0 to 99, or -1 for the empty text of a code without a name.
struct EditorState {
  std::array<int, kSlotCount> shown{};
  std::array<int, kSlotCount> set{};

  friend bool operator==(const EditorState&, const EditorState&) = default;
};

// Everything a step restores.
struct SessionSnapshot {
  Inventory applied;
  EditorState editors;
  // The carried pairs marked as breaking the pair rule, which go back with
  // the carried editors they were marked on.
  std::array<bool, kCarriedPairCount> brokenPairs{};

  friend bool operator==(const SessionSnapshot&, const SessionSnapshot&) = default;
};

enum class StepKind : std::uint8_t {
  Pick,
  ApplyCarried,
  ApplyBox,
  ChangeCount,
  DefaultCount,
  NudgeCount,        // a count moved by a few at a time; these merge
  AllDefaultCounts,  // every filled slot of one list to its standard count
  EmptyBox,
  Move,       // an item moved, swapped, merged, copied or sent to the other list
  MatchPair,  // a two-slot weapon's name given to the other slot of its pair
  PasteList,  // a whole list written from a loadout
  Restore,    // every slot set from a backup
};

// One undoable change. Undo puts `before` back and redo puts `after` back,
// for the inventory and for the editors of the list the step touched; the
// other list's editors are never touched by it. Built with designated
// initializers, so that which editors a step touches reads at its source.
struct SessionStep {
  StepKind kind = StepKind::ApplyCarried;
  std::size_t slot = 0;  // the slot of a pick or a count change
  bool carriedEditors = false;
  bool boxEditors = false;
  SessionSnapshot before;
  SessionSnapshot after;
};

enum class ApplyOutcome : std::uint8_t {
  Refused,    // the pair rule is broken; nothing changed but the pair marks
  Unchanged,  // the editors are set from their slots again; no step
  Changed,    // a step
};

struct ApplyResult {
  ApplyOutcome outcome = ApplyOutcome::Unchanged;
  std::optional<SessionStep> step;
  // The carried apply's moves: where grouping and gap closing put items.
  CarriedMoves moves;
};

// Folds `later` into `earlier` when both are picks, or both count nudges,
// in the same slot, so that trying several names in one slot, or pressing
// Ctrl+↑ several times, is one step. True when folded; the folded step may
// then change nothing at all (before == after).
bool MergeSteps(SessionStep& earlier, const SessionStep& later);

// What a list-wide action (every count of a list to standard, the box
// emptied) did, for the line a player reads after it: how many slots of
// that list it changed, or that none needed it when `step` is empty.
// `kind` is AllDefaultCounts or EmptyBox.
std::string ListActionLine(const Text& text, StepKind kind, bool carried, const std::optional<SessionStep>& step);

class EditSession {
 public:
  // Starts a session on what LoadSave just put into `inventory` and
  // `loaded`: every editor is set from its slot, nothing is pending. The
  // applies, count changes, undo and redo change `inventory`; what the file
  // holds is read from `loaded`, which WriteSave keeps up to date. Both must
  // outlive the session.
  EditSession(Inventory& inventory, const std::optional<LoadedFile>& loaded);

  [[nodiscard]] const Inventory& applied() const { return m_inventory; }
  [[nodiscard]] Inventory file() const;
  [[nodiscard]] const EditorState& editors() const { return m_editors; }
  [[nodiscard]] const ItemSlot& Slot(std::size_t slot) const;
  [[nodiscard]] ItemSlot FileSlot(std::size_t slot) const;

  // The index an editor shows for a stored code.
  static int IndexFor(ItemCode code);

  // The user picked list entry `index` (the item code) in the editor of
  // `slot`. A step when the editor showed another entry.
  std::optional<SessionStep> Pick(std::size_t slot, int index);

  [[nodiscard]] bool IsPending(std::size_t slot) const;
  // What the slot will hold once its list is applied, before grouping and
  // gap closing move it: the code its editor shows, with the count the
  // apply gives it. The slot itself while nothing waits in it.
  [[nodiscard]] ItemSlot WaitingSlot(std::size_t slot) const;
  [[nodiscard]] bool IsUnsaved(std::size_t slot) const;
  [[nodiscard]] bool IsPairBroken(std::size_t slot) const;
  // Whether the carried pair of `slot` breaks the pair rule in what the
  // editors show now, marked by a refused apply or not.
  [[nodiscard]] bool BreaksPair(std::size_t slot) const;
  // The first slot of the first carried pair that breaks the pair rule in
  // what the editors show; nothing when every pair keeps it.
  [[nodiscard]] std::optional<std::size_t> FirstSlotBreakingPair() const;
  // What the eight carried editors show, as the pair rule reads them.
  [[nodiscard]] CarriedTexts CarriedTextsShown() const;
  [[nodiscard]] std::size_t PendingCount() const;
  [[nodiscard]] std::size_t PendingCarriedCount() const;
  [[nodiscard]] std::size_t PendingBoxCount() const;
  [[nodiscard]] std::size_t UnsavedCount() const;

  ApplyResult ApplyCarried();
  ApplyResult ApplyBox();

  // A count belongs to the stored item: there must be one, and its editor
  // must not show another name waiting to be applied.
  [[nodiscard]] bool CanChangeCount(std::size_t slot) const;
  // The other slot of the carried pair `slot` stands in when both hold the
  // same two-slot weapon: one weapon with one count. Box slots are never
  // pairs.
  [[nodiscard]] std::optional<std::size_t> PairPartner(std::size_t slot) const;
  // The count a count change starts from: the slot's own, or for a weapon
  // pair its first slot's, which is the pair's count even where a loaded
  // file gave the halves different counts.
  [[nodiscard]] std::uint8_t CountOf(std::size_t slot) const;
  // The count changes below change both slots of a weapon pair alike, as
  // one step, also when the other slot waits for a name: its stored half
  // is still the same weapon until an apply replaces it.
  // A step when the count differs; nothing otherwise or when not allowed.
  std::optional<SessionStep> SetCount(std::size_t slot, std::uint8_t count);
  std::optional<SessionStep> ResetCount(std::size_t slot);
  // Adds `delta` to the count, held within 0..255.
  std::optional<SessionStep> NudgeCount(std::size_t slot, int delta);
  // Every slot of the list whose count can be changed gets its item's
  // standard count: one step, or none when nothing changes.
  std::optional<SessionStep> ResetAllCounts(bool carried);
  // Every box slot becomes empty, as picking 未所持 in each and applying
  // would make it; names waiting in the box are replaced too.
  std::optional<SessionStep> EmptyBox();
  // Moves, swaps, merges, copies or sends an item of the stored inventory
  // as the move rules say (ItemMoves.h, which declares the result). A move
  // that touches a slot whose name waits to be applied is refused: which
  // item would move, the stored one or the one the name waits for, is
  // something only the player can say, by applying or undoing the name.
  SessionMove Move(const MoveRequest& request);
  // Mends the carried pair of `slot` where it breaks the pair rule: the
  // weapon shown in `slot`, or else in the other slot of the pair, is
  // picked in the slot that does not show it, as choosing it from that
  // slot's list would. A name waiting there is replaced like any other
  // pick replaces it, and the step's undo brings it back. One step, or
  // none when the pair keeps the rule.
  std::optional<SessionStep> MatchPair(std::size_t slot);
  // Pastes an item from elsewhere onto `to` (PlanPaste), refused in the
  // same way when a slot it touches waits for a name.
  SessionMove Paste(ItemSlot item, std::size_t to);
  // The list becomes the given slots of `after` (the other list is not
  // read): one step, or none when nothing changes. Names waiting in the
  // list are replaced, as emptying the box replaces them.
  std::optional<SessionStep> PutList(const Inventory& after, SlotList list);
  // Every slot holds what `inventory` holds, codes and counts as they are,
  // as a backup read by LoadSave gives them; names waiting are replaced
  // too. One step, or none when nothing changes.
  std::optional<SessionStep> RestoreFrom(const Inventory& inventory);

  void Undo(const SessionStep& step);
  void Redo(const SessionStep& step);

 private:
  ItemSlot& MutableSlot(std::size_t slot);
  void SetEditorsFromSlots(std::size_t first, std::size_t last);
  void Restore(const SessionStep& step, const SessionSnapshot& snapshot);
  [[nodiscard]] SessionSnapshot Snapshot() const { return {applied(), m_editors, m_brokenPairs}; }
  [[nodiscard]] SlotEdit EditOf(std::size_t slot) const;
  void SetPairCount(std::size_t slot, std::uint8_t count);
  void RecheckPairs();
  // A planned move as a step of this session, unless it touches a slot
  // whose name waits.
  SessionMove Take(MoveResult planned);

  Inventory& m_inventory;
  const std::optional<LoadedFile>& m_loaded;
  EditorState m_editors;
  std::array<bool, kCarriedPairCount> m_brokenPairs{};
};

}  // namespace varnok
