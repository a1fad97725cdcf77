// SPDX-License-Identifier: GPL-3.0-or-later
// The commands, their checks and what they print. Every refusal is decided
// before the one write, so a refused command leaves the file exactly as it
// was, and what a writing command prints comes after the write, so it is
// never more than the file holds.
#include "cli/CliCommands.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string_view>

#include "cli/CliMessages.h"
#include "cli/LoadoutInput.h"
#include "cli/SlotText.h"
#include "editing/EditingRules.h"
#include "editing/ItemMoves.h"
#include "editing/MovesLine.h"
#include "savefile/SavePathRule.h"

namespace varnok::cli {

namespace {

#ifdef _WIN32
constexpr std::string_view kPathSeparators = "\\/";
#else
constexpr std::string_view kPathSeparators = "/";
#endif

// As slot names, the list names take either case.
std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

}  // namespace

std::optional<LoadedSave> Commands::Load(const std::string& path) {
  std::optional<LoadedSave> save;
  const SaveResult result = LoadedSave::Load(path, m_files, save);
  if (!result.ok()) {
    m_io.err << path << ": " << LoadFailureMessage(m_text, result) << '\n';
  }
  return save;
}

int Commands::UsageError(const std::string& message) {
  m_io.err << message << '\n' << HelpHint(m_text) << '\n';
  return kExitUsage;
}

void Commands::PrintChanges(const FileSlots& before, const FileSlots& after, bool json) {
  if (json) {
    m_io.out << ChangesJson(before, after);
    return;
  }
  for (const std::string& line : ChangeLines(before, after)) {
    m_io.out << line << '\n';
  }
}

int Commands::Show(const Request& request) {
  const std::optional<LoadedSave> save = Load(request.save);
  if (!save) {
    return kExitUsage;
  }
  const FileSlots slots = SlotsOf(save->region());
  if (request.json) {
    m_io.out << LoadoutJson(slots);
    return kExitOk;
  }
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    m_io.out << ShowLine(slot, slots.at(slot)) << '\n';
  }
  return kExitOk;
}

int Commands::Diff(const Request& request) {
  const std::optional<LoadedSave> first = Load(request.save);
  const std::optional<LoadedSave> second = first ? Load(request.other) : std::nullopt;
  if (!second) {
    return kExitUsage;
  }
  const FileSlots before = SlotsOf(first->region());
  const FileSlots after = SlotsOf(second->region());
  PrintChanges(before, after, request.json);
  return before == after ? kExitOk : kExitRefused;
}

bool Commands::MayWrite(const Request& request) {
  if (request.anyName) {
    return true;
  }
  switch (JudgeSaveName(request.save)) {
    case SaveNameVerdict::Save:
      return true;
    case SaveNameVerdict::NotASaveName:
      UsageError(NotASaveFileName(m_text, request.save));
      return false;
    case SaveNameVerdict::LinkElsewhere:
      UsageError(LinkToNotASave(m_text, request.save));
      return false;
  }
  return false;
}

void Commands::SayBrokenPairs(const std::array<bool, kCarriedSlotCount / 2>& broken) {
  for (std::size_t k = 0; k < broken.size(); ++k) {
    if (!broken.at(k)) {
      continue;
    }
    m_io.err << BrokenPair(m_text, k) << '\n';
  }
  m_io.err << NothingWritten(m_text) << '\n';
}

bool Commands::Resolve(const std::vector<std::string>& items, std::vector<SetRequest>& wanted) {
  bool unresolved = false;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const std::string& item = items.at(i);
    const std::vector<ItemCode> candidates = ItemCandidates(item);
    if (candidates.size() == 1) {
      wanted.at(i).code = candidates.front();
      continue;
    }
    unresolved = true;
    const std::string slot = SlotName(wanted.at(i).slot) + ": ";
    if (candidates.empty()) {
      m_io.err << slot << NoItemNamed(m_text, item) << '\n';
      continue;
    }
    // Codes that share one name (ﾌｨﾙﾑ, 写真) differ in nothing a name can
    // say: only the code chooses one of them.
    const bool sharedName = std::all_of(candidates.begin(), candidates.end(), [&](ItemCode code) {
      return ShownName(code) == ShownName(candidates.front());
    });
    m_io.err << slot << SeveralItems(m_text, item, sharedName) << '\n';
    for (const ItemCode code : candidates) {
      m_io.err << "  " << static_cast<unsigned>(code) << '\t' << ShownName(code) << '\t' << ShownEnglishName(code)
               << '\n';
    }
  }
  return !unresolved;
}

