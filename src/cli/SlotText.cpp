// SPDX-License-Identifier: GPL-3.0-or-later
// Slot names, the lines varnok-cli prints, and what a typed ITEM finds.
#include "cli/SlotText.h"

#include "items/ItemSearch.h"

namespace varnok::cli {

namespace {

std::string Describe(const FileSlot& item) {
  return std::to_string(item.code) + " " + std::string(ShownName(item.code)) + " ×" + std::to_string(item.count) +
         " [" + std::to_string(item.marker) + "]";
}

}  // namespace

std::string ShowLine(std::size_t slot, const FileSlot& item) {
  std::string line = SlotName(slot);
  for (const std::string& field :
       {std::to_string(item.code), std::string(ShownName(item.code)), std::string(ShownEnglishName(item.code)),
        std::to_string(item.count), std::to_string(item.marker)}) {
    line += '\t';
    line += field;
  }
  return line;
}

std::string ChangeLine(std::size_t slot, const FileSlot& before, const FileSlot& after) {
  return SlotName(slot) + ": " + Describe(before) + " -> " + Describe(after);
}

std::vector<std::string> ChangeLines(const FileSlots& before, const FileSlots& after) {
  std::vector<std::string> lines;
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    if (before.at(slot) != after.at(slot)) {
      lines.push_back(ChangeLine(slot, before.at(slot), after.at(slot)));
    }
  }
  return lines;
}

std::vector<ItemCode> ItemCandidates(std::string_view item) { return ItemsNamedBy(item); }

ParsedAssignment ParseAssignment(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    return {AssignmentProblem::NoEquals, {}};
  }
  const std::optional<std::size_t> slot = ParseSlot(text.substr(0, equals));
  if (!slot) {
    return {AssignmentProblem::BadSlot, {}};
  }
  std::string_view item = text.substr(equals + 1);
  std::optional<std::uint8_t> count;
  // No name holds a colon, so the last one always starts a count.
  if (const std::size_t colon = item.rfind(':'); colon != std::string_view::npos) {
    const std::optional<unsigned> n = ParseNumber(item.substr(colon + 1), 255);
    if (!n) {
      return {AssignmentProblem::BadCount, {}};
    }
    count = static_cast<std::uint8_t>(*n);
    item = item.substr(0, colon);
  }
  if (item.empty()) {
    return {AssignmentProblem::EmptyItem, {}};
  }
  return {AssignmentProblem::None, {*slot, std::string(item), count}};
}

}  // namespace varnok::cli
