// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of the load-apply-save fuzz target: a handful of
// small synthetic inputs that start the fuzzer on the paths that matter (a
// short file, a plausible save with edits, the pair rule refusing and then
// passing, odd texts, each injected failure).
//
//   varnok_fuzz_seeds fuzz/corpus/load_apply_save
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "FuzzInput.h"

namespace varnok::fuzz {
namespace {

SlotScript Name(ItemCode code) { return {true, TextKind::Name, code, {}}; }
SlotScript Weapon(std::uint8_t index) { return {true, TextKind::WeaponName, index, {}}; }
SlotScript Empty() { return {true, TextKind::Empty, 0, {}}; }
SlotScript Raw(std::string bytes, bool changed = true) { return {changed, TextKind::Raw, 0, std::move(bytes)}; }
// A raw text of these bytes, zeros included, in an unchanged slot: a move.
SlotScript MoveBytes(std::initializer_list<std::uint8_t> bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    text.push_back(static_cast<char>(byte));
  }
  return Raw(std::move(text), false);
}

void PutSlot(RegionBytes& region, SlotList list, std::size_t index, ItemCode code, std::uint8_t count,
             std::uint16_t marker) {
  WriteSlotAt(region, SlotOffsetInRegion(SlotNumber(list, index)), {code, count, marker});
}

// A rocket launcher pair, a handgun with ammunition and a spray carried; a
// few box items, one of them a code without a name.
RegionBytes PlausibleRegion() {
  RegionBytes region{};
  PutSlot(region, SlotList::Carried, 0, 17, 15, kMarkerPairFirst);
  PutSlot(region, SlotList::Carried, 1, 17, 15, kMarkerPairSecond);
  PutSlot(region, SlotList::Carried, 2, 19, 15, kMarkerOrdinary);
  PutSlot(region, SlotList::Carried, 3, 20, 60, kMarkerOrdinary);
  PutSlot(region, SlotList::Carried, 4, 35, 1, kMarkerOrdinary);
  for (std::size_t i = 0; i < kGapSize; ++i) {
    region[kGapOffset - kRegionOffset + i] = std::byte(static_cast<std::uint8_t>(0xA0 + i));
  }
  PutSlot(region, SlotList::Box, 0, 30, 3, kMarkerOrdinary);
  PutSlot(region, SlotList::Box, 1, 15, 100, kMarkerBoxTwoSlot);
  PutSlot(region, SlotList::Box, 2, 69, 1, 0x0101);
  PutSlot(region, SlotList::Box, 3, 200, 7, kMarkerOrdinary);
  return region;
}

Plan Save(std::uint16_t size, std::vector<Round> rounds) {
  Plan plan;
  plan.fileSize = size;
  plan.region = PlausibleRegion();
  plan.rounds = std::move(rounds);
  return plan;
}

Round ShownRound() {
  Round round;
  round.editorsShowSlots = true;
  return round;
}

// Edits as a user makes them: a spray, a weapon pair, film and photo (names
// shared by several codes) in the box, the nameless code left alone.
Round UserEdits() {
  Round round = ShownRound();
  round.carried[5] = Name(35);
  round.carried[6] = Weapon(4);
  round.carried[7] = Weapon(4);
  round.box[10] = Name(68);
  round.box[11] = Name(49);
  round.box[12] = Name(20);
  return round;
}

Plan WithFault(Fault fault, std::uint8_t after) {
  Plan plan = Save(2048, {UserEdits(), ShownRound()});
  plan.fault = fault;
  plan.faultAfter = after;
  return plan;
}

std::vector<std::pair<std::string, Plan>> Seeds() {
  std::vector<std::pair<std::string, Plan>> seeds;

  seeds.emplace_back("short-file", Save(100, {UserEdits()}));
  seeds.emplace_back("one-byte-short", Save(kMinimumFileSize - 1, {UserEdits()}));
  seeds.emplace_back("plain-save", Save(kMinimumFileSize, {UserEdits()}));

  // The weapon in one slot of a pair is refused; in both it passes; emptying
  // the pair afterwards closes the gap.
  Round half = ShownRound();
  half.carried[6] = Weapon(1);
  Round whole = ShownRound();
  whole.carried[6] = Weapon(1);
  whole.carried[7] = Weapon(1);
  whole.box[1] = Name(0);
  Round emptied = ShownRound();
  emptied.skipBox = true;
  emptied.carried[0] = Empty();
  emptied.carried[1] = Empty();
  seeds.emplace_back("pair-refused-then-whole", Save(2048, {half, whole, emptied}));

  // Texts the windows never show: invalid UTF-8, a name cut inside a
  // character, a name with a trailing space, the empty text; and an edit left
  // unsaved until the next round.
  Round odd;
  odd.carried[0] = Raw("\xFF\xFE");
  odd.carried[1] = Raw(std::string(ItemTable[17].substr(0, 4)));
  odd.carried[2] = Raw(std::string(ItemTable[35]) + " ");
  odd.carried[3] = Empty();
  odd.carried[4] = Raw("G+G", false);
  odd.box[0] = Raw(std::string(ItemTable[15]));
  odd.box[64] = Empty();
  odd.skipSave = true;
  Round later;
  later.skipCarried = true;
  later.box[2] = Name(99);
  seeds.emplace_back("odd-texts", Save(4096, {odd, later}));

  seeds.emplace_back("write-fails-part-way", WithFault(Fault::WriteFails, 100));
  seeds.emplace_back("write-and-restore-fail", WithFault(Fault::WriteAndRestoreFail, 37));
  seeds.emplace_back("flush-fails", WithFault(Fault::FlushFails, 0));
  seeds.emplace_back("read-back-differs", WithFault(Fault::ReadBackDiffers, 0));
  // The carried list's write lands and fails, and is put back; the box
  // list's write lands and fails, and putting it back fails too. The
  // second round saves again without a fault.
  seeds.emplace_back("carried-write-lands-and-fails", WithFault(Fault::WriteLandsAndFails, 0));
  seeds.emplace_back("box-write-lands-restore-fails", WithFault(Fault::WriteLandsAndRestoreFails, 40));

  // Two saves in a row whose outcome is uncertain, then a save that
  // finishes the job over whatever mix they left.
  Round again = ShownRound();
  again.faultThisSave = true;
  again.box[20] = Name(23);
  Plan twice = Save(2048, {UserEdits(), again, ShownRound()});
  twice.fault = Fault::WriteAndRestoreFail;
  twice.faultAfter = 150;
  seeds.emplace_back("uncertain-twice-then-retry", std::move(twice));

  // The editor's way: picks of shared names and a weapon pair, both
  // applies, a count change, two steps undone; then a read-back that
  // differs on the second save.
  Round session = UserEdits();
  session.throughSession = true;
  session.undoSteps = 2;
  session.box[13] = Name(70);
  session.box[0] = {false, TextKind::Name, 5, {}};  // the ink ribbons' count to 5
  Round sessionAgain = ShownRound();
  sessionAgain.throughSession = true;
  sessionAgain.faultThisSave = true;
  sessionAgain.box[10] = Name(80);
  Plan editor = Save(2048, {session, sessionAgain, ShownRound()});
  editor.fault = Fault::ReadBackDiffers;
  seeds.emplace_back("session-picks-undo-and-faults", std::move(editor));

  // Moves in a session, each asked by an unchanged slot's raw text (target,
  // what): carried slot 4 swaps with a box item, the spray is sent to the
  // box, the ink ribbons are copied over the submachine gun, magnum rounds
  // and bullets are pasted into the box, and the pasted bullets merge onto
  // the carried ones; three steps are undone.
  Round moves = ShownRound();
  moves.throughSession = true;
  moves.undoSteps = 3;
  moves.carried[3] = MoveBytes({0x0b, 0x00});
  moves.carried[4] = MoveBytes({0x00, 0x02});
  moves.box[0] = MoveBytes({0x09, 0x01});
  moves.box[2] = MoveBytes({0x28, 0x03, 0x16, 0x32});
  moves.box[4] = MoveBytes({0x1c, 0x03, 0x14, 0x1e});
  moves.box[20] = MoveBytes({0x02, 0x00});
  seeds.emplace_back("session-moves", Save(2048, {moves, ShownRound()}));
  return seeds;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // A stream writes chars; the bytes are the same.
  out.write(reinterpret_cast<const char*>(bytes.data()),  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
            static_cast<std::streamsize>(bytes.size()));
  return out.good();
}

}  // namespace
}  // namespace varnok::fuzz

int main(int argc, char** argv) {
  using namespace varnok::fuzz;
  if (argc != 2) {
    std::cerr << "usage: varnok_fuzz_seeds DIRECTORY\n";
    return 2;
  }
  const std::filesystem::path dir(argv[1]);
  std::filesystem::create_directories(dir);
  // The empty input: a file of no bytes and nothing else.
  bool ok = WriteFile(dir / "empty-input", {});
  for (const auto& [name, plan] : Seeds()) {
    const std::vector<std::uint8_t> bytes = Encode(plan);
    if (!(Decode(bytes) == plan)) {
      std::cerr << "seed " << name << " does not read back as written\n";
      return 1;
    }
    ok = WriteFile(dir / name, bytes) && ok;
  }
  if (!ok) {
    std::cerr << "cannot write the seeds into " << dir.string() << "\n";
    return 1;
  }
  return 0;
}