int Commands::Set(const Request& request) {
  std::vector<SetRequest> wanted;
  std::vector<std::string> items;
  std::array<bool, kSlotCount> seen{};
  for (const std::string& text : request.assignments) {
    const ParsedAssignment parsed = ParseAssignment(text);
    if (parsed.problem != AssignmentProblem::None) {
      return UsageError(AssignmentMistake(m_text, parsed.problem, text));
    }
    const Assignment& assignment = parsed.assignment;
    if (seen.at(assignment.slot)) {
      return UsageError(SlotGivenTwice(m_text, assignment.slot));
    }
    const bool number =
        std::all_of(assignment.item.begin(), assignment.item.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number && !ParseNumber(assignment.item, kNamedItemCount - 1)) {
      // The window offers only the named codes, so set does too; a loadout
      // can still write any byte. A number past a byte's range is no name
      // either, and gets the same answer.
      return UsageError(SetCodeOutOfRange(m_text, text));
    }
    seen.at(assignment.slot) = true;
    wanted.push_back({assignment.slot, 0, assignment.count});
    items.push_back(assignment.item);
  }
  if (!MayWrite(request)) {
    return kExitUsage;
  }

  // Every item is looked up before the file is read, so one run lists
  // every item that needs a closer name.
  if (!Resolve(items, wanted)) {
    m_io.err << HelpHint(m_text) << '\n';
    return kExitUsage;
  }
  // An emptied slot gets the count the window gives it, and the window
  // offers no count for an empty slot, so set takes none there, not even 0;
  // only a loadout writes any other byte there.
  for (const SetRequest& item : wanted) {
    if (item.code == 0 && item.count.has_value()) {
      return UsageError(EmptiedSlotWithCount(m_text, item.slot));
    }
  }

  std::optional<LoadedSave> save = Load(request.save);
  if (!save) {
    return kExitUsage;
  }
  const SetOutcome outcome = SetAsInWindow(save->inventory(), wanted);
  if (outcome.refused) {
    SayBrokenPairs(outcome.brokenPairs);
    return kExitRefused;
  }
  return Commit(*save, outcome.inventory, request,
                MovesLine(outcome.moves, outcome.inventory.carried, m_text.language()));
}

int Commands::RefuseLoadout(const std::string& source, const LoadoutRead& read) {
  if (read.problem == LoadoutProblem::None) {
    return kExitOk;
  }
  m_io.err << LoadoutSourceName(m_text, source) << ": " << LoadoutRefusal(m_text, read) << '\n'
           << NothingWritten(m_text) << '\n';
  return kExitUsage;
}

int Commands::Import(const Request& request) {
  if (!MayWrite(request)) {
    return kExitUsage;
  }
  const std::optional<std::string> json = ReadLoadoutFrom(request.other, m_io.in, m_io.err, m_text);
  if (!json) {
    return kExitUsage;
  }
  const LoadoutRead read = ReadLoadout(*json);
  if (read.problem != LoadoutProblem::None) {
    return RefuseLoadout(request.other, read);
  }
  std::optional<LoadedSave> save = Load(request.save);
  if (!save) {
    return kExitUsage;
  }
  // Exactly what the loadout says, slot by slot: no name is looked up and
  // nothing moves, only the pair rule is checked. With --carried or --box
  // the other list of the save stays as it is, whatever the loadout holds.
  std::optional<SlotList> only;
  if (request.carriedOnly != request.boxOnly) {
    only = request.carriedOnly ? SlotList::Carried : SlotList::Box;
  }
  const LoadoutPut put = PutLoadout(save->inventory(), read.entries, only);
  if (put.leftOut > 0) {
    m_io.err << LoadoutEntriesLeftOut(m_text, put.leftOut, request.carriedOnly) << '\n';
  }
  if (put.refused()) {
    SayBrokenPairs(put.brokenPairs);
    return kExitRefused;
  }
  return Commit(*save, put.after, request, {});
}

int Commands::WriteExactly(LoadedSave& save, const Inventory& inventory, const Request& request) {
  CarriedTexts texts;
  for (std::size_t i = 0; i < kCarriedSlotCount; ++i) {
    texts.at(i) = std::string(NameOf(inventory.carried.at(i).code));
  }
  if (!CheckPairs(texts)) {
    SayBrokenPairs(BrokenPairs(texts));
    return kExitRefused;
  }
  return Commit(save, inventory, request, {});
}

std::optional<BackupPlace> Commands::PlaceOfBackups(const std::string& save) {
  const std::optional<std::string> root = BackupRoot();
  if (!root) {
    BackupOutcome none;
    none.problem = BackupProblem::NoPlace;
    m_io.err << BackupFailureReason(m_text, none) << '\n';
    return std::nullopt;
  }
  BackupPlace place;
  if (IoStatus status = BackupPlaceFor(*root, save, m_folders, place); !status.ok()) {
    m_io.err << save << ": " << LoadFailureMessage(m_text, {SaveError::NotFound, status.reason, status.kind}) << '\n';
    return std::nullopt;
  }
  return place;
}

