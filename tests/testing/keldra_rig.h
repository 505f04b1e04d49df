// A keldra on a virtual machine with the scripted operator, for tests that
// call one operation directly on the test's own thread: the operation runs
// until it returns, or ends with kScriptSpent when it waits for the
// operator with the script spent (ExitCodeOf tells which).
//
// The screen layer is started; with the link wanted, so are the radio
// record, the exchange, the link and the serial driver, and the in-process
// FT-980 stands on COM1 with its transcript recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ft980sim/sim_line.h"
#include "keldra/keldra.h"
#include "platform/machine.h"
#include "tests/testing/cat_transcript.h"
#include "tests/testing/keys.h"
#include "tests/testing/screen_view.h"
#include "tests/testing/script_host.h"

namespace testing_session {

struct KeldraRigOptions {
  bool colour = true;
  bool link = false;                      // start the radio link's subsystems
  bool simulatorOnCom1 = true;            // with the link: the FT-980 on COM1
  platform::AppendFile* trace = nullptr;  // the CAT trace, as --trace opens it
};

// A command acting on the simulated radio as its front panel would: without
// crossing the line, so the program's picture of the radio is not
// refreshed.
void FrontPanelCommand(ft980sim::Ft980& radio, const keldra::CatCommand& command);

class KeldraRig {
 public:
  using Options = KeldraRigOptions;
  explicit KeldraRig(Options options = {});

  // Puts the in-process FT-980 on a COM port, its transcript recorded.
  ft980sim::SimLine* AttachSimulator(int com);
  // The port open for the radio and the message line speaking.
  void OpenCom1();
  // As after a capture: the radio under external control, the program
  // knowing it and holding a full status; the transcript starts afresh.
  void Captured();
  // Captured, and the screen cleared after the start-up of the serial
  // driver, so that a picture shows only what a display draws.
  void CapturedOnClearScreen();

  // A change made at the radio itself (its front panel, or another CAT
  // client): the command acts on the simulated radio without crossing the
  // line, so keldra's picture of the radio is not refreshed.
  void FrontPanel(const keldra::CatCommand& command) { FrontPanelCommand(sim->radio(), command); }

  // The script for the operator.
  void Type(std::string_view text) { host.Type(text); }
  void Press(platform::Key key) { host.Press(key); }
  void Wait(int ms) { host.Wait(ms); }
  void RightShift(bool down) { host.RightShift(down); }

  // Runs part of the program that may end it; the exit code, or -1 when it
  // returned.
  template <typename F>
  int ExitCodeOf(F&& f) {
    try {
      f();
    } catch (const platform::ProcessExit& exit) {
      return exit.code;
    }
    return -1;
  }

  // The screen: code page 437 bytes from a column, the whole screen as one
  // string of rows, single cells.
  ScreenView screen() const { return ScreenView(machine.video); }
  std::string Text(int column, int row, int length) const {
    return screen().Bytes(column, row, static_cast<size_t>(length));
  }
  std::string Screen() const;
  // The message line after "COMMAND >", trimmed.
  std::string MessageLine() const { return Trimmed(Text(20, 25, 61)); }
  uint8_t Char(int column, int row) const { return machine.video.Get(column, row).ch; }
  uint8_t Attr(int column, int row) const { return machine.video.Get(column, row).attr; }
  // Fills the whole screen with a pattern, so that what a test leaves
  // behind shows.
  void FillScreen();

  // The transcript of COM1's radio: the commands received (confirmations
  // left out), the confirmations, the whole of it.
  std::vector<std::string> Frames() const { return CommandNames(sim->transcript()); }
  int Confirmations() const { return testing_session::Confirmations(sim->transcript()); }
  void ClearTranscript() { sim->ClearTranscript(); }

  ScriptHost host;
  platform::Machine machine;
  ft980sim::SimLine* sim = nullptr;
  std::unique_ptr<keldra::Keldra> k;
};

// The keys the tests of single operations type most.
using testing_keys::Extended;
using testing_keys::kBackspace;
using testing_keys::kDel;
using testing_keys::kEnter;
using testing_keys::kEsc;

inline constexpr KeldraRigOptions kLinkRig{.link = true};
inline constexpr KeldraRigOptions kLinkRigWithoutRadio{.link = true, .simulatorOnCom1 = false};
inline constexpr KeldraRigOptions kMonoRig{.colour = false};

// Tests of a display on the simulated radio, captured, the screen cleared.
class CapturedKeldra : public ::testing::Test {
 protected:
  CapturedKeldra() { rig.CapturedOnClearScreen(); }
  KeldraRig rig{kLinkRig};
};

// Tests of the screen layer on a colour and on a monochrome screen.
template <bool kColour>
class ScreenTest : public ::testing::Test {
 protected:
  KeldraRig rig{{.colour = kColour}};
};
using ColourScreen = ScreenTest<true>;
using MonoScreen = ScreenTest<false>;

}  // namespace testing_session
