// SPDX-License-Identifier: GPL-3.0-or-later
// Why a loadout cannot be used, as the tool and the windows both say it.
#include <string>

#include "loadout/Loadout.h"

namespace varnok {

// Builds the sentence shown when a loadout is refused, handing `text` a Japanese and an English
// wording of each piece. The reader's `problem` picks the sentence, and `detail`, `entry`, `key`,
// `line` and `column` fill its gaps. Nothing is kept between calls. The size refusal stands apart
// because it needs no read result, and LoadoutRefusal returns the same words for TooLarge.
std::string LoadoutTooLarge(const Text& text) {
  return text(
      "ロードアウトとしては大きすぎます（1 MiB、1,048,576 バイトまで。ロードアウトは普通 20 KB "
      "未満です）。",
      "This is too large for a loadout (at most 1 MiB, 1,048,576 bytes; a loadout is usually "
      "under 20 KB).");
}

std::string LoadoutRefusal(const Text& text, const LoadoutRead& read) {
  // Both phrases are built for every problem, even where `entry` or `line` is 0; the cases below
  // decide whether they are shown.
  const std::string entry = text("項目 ", "entry ") + std::to_string(read.entry);
  const std::string where = text(std::to_string(read.line) + " 行目の " + std::to_string(read.column) + " 文字目",
                                 "line " + std::to_string(read.line) + ", character " + std::to_string(read.column));
  switch (read.problem) {
    case LoadoutProblem::None:
      return {};
    case LoadoutProblem::Malformed:
      if (read.line == 0) {
        return text("ロードアウトが JSON として読めません。", "The loadout is not valid JSON.");
      }
      if (read.endsEarly) {
        return text("ロードアウトの JSON が途中で終わっています（" + where + "）。",
                    "The loadout's JSON ends too early (" + where + ").");
      }
      return text("ロードアウトが JSON として読めません（" + where + "）。",
                  "The loadout is not valid JSON (" + where + ").");
    case LoadoutProblem::DuplicateKey: {
      // The slot name wins over the entry number, and with neither the prefix is empty: `detail`
      // "c4" gives "c4: ", an empty `detail` with `entry` 3 gives "entry 3: ".
      const std::string place = !read.detail.empty() ? read.detail + ": " : read.entry > 0 ? entry + ": " : "";
      return place + text("\"" + read.key + "\" が二度書かれています。", "\"" + read.key + "\" is given twice.");
    }
    case LoadoutProblem::NotALoadout:
      return text("ロードアウトではありません（\"slots\" の一覧がありません）。",
                  "This is not a loadout (it has no \"slots\" list).");
    case LoadoutProblem::NoVersion:
      return text("ロードアウトにバージョン（\"version\"）がありません（読めるのはバージョン ",
                  "The loadout gives no \"version\" (this program reads version ") +
             std::to_string(kLoadoutVersion) + text("）。", ").");
    case LoadoutProblem::WrongVersion:
      return text("ロードアウトのバージョン ", "The loadout's version ") + read.detail +
             text(" は読めません（読めるのはバージョン ", " cannot be read (this program reads version ") +
             std::to_string(kLoadoutVersion) + text("）。", ").");
    case LoadoutProblem::BadEntry:
      return entry + text(": \"slot\" のある項目ではありません。", ": not an entry with a \"slot\".");
    case LoadoutProblem::BadSlot:
      // The entry number leads because the name found is no slot: entry 3 "c9": slots are c1 to c8
      // and b1 to b65.
      return entry + ' ' + text("「", "\"") + read.detail + text("」", "\"") +
             text(": スロットは c1〜c8 と b1〜b65 です。", ": slots are c1 to c8 and b1 to b65.");
    case LoadoutProblem::DuplicateSlot:
      return read.detail + text(": 二度書かれています。", ": listed twice.");
    case LoadoutProblem::BadCode:
      return read.detail +
             text(": \"code\" は 0〜255 の整数です。", ": \"code\" must be a whole number from 0 to 255.");
    case LoadoutProblem::BadCount:
      return read.detail +
             text(": \"count\" は 0〜255 の整数です。", ": \"count\" must be a whole number from 0 to 255.");
    case LoadoutProblem::TooLarge:
      return LoadoutTooLarge(text);
  }
  // Each enumerator returns inside the switch, so only a value outside the enum gets here.
  return {};
}

}  // namespace varnok
