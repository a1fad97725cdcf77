// SPDX-License-Identifier: GPL-3.0-or-later
// Every sentence varnok-cli says in its own words, Japanese and English;
// a failed load or save is worded by the shared catalogue, with the
// command line's way out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/CliText.h"
#include "cli/SlotText.h"
#include "loadout/Loadout.h"
#include "savefile/SaveFile.h"

namespace varnok::cli {

// The shared words for a save that cannot be opened or saved, with the
// command line's way out and the system's words on a line of their own.
std::string LoadFailureMessage(const Text& text, const SaveResult& result);
std::string SaveFailureMessage(const Text& text, const SaveResult& result);

// What is said when the program stops on something unforeseen, with what
// the exception said on a line of its own.
std::string UnexpectedErrorMessage(const Text& text, std::string_view detail);

// `message`, with the system's words on an indented line below when there
// are any.
std::string WithReason(std::string message, const std::string& reason);

// 「what」 or "what".
std::string Quoted(const Text& text, std::string_view what);

std::string HelpHint(const Text& text);
std::string NothingWritten(const Text& text);
std::string StandardOutputFailed(const Text& text);

// The command line as the parser found it.
std::string InvalidCommandLine(const Text& text);
// `message` after InvalidCommandLine, as one line.
std::string InvalidCommandLine(const Text& text, const std::string& problem);
enum class ArgumentMistake { NoSuchOption, NoSuchCommand, OneTooMany, NoCommand, Missing, TakesNoValue };
// What is wrong with `argument` (unused for NoCommand).
std::string ArgumentMistakeMessage(const Text& text, ArgumentMistake mistake, std::string_view argument);

// Refusals of set and import before the save is read.
std::string NotASaveFileName(const Text& text, std::string_view path);
// A link named like a save that leads to a file of another name.
std::string LinkToNotASave(const Text& text, std::string_view path);
// Empty for AssignmentProblem::None.
std::string AssignmentMistake(const Text& text, AssignmentProblem problem, std::string_view assignment);
std::string SlotGivenTwice(const Text& text, std::size_t slot);
// `name` is no slot; the words set's BadSlot says too.
std::string NotASlot(const Text& text, std::string_view name);
std::string SetCodeOutOfRange(const Text& text, std::string_view assignment);
std::string EmptiedSlotWithCount(const Text& text, std::size_t slot);
// import --carried or --box: how many entries of the other list the loadout
// has that are not written. `carriedKept` for --carried.
std::string LoadoutEntriesLeftOut(const Text& text, std::size_t entries, bool carriedKept);

// An ITEM of set that names no item, or more than one: `sharedName` when
// every candidate bears the same name, so only a code can choose.
std::string NoItemNamed(const Text& text, std::string_view item);
std::string SeveralItems(const Text& text, std::string_view item, bool sharedName);

// Refusals of move before the save is read: TO is no slot and neither
// box nor carried; a send to the list `from` is in already; --copy with a
// send, which only moves.
std::string NotAMoveTarget(const Text& text, std::string_view name);
std::string SendToItsOwnList(const Text& text, std::size_t from, std::string_view to);
std::string CopyCannotSend(const Text& text);

// The carried pair from slot 2k to 2k+1 breaks the pair rule.
std::string BrokenPair(const Text& text, std::size_t pair);

// Where a loadout comes from, as the messages name it: "-" is standard input.
std::string LoadoutSourceName(const Text& text, const std::string& source);
std::string LoadoutNotOpened(const Text& text);
std::string LoadoutIsAFolder(const Text& text);
std::string LoadoutNotRead(const Text& text);
// LoadoutTooLarge and LoadoutRefusal, which the windows say too, are the
// loadout's (loadout/Loadout.h).

// How a writing command ended without writing, or with a write.
std::string DryRunWroteNothing(const Text& text);
std::string NothingChanges(const Text& text);
std::string Saved(const Text& text);

// The backups command found none for the save, in `folder`.
std::string NoBackups(const Text& text, const std::string& folder);
std::string BackupsNotListed(const Text& text);

}  // namespace varnok::cli
