// The frequency slots in sessions on the simulated radio: marking, the
// clear question, the fixed-step loader and its prompts, picking, stepping
// (pseudo-slots included) and the storage display with its pages; the
// statement entry points as the configuration reader calls them.
#include <gtest/gtest.h>

#include "tests/testing/keldra_rig.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;
using testing_session::KeldraSession;
using testing_session::kLinkRig;
namespace keys = testing_keys;

constexpr char kCtrlA[] = "\x01";
constexpr char kCtrlD[] = "\x04";
constexpr char kCtrlF[] = "\x06";
constexpr char kCtrlR[] = "\x12";
constexpr char kCtrlS[] = "\x13";
const platform::Key kPgUp = keys::Extended(platform::scan::kPgUp);
const platform::Key kPgDn = keys::Extended(platform::scan::kPgDn);

// A keldra in its main loop on the simulated radio, which stands at
// 14.250 00 MHz USB on the HAM VFO.
class SlotSession : public ::testing::Test {
 protected:
  SlotSession() {
    session_.TypeStartUpKeys();
    session_.Run();
  }
  void Key(std::string_view keys) {
    session_.Type(keys);
    session_.Run();
  }
  void Key(platform::Key key) {
    session_.Press(key);
    session_.Run();
  }
  std::string Message() { return session_.MessageLine(); }
  SlotTable& table() { return session_.keldra().slots.table; }
  std::string Slot(int n) { return FreqTextOf(table().Slot(n)); }
  std::string RadioFreq() { return FreqTextOf(BcdFromUnits(session_.sim()->radio().operatingFreq())); }
  void Store(std::initializer_list<const char*> freqs) {
    for (const char* f : freqs) session_.keldra().slots.StoreSlot(f);
  }

  KeldraSession session_;
};

TEST_F(SlotSession, MarkingFillsTheNextSlotUntilSaturated) {
  Key(kCtrlS);
  EXPECT_EQ(Message(), "Frequency Marked/Stored in slot 1");
  EXPECT_EQ(Slot(1), "1425000");
  EXPECT_EQ(table().count, 1);
  EXPECT_EQ(table().nextFree, 2);
  EXPECT_EQ(table().current, 1);

  for (int n = 2; n <= SlotTable::kSlots; ++n) table().Append(BcdFromFreqText("0700000"));
  const int bells = session_.bells();
  Key(kCtrlS);
  EXPECT_EQ(Message(), "Saturated - 300 loaded ~ Clear ALL Storage Slots? [Y/N]");
  EXPECT_GT(session_.bells(), bells);
  Key("n");
  EXPECT_EQ(Message(), "Freq Storage Maintained");
  EXPECT_EQ(table().count, 300);

  Key(kCtrlS);
  Key("y");
  EXPECT_EQ(Message(), "Freq Bin Clear - 300 slots now open...");
  EXPECT_EQ(table().count, 0);
  EXPECT_EQ(table().nextFree, 1);
  EXPECT_EQ(Slot(300), "0000000");
}

TEST_F(SlotSession, ClearingAsksOnlyWhenASlotIsInUse) {
  Key(kCtrlD);
  EXPECT_EQ(Message(), "ERROR - Slots already clear and available...");
  Store({"1400000", "1410000"});
  Key(kCtrlD);
  EXPECT_EQ(Message(), "2 loaded ~ Clear ALL Storage Slots? [Y/N]");
  Key(keys::kEsc);
  EXPECT_EQ(Message(), "Freq Storage Maintained");
  EXPECT_EQ(table().count, 2);
}

// ^A from the operating frequency: the step field shows Hz, the count is
// held to the free slots, and the next mark follows the loaded slots.
TEST_F(SlotSession, LoadingAtAStepThenMarking) {
  Key(kCtrlA);
  EXPECT_EQ(Message(), "Load a slot every        hz");
  Key("5x0");  // a letter is no digit and is ignored
  EXPECT_EQ(Message(), "Load a slot every  500   hz");
  Key(keys::kEnter);
  EXPECT_EQ(Message(), "Load xxx slots (up to 300 available):");
  Key("20");
  Key(keys::kEnter);
  // Each frequency is written as it is stored, one after the other.
  EXPECT_EQ(session_.Text(2, 15, 14), "14250001425050");
  EXPECT_EQ(session_.Text(2, 17, 33), "slots <Press any key to continue>");
  EXPECT_NE(session_.Row(16).find("1425950Max load was 20 "), std::string::npos);
  Key(" ");
  EXPECT_EQ(table().count, 20);
  EXPECT_EQ(Slot(1), "1425000");
  EXPECT_EQ(Slot(2), "1425050");
  EXPECT_EQ(Slot(20), "1425950");
  EXPECT_EQ(table().current, 1);
  Key(kCtrlS);
  EXPECT_EQ(Message(), "Frequency Marked/Stored in slot 21");
}

