// SPDX-License-Identifier: GPL-3.0-or-later
// Moving an item with its count from one slot to another, within a list or
// across, and copying it: the rules a drag, a paste or a send to the other
// list follow in either front end, with the words that name the step.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editing/EditSession.h"
#include "editing/EditingRules.h"
#include "savefile/SaveFormat.h"
#include "savefile/SaveMessages.h"

namespace varnok {

// Slots are numbered as in the session: carried 0..7, then box 8..72.
enum class MoveKind : std::uint8_t {
  Move,  // the item leaves its slot; what stood at the target goes where it came from
  Copy,  // the source keeps its item; the target is overwritten, count included
  Send,  // a move to the first empty slot of the other list; `to` is not read
};

struct MoveRequest {
  MoveKind kind = MoveKind::Move;
  std::size_t from = 0;
  std::size_t to = 0;
};

enum class MoveRefusal : std::uint8_t {
  None,
  NoSuchSlot,      // a slot number past the box
  NothingToMove,   // the source slot is empty
  NoRoom,          // an item pushed out by the move finds no empty slot in its list
  OtherListFull,   // a send finds no empty slot (for a two-slot weapon, no empty pair)
  PairRuleBroken,  // the carried list would break the pair rule, which an apply refuses too
};

enum class MoveOutcome : std::uint8_t {
  Refused,  // nothing changed; `refusal` says why
  // Allowed, but the inventory would stay as it is: no step. With the
  // action Merged, the target's pile was full.
  Unchanged,
  Changed,  // a step
};

enum class MoveAction : std::uint8_t {
  Moved,    // onto an empty slot
  Swapped,  // what stood at the target went where the item came from
  Merged,   // counts of the same ammunition, fuel or ink ribbons added up
  Copied,
  Pasted,  // an item from elsewhere (the clipboard), copied onto the target
};

struct MoveResult {
  MoveOutcome outcome = MoveOutcome::Unchanged;
  MoveRefusal refusal = MoveRefusal::None;
  MoveAction action = MoveAction::Moved;
  // The slots asked for; for a send, `to` is the slot it found (kSlotCount
  // when it found none). A two-slot weapon in the carried list stands in
  // the pair of these slots.
  std::size_t from = 0;
  std::size_t to = 0;
  bool fromPair = false;  // the item left both slots of a carried pair
  bool toPair = false;    // the item took both slots of a carried pair
  // The item and count that went to the target (for a merge, the count that
  // went over), and for a swap the first item that came back.
  ItemSlot moved;
  ItemSlot displaced;
  std::size_t displacedCount = 0;  // how many items the move pushed out
  // What the inventory is when the move is done; the inventory given when it
  // is refused or changes nothing.
  Inventory after;
  // The slots whose code or count differ, in slot order.
  std::vector<std::size_t> changed;
  // When the carried list was touched: what grouping and gap closing moved
  // afterwards, as the carried apply reports it (MovesLine words it).
  CarriedMoves carriedMoves;
  // When refused for the pair rule: the carried pairs that would break it.
  std::array<bool, kCarriedPairCount> brokenPairs{};
  // The undo step's name, when changed.
  std::string description;
  std::string englishDescription;
};

// What the move would do, leaving `inventory` as it is.
MoveResult PlanMove(const Inventory& inventory, const MoveRequest& request);

// What pasting `item`, with its count, onto `to` would do: a copy from no
// slot of this inventory, by the same rules as a copy within it. `from` is
// kSlotCount in the result.
MoveResult PlanPaste(const Inventory& inventory, ItemSlot item, std::size_t to);

// Does the move: `inventory` becomes the result's `after` when it changed.
MoveResult ApplyMove(Inventory& inventory, const MoveRequest& request);

// Whether the move names or changes a slot whose editor shows a name still
// waiting to be applied: the caller decides whether to go on, apply first
// or refuse.
bool TouchesPending(const EditSession& session, const MoveResult& result);

// A move asked of an editing session (EditSession::Move).
struct SessionMove {
  MoveResult move;
  // Refused because it names or changes this slot, whose name waits to be
  // applied; `move` says what it would have done.
  std::optional<std::size_t> pendingSlot;
  // The step, when the move changed the inventory.
  std::optional<SessionStep> step;
};

// The words, kept here for both front ends.
std::string MoveRefusalText(const Text& text, MoveRefusal refusal);
// "移動：ｼｮｯﾄｶﾞﾝの弾 ×37 を 所持 3 から ボックス 12 へ"; empty unless changed.
std::string MoveDescription(const Text& text, const MoveResult& result);
// Why a move touching a slot whose name waits was refused, naming that slot.
std::string MovePendingText(const Text& text, std::size_t slot);

}  // namespace varnok