int Commands::Backups(const Request& request) {
  const std::optional<LoadedSave> save = Load(request.save);
  if (!save) {
    return kExitUsage;
  }
  const std::optional<BackupPlace> place = PlaceOfBackups(request.save);
  if (!place) {
    return kExitUsage;
  }
  std::vector<BackupEntry> entries;
  if (IoStatus status = ListBackups(*place, m_folders, entries); !status.ok()) {
    m_io.err << place->folder << ": " << BackupsNotListed(m_text) << '\n' << status.reason << '\n';
    return kExitUsage;
  }
  std::vector<BackupLine> lines;
  for (const BackupEntry& entry : entries) {
    BackupLine line{ShownTime(entry.time), entry.name, entry.path, std::nullopt};
    // A backup that cannot be read is still listed: it is there, and the
    // reason is said on its own line.
    if (const std::optional<LoadedSave> backup = Load(entry.path)) {
      line.differing = DifferingSlots(save->inventory(), backup->inventory()).size();
    }
    lines.push_back(std::move(line));
  }
  if (request.json) {
    m_io.out << BackupsJson(place->folder, lines);
    return kExitOk;
  }
  if (lines.empty()) {
    m_io.err << NoBackups(m_text, place->folder) << '\n';
  }
  for (const BackupLine& line : lines) {
    m_io.out << line.time << '\t' << line.name << '\t'
             << (line.differing ? std::to_string(*line.differing) : std::string("?")) << '\n';
  }
  return kExitOk;
}

int Commands::Restore(const Request& request) {
  if (!MayWrite(request)) {
    return kExitUsage;
  }
  std::optional<LoadedSave> save = Load(request.save);
  if (!save) {
    return kExitUsage;
  }
  // A name as backups lists it is looked for in the save's own backups
  // first, then taken as a file of the current folder.
  std::string from = request.other;
  if (from.find_first_of(kPathSeparators) == std::string::npos) {
    const std::optional<BackupPlace> place = PlaceOfBackups(request.save);
    if (!place) {
      return kExitUsage;
    }
    const std::string listed = place->folder + kPathSeparators.front() + from;
    if (std::unique_ptr<OpenFile> file; m_folders.OpenToRead(listed, file).ok()) {
      from = listed;
    }
  }
  const std::optional<LoadedSave> backup = Load(from);
  if (!backup) {
    return kExitUsage;
  }
  // Every slot as the backup holds it, as an import of its export writes.
  return WriteExactly(*save, backup->inventory(), request);
}

int Commands::Move(const Request& request) {
  const std::optional<std::size_t> from = ParseSlot(request.from);
  if (!from) {
    return UsageError(NotASlot(m_text, request.from));
  }
  MoveRequest move{request.copy ? MoveKind::Copy : MoveKind::Move, *from, 0};
  if (const std::optional<std::size_t> to = ParseSlot(request.to)) {
    move.to = *to;
  } else if (const std::string list = Lowered(request.to); list == "box" || list == "carried") {
    if ((list == "carried") == IsCarriedSlot(*from)) {
      return UsageError(SendToItsOwnList(m_text, *from, request.to));
    }
    if (request.copy) {
      return UsageError(CopyCannotSend(m_text));
    }
    move.kind = MoveKind::Send;
  } else {
    return UsageError(NotAMoveTarget(m_text, request.to));
  }
  if (!MayWrite(request)) {
    return kExitUsage;
  }
  std::optional<LoadedSave> save = Load(request.save);
  if (!save) {
    return kExitUsage;
  }
  const MoveResult result = MoveAsInWindow(save->inventory(), move);
  if (result.outcome == MoveOutcome::Refused) {
    m_io.err << MoveRefusalText(m_text, result.refusal) << '\n';
    if (result.refusal == MoveRefusal::PairRuleBroken) {
      SayBrokenPairs(result.brokenPairs);
    } else {
      m_io.err << NothingWritten(m_text) << '\n';
    }
    return kExitRefused;
  }
  // The step's name first, then what grouping and gap closing moved after it.
  std::string said = MoveDescription(m_text, result);
  const std::string moves = MovesLine(result.carriedMoves, result.after.carried, m_text.language());
  if (!moves.empty()) {
    said += '\n' + moves;
  }
  return Commit(*save, result.after, request, said);
}

int Commands::Commit(LoadedSave& save, const Inventory& inventory, const Request& request, const std::string& moved) {
  // What the apply moved comes before the last word, which says whether
  // anything was written.
  const auto sayMoved = [&] {
    if (!moved.empty()) {
      m_io.err << moved << '\n';
    }
  };
  const FileSlots before = SlotsOf(save.region());
  const FileSlots after = SlotsOf(save.Compose(inventory));
  if (request.dryRun) {
    PrintChanges(before, after, request.json);
    sayMoved();
    m_io.err << DryRunWroteNothing(m_text) << '\n';
    return kExitOk;
  }
  if (before == after) {
    PrintChanges(before, after, request.json);
    sayMoved();
    m_io.err << NothingChanges(m_text) << '\n';
    return kExitOk;
  }
  BackupRequest backup = BackupRequestNow(m_folders);
  const SaveResult result = save.Write(inventory, m_files, request.noBackup ? nullptr : &backup);
  if (!result.ok()) {
    m_io.err << save.path() << ": " << SaveFailureMessage(m_text, result) << '\n';
    return result.fileStateUncertain() ? kExitUncertain : kExitRefused;
  }
  // Only now that the read-back confirmed them: a script takes these lines
  // for what the file holds.
  PrintChanges(before, after, request.json);
  sayMoved();
  m_io.err << Saved(m_text) << '\n';
  return kExitOk;
}

}  // namespace varnok::cli