TEST_F(SlotSession, LoaderPromptsRefuseAndAbort) {
  Key(kCtrlA);
  Key(keys::kEsc);
  EXPECT_EQ(Message(), "Operator ABORTED");
  for (int n = 1; n <= 290; ++n) table().Append(BcdFromFreqText("0700000"));
  Key(kCtrlA);
  Key(keys::kEnter);
  EXPECT_EQ(Message(), "Load xxx slots (up to 10 available):");
  Key("11");
  EXPECT_EQ(Message(), "ERROR - Exceeds allowable limit -");
  EXPECT_EQ(table().count, 290);
  // Ten fit; nothing typed for the step loads them all at the start.
  Key(kCtrlA);
  Key(keys::kEnter);
  Key("10");
  Key(keys::kEnter);
  Key(" ");
  EXPECT_EQ(table().count, 300);
  EXPECT_EQ(Slot(300), "1425000");
}

TEST_F(SlotSession, PickingBySlotNumber) {
  Key(kCtrlR);
  EXPECT_EQ(Message(), "All storage slots empty...");

  Store({"1400000"});
  Key(kCtrlR);  // one slot: no question
  EXPECT_EQ(RadioFreq(), "1400000");
  EXPECT_EQ(Message(), "");

  Store({"1410000", "1420000"});
  Key(kCtrlR);
  EXPECT_EQ(Message(), "Pick Slot [max=3]:");
  const int bells = session_.bells();
  Key("4\r");
  EXPECT_EQ(Message(), "Pick Slot [max=3]:4 Exceeds No. of Loaded Slots");
  EXPECT_GT(session_.bells(), bells);
  session_.sim()->ClearTranscript();
  Key(kCtrlR);
  Key("0\r");
  Key(kCtrlR);
  Key("2x\r");  // not a number
  Key(kCtrlR);
  Key("2");
  Key(keys::kEsc);
  EXPECT_EQ(Message(), "");
  EXPECT_TRUE(session_.sim()->transcript().empty()) << "nothing recalled";
  EXPECT_EQ(RadioFreq(), "1400000");

  Key(kCtrlR);
  Key("\r");  // Enter alone: the last slot
  EXPECT_EQ(RadioFreq(), "1420000");
  EXPECT_EQ(session_.Text(1, 23, 11), " 14.200.000") << "the frequency display follows";
  EXPECT_EQ(table().current, 3);
  Key(kCtrlR);
  Key("2\r");
  EXPECT_EQ(RadioFreq(), "1410000");
  EXPECT_EQ(table().current, 2);
}

TEST_F(SlotSession, SteppingWrapsAndReportsPseudoSlots) {
  // No slot marked: the keys step the menu, and none is loaded.
  Key(keys::kBackspace);
  EXPECT_EQ(Message(), "ERROR - Menu File not loaded - use ShftF1 (or CtrlX)");

  Store({"1400000", "1500000", "1420000"});  // 15 MHz is no amateur band
  Key(keys::kBackspace);                     // from slot 1 back to the last
  EXPECT_EQ(Message(), "Restore slot 3");
  EXPECT_EQ(RadioFreq(), "1420000");
  Key(platform::kKeyCtrlBackspace);  // from the last forward to slot 1
  EXPECT_EQ(Message(), "Restore slot 1");
  EXPECT_EQ(RadioFreq(), "1400000");
  Key(platform::kKeyCtrlBackspace);
  EXPECT_EQ(Message(), "Pseudo-slot 2 outside of Ham Band!");
  EXPECT_TRUE(table().pseudo);
  EXPECT_EQ(RadioFreq(), "1400000") << "the HAM VFO kept its frequency";
  EXPECT_EQ(Slot(2), "1500000") << "the slot stays as it was";
  EXPECT_NE(session_.Row(19).find("\xC2\xA5"), std::string::npos) << "the band pointer shows it";
  Key(platform::kKeyCtrlBackspace);
  EXPECT_EQ(Message(), "Restore slot 3");
  EXPECT_FALSE(table().pseudo);
  EXPECT_EQ(session_.Row(19).find("\xC2\xA5"), std::string::npos);
  EXPECT_NE(session_.Row(19).find("\xE2\x96\xB2"), std::string::npos);
}

TEST_F(SlotSession, OneSlotIsRecalledBothWays) {
  Store({"1410000"});
  Key(platform::kKeyCtrlBackspace);
  EXPECT_EQ(Message(), "Restore slot 1");
  Key(keys::kBackspace);
  EXPECT_EQ(Message(), "Restore slot 1");
  EXPECT_EQ(RadioFreq(), "1410000");
}

// 100 slots: the title carries the page hint, the first page shows slots
// 1 to 72, PgDn 73 to 100, PgUp the first page again.
TEST_F(SlotSession, StorageDisplayPages) {
  for (int n = 0; n < 100; ++n) table().Append(BcdFromUnits(static_cast<uint32_t>(700000 + n * 500)));
  table().current = 5;
  Key(kCtrlF);
  session_.ExpectScreen("slot_storage_100_page_1");
  Key(kPgDn);
  session_.ExpectScreen("slot_storage_100_page_2");
  Key(kPgUp);
  EXPECT_EQ(session_.Text(2, 2, 16), "  1 \xC2\xBB  7.000.000");
  Key(keys::kEsc);
  EXPECT_EQ(session_.Row(1).find("Frequency Bin Storage"), std::string::npos) << "closed";
}

