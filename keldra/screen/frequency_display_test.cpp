// The frequency area on a captured radio, in both layouts: the radio's state
// is set by CAT frames through the exchange, as the operations set it.
#include "keldra/screen/frequency_display.h"

#include <gtest/gtest.h>

#include "keldra/screen/frequency_writers.h"
#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;

// A keldra holding the simulated radio, and the states the pictures show.
struct CapturedRadio {
  // The screen cleared after the start-up of the serial driver, so that a
  // picture shows only what the display draws.
  CapturedRadio() {
    rig.Captured();
    rig.k->screen.FullScreenWindow();
    rig.k->screen.ClearWindow();
  }
  void Send(const CatCommand& command, int times = 1) {
    for (int i = 0; i < times; ++i) rig.k->exchange.SendAndRead(command);
  }
  // HAM VFO on 14.250.00 USB (the simulator's start), the receive clarifier
  // at +250 Hz.
  void HamWithRit() {
    Send(CmdToggleRitRx);
    Send(CmdStep100Up, 2);
    Send(CmdStep10Up, 5);
  }
  // GEN VFO on 10 MHz AMW, the clarifier on both sides at -1.23 kHz.
  void GenWithRit() {
    Send(CmdSelectGen);
    Send(CmdToggleRitRx);
    Send(CmdToggleRitTx);
    Send(CmdStep100Down, 12);
    Send(CmdStep10Down, 3);
  }
  // Memory channel 6 (14.070.00 FSK) unlocked, FSK shift 425 Hz, the
  // receive clarifier at its -10 kHz limit. Only a full read brings the
  // working memory's frequency (position 31) that the offset is taken from.
  void MemoryWithRit() {
    Send(WithParam(CmdSelectChannel, 5));
    Send(CmdSelectMem);
    Send(CmdReadStatus);
    Send(CmdToggleMemoryLock);
    Send(WithParam(CmdSetFskShift, 0x40));
    Send(CmdToggleRitRx);
    Send(CmdStep100Down, 100);
  }
  Keldra& k() { return *rig.k; }
  FrequencyDisplay& display() { return rig.k->frequencyDisplay; }

  KeldraRig rig{testing_session::kLinkRig};
};

TEST(FrequencyArea, HamGenAndMemoryInBothLayouts) {
  struct Case {
    const char* golden;
    void (CapturedRadio::*state)();
    bool bigDigits;
  };
  const Case cases[] = {
      {"frequency_area_ham", &CapturedRadio::HamWithRit, false},
      {"frequency_area_ham_big", &CapturedRadio::HamWithRit, true},
      {"frequency_area_gen", &CapturedRadio::GenWithRit, false},
      {"frequency_area_gen_big", &CapturedRadio::GenWithRit, true},
      {"frequency_area_memory", &CapturedRadio::MemoryWithRit, false},
      {"frequency_area_memory_big", &CapturedRadio::MemoryWithRit, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    CapturedRadio radio;
    (radio.*c.state)();
    radio.display().SetBigDigitLayout(c.bigDigits);
    radio.k().frame.FullRedraw();
    radio.rig.screen().ExpectGolden(c.golden);
  }
}

}  // namespace
}  // namespace keldra
