// The port dialogue: the ports found, the choice, the port opened.
#include "keldra/dialogues/port_choice.h"

#include <gtest/gtest.h>

#include "tests/testing/keldra_rig.h"
#include "tests/testing/keys.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;
using testing_session::kLinkRig;
using testing_session::kLinkRigWithoutRadio;
using testing_session::kScriptSpent;
using testing_session::Trimmed;

// Rows of the dialog's inner window (columns 26-54 from row 5).
std::vector<std::string> DialogRows(const KeldraRig& rig) {
  // The leading blank of each entry survives Trimmed, so the expected rows begin with it.
  std::vector<std::string> rows;
  for (int row = 5; row <= 11; ++row) rows.push_back(Trimmed(rig.Text(26, row, 29)));
  return rows;
}

// Only COM3 answers. The first run never makes a valid choice, so the dialogue can be examined
// while still open; the second run chooses 3.
TEST(PortDialog, OnlyCom3Present) {
  KeldraRig rig{kLinkRigWithoutRadio};
  rig.AttachSimulator(3);
  rig.Type("124x");
  // The keys run out while the dialogue still waits for one, which ends the run with kScriptSpent
  // and leaves the pop-up on the screen.
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->portChoice.ChoosePort(); }), kScriptSpent);
  EXPECT_EQ(DialogRows(rig), (std::vector<std::string>{" 1 (COM1 Not Available)", " 2 (COM2 Not Available)",
                                                       " 3) COM3", " 4 (COM4 Not Available)", "",
                                                       "Pick Communications Port...", "ESC To Abort"}));
  EXPECT_EQ(rig.Attr(26, 5), 0x60) << "the port choice is black on brown (Box2)";
  EXPECT_EQ(rig.host.bells, 1) << "1, 2 and 4 are ignored without a sound, x rings";

  KeldraRig again{kLinkRigWithoutRadio};
  again.AttachSimulator(3);
  again.Type("1243");
  again.k->portChoice.ChoosePort();
  EXPECT_EQ(again.k->link.commPort, 3);
  EXPECT_TRUE(again.k->link.portOpen);
  EXPECT_FALSE(again.k->link.linkFailed);
  EXPECT_EQ(again.host.bells, 0);
  // Both counts at zero show that the dialogue took its pop-up down before it returned.
  EXPECT_EQ(again.k->popups.OpenSmallPopups() + again.k->popups.OpenLargePopups(), 0);
  // ChoosePort sets no line parameters itself, so the 4800 baud shows that SelectPort set up the
  // UART of the chosen port.
  EXPECT_EQ(again.machine.UartOf(3)->Settings().baud, 4800);
}

// Two ports that only the BIOS knows: they are offered and can be opened, though the UART test
// finds neither.
TEST(PortDialog, PortsManagedExternally) {
  KeldraRig rig{kLinkRigWithoutRadio};
  rig.AttachSimulator(1);
  rig.AttachSimulator(2);
  // The BIOS counts both ports, but no UART answers at their addresses.
  rig.machine.bus.Unmap(rig.machine.UartOf(1));
  rig.machine.bus.Unmap(rig.machine.UartOf(2));
  // Both digits lie beyond the BIOS count of 2, so they are dropped without a bell and commPort
  // stays 0.
  rig.Type("34");
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->portChoice.ChoosePort(); }), kScriptSpent);
  EXPECT_TRUE(rig.k->link.portsExternal);
  EXPECT_EQ(DialogRows(rig), (std::vector<std::string>{" 1) COM1", " 2) COM2", " 3 (COM3 Not Available)",
                                                       " 4 (COM4 Not Available)", "",
                                                       "Ports Managed Externally!!", "ESC To Abort"}));
  EXPECT_EQ(rig.k->link.commPort, 0);
  EXPECT_EQ(rig.host.bells, 0);

  KeldraRig again{kLinkRigWithoutRadio};
  again.AttachSimulator(1);
  again.AttachSimulator(2);
  again.machine.bus.Unmap(again.machine.UartOf(1));
  again.machine.bus.Unmap(again.machine.UartOf(2));
  // The 3 is passed over and the loop goes on to take the 2.
  again.Type("32");
  again.k->portChoice.ChoosePort();
  EXPECT_EQ(again.k->link.commPort, 2);
  EXPECT_TRUE(again.k->link.portOpen);
}

// Enter stands for COM1 when that port is present. Esc sets linkFailed here because no port had
// been selected before.
TEST(PortDialog, EnterTakesCom1AndEscGivesUp) {
  KeldraRig rig{kLinkRig};
  rig.Press(testing_keys::kEnter);
  rig.k->portChoice.ChoosePort();
  EXPECT_EQ(rig.k->link.commPort, 1);
  EXPECT_TRUE(rig.k->link.portOpen);

  KeldraRig esc{kLinkRig};
  esc.Press(testing_keys::kEsc);
  esc.k->portChoice.ChoosePort();
  EXPECT_TRUE(esc.k->link.linkFailed);
  EXPECT_FALSE(esc.k->link.portOpen);
  EXPECT_EQ(esc.k->popups.OpenSmallPopups() + esc.k->popups.OpenLargePopups(), 0);
}

// With a BIOS count of zero the warning comes first, and its key decides: q leaves at once, d goes
// on to the port prompt.
TEST(PortDialog, NoSerialPortsAtAll) {
  KeldraRig rig{kLinkRigWithoutRadio};
  rig.Type("q");
  rig.k->portChoice.ChoosePort();
  EXPECT_TRUE(rig.k->link.linkFailed);
  // Both bells belong to the warning text; q leaves before the key loop, where a wrong key would
  // beep.
  EXPECT_EQ(rig.host.bells, 2);

  KeldraRig d{kLinkRigWithoutRadio};
  // The lower-case d passes a comparison with 'D', so the key reader delivers capitals. The
  // dialogue then waits for a port key until the script is spent.
  d.Type("d");
  EXPECT_EQ(d.ExitCodeOf([&] { d.k->portChoice.ChoosePort(); }), kScriptSpent);
  EXPECT_FALSE(d.k->link.linkFailed) << "D goes on to the dialog";
  std::string dialog;
  for (const auto& row : DialogRows(d)) dialog += row + "|";
  EXPECT_NE(dialog.find("NO SERIAL PORTS DETECTED!!!"), std::string::npos) << dialog;
  EXPECT_NE(dialog.find("ESC To Abort"), std::string::npos) << dialog;
}

}  // namespace
}  // namespace keldra