TEST_F(SlotSession, StorageDisplayWithFewOrNoSlots) {
  Key(kCtrlF);
  EXPECT_EQ(session_.Text(2, 2, 32), "All frequency storage bins empty");
  EXPECT_NE(session_.Row(1).find(" Frequency Bin Storage - No Slots Loaded "), std::string::npos);
  Key(" ");
  Store({"1400000", "1410000", "1420000", "1430000", "2899990"});
  Key(kCtrlF);
  EXPECT_NE(session_.Row(1).find(" Frequency Bin Storage - 5 Slots Loaded \xE2\x95\x90"), std::string::npos);
  EXPECT_EQ(session_.Text(1, 4, 1), "\xE2\x95\x9A") << "four rows high: 5 / 4 + 3";
  EXPECT_EQ(session_.Text(2, 3, 16), "  5 \xC2\xBB 28.999.900");
  EXPECT_EQ(session_.Attr(2, 2), 0x61) << "the current slot in reverse video";
  EXPECT_EQ(session_.Attr(21, 2), 0x1E);
  Key("q");
  EXPECT_EQ(session_.Row(1).find("Frequency Bin Storage"), std::string::npos);
}

// The statement entry points, called as the configuration reader calls
// them, on a radio of their own.
class SlotStatements : public ::testing::Test {
 protected:
  SlotStatements() { rig.Captured(); }
  // Runs the loader; with no key scripted it stops at its closing prompt,
  // the window still on the screen.
  void Load(std::string_view field, bool closed = true) {
    if (closed) rig.Type(" ");
    rig.ExitCodeOf([&] { rig.k->slots.LoadSlotsAtStep(field); });
  }
  std::string Slot(int n) { return FreqTextOf(rig.k->slots.table.Slot(n)); }
  std::string Message() { return rig.MessageLine(); }
  SlotTable& table() { return rig.k->slots.table; }
  KeldraRig rig{kLinkRig};
};

TEST_F(SlotStatements, LoaderStopsAtTheTopOfTheRange) {
  Load("2999000/02000/003", false);
  EXPECT_NE(
      rig.screen().Row(15).find("2999000    - Unable to load beyond 29.999 990 Mhz -Max load was 1 slots"),
      std::string::npos);
  EXPECT_EQ(table().count, 1);

  rig.k->slots.ClearAllSlots();
  Load("2999990/00001/020");
  EXPECT_EQ(table().count, 10);
  EXPECT_EQ(Slot(1), "2999990");
  EXPECT_EQ(Slot(10), "2999999");
  EXPECT_EQ(table().current, 1);
}

TEST_F(SlotStatements, LoaderFieldsAndTheirFaults) {
  // SLOTXX= 1400000/00500/020 takes its 17 characters after the key with
  // the blank; the blank goes, and the count is what is left of it.
  Load(" 1400000/00500/02");
  EXPECT_EQ(table().count, 2);
  EXPECT_EQ(Slot(2), "1400500");
  for (const char* bad : {"14000x0/00500/020", "1400000/005 0/020", "1400000/00500/", "1400000"}) {
    Load(bad);
    EXPECT_EQ(Message(), "ERROR - Error In User File? Check \"SLOTXX=\" statement") << bad;
    EXPECT_EQ(table().count, 2) << bad;
  }
}

// The form the configuration reader hands over, the field read already.
TEST_F(SlotStatements, LoaderFromReadValues) {
  rig.Type(" ");
  rig.ExitCodeOf([&] { rig.k->slots.LoadSlotsAtStep("1400000", 500, 20); });
  EXPECT_EQ(table().count, 20);
  EXPECT_EQ(Slot(20), "1409500");
  rig.Type(" ");
  rig.ExitCodeOf([&] { rig.k->slots.LoadSlotsAtStep("0000300", -100, 5); });
  EXPECT_EQ(table().count, 24) << "a descending step stops below zero";
  EXPECT_EQ(Slot(24), "0000000");
}

// A full table reports once; CLEARSLOTS=YES lets the statements store again.
TEST_F(SlotStatements, FullTableReportsOnceUntilCleared) {
  for (int n = 0; n < SlotTable::kSlots; ++n) rig.k->slots.StoreSlot("0700000");
  EXPECT_EQ(table().count, 300);
  EXPECT_EQ(table().current, 1) << "statement stores leave current alone";
  EXPECT_EQ(Message(), "");
  rig.k->slots.StoreSlot("1400000");
  EXPECT_EQ(Message(), "ERROR - Unable to store - all 300 slots loaded");
  EXPECT_TRUE(table().full);
  rig.k->window.ClearMessageLine();
  rig.k->slots.StoreSlot("1400000");
  EXPECT_EQ(Message(), "");
  rig.k->slots.ClearAllSlots();
  EXPECT_FALSE(table().full);
  rig.k->slots.StoreSlot("1400000");
  EXPECT_EQ(table().count, 1);
  EXPECT_EQ(Slot(1), "1400000");
}

}  // namespace
}  // namespace keldra
