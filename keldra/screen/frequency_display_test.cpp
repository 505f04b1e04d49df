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
  CapturedRadio() { rig.CapturedOnClearScreen(); }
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
    radio.k().mainLoop.FullRedraw();
    radio.rig.screen().ExpectGolden(c.golden);
  }
}

}  // namespace
}  // namespace keldra

namespace keldra {
namespace {

TEST(ClarifierReadout, AtTheLimitsAndBetween) {
  struct Case {
    int32_t offset10Hz;
    const char* text;
    bool highlighted;
  };
  const Case cases[] = {
      {-1000, "-10k Limit", true}, {1000, "10k Limit", true}, {-999, " -9990 Hz", false},
      {999, " + 9990 Hz", false},  {25, " +  250 Hz", false}, {-25, "  -250 Hz", false},
      {0, "   0", false},
  };
  for (const Case& c : cases) {
    const ClarifierReadout readout = ClarifierReadoutOf(c.offset10Hz);
    EXPECT_EQ(readout.text, c.text) << c.offset10Hz;
    EXPECT_EQ(readout.highlighted, c.highlighted) << c.offset10Hz;
  }
}

// One step back from the limit on the radio: the readout leaves the
// highlighted limit text and no cell of it behind.
TEST(RitLine, FollowsTheClarifierOffTheLimit) {
  CapturedRadio radio;
  radio.MemoryWithRit();
  radio.k().mainLoop.FullRedraw();
  EXPECT_EQ(radio.rig.screen().Text(19, 22, 18), "RIT Rx>-10k Limit ");
  EXPECT_EQ(radio.rig.Attr(26, 22), 0x6C);  // HICOLOR on the box's brown
  radio.Send(CmdStep10Up);
  radio.display().UpdateFrequencyAndVfoMode();
  EXPECT_EQ(radio.rig.screen().Text(19, 22, 18), "RIT Rx> -9990 Hz  ");
  EXPECT_EQ(radio.rig.Attr(26, 22), 0x60);
  radio.Send(CmdToggleRitRx);
  radio.display().UpdateFrequencyAndVfoMode();
  EXPECT_EQ(radio.rig.screen().Text(19, 22, 18), std::string(18, ' '));
  EXPECT_EQ(radio.rig.Attr(19, 22), 0x07);
}

// The pass's update after a 100 Hz step changes the one digit that moved
// and nothing else of the screen.
TEST(FrequencyUpdate, AStepChangesOnlyTheDigitThatMoved) {
  for (bool bigDigits : {false, true}) {
    SCOPED_TRACE(bigDigits ? "big digits" : "normal");
    CapturedRadio radio;
    radio.display().SetBigDigitLayout(bigDigits);
    radio.k().mainLoop.FullRedraw();
    const platform::Video::Page before = radio.rig.machine.video.Cells();
    radio.Send(CmdStep100Up);
    radio.display().UpdateFrequencyAndVfoMode();
    const platform::Video::Page& after = radio.rig.machine.video.Cells();
    int changed = 0, firstColumn = 0, firstRow = 0;
    for (int i = 0; i < platform::Video::kColumns * platform::Video::kRows; ++i) {
      if (before[i] == after[i]) continue;
      if (changed++ == 0) {
        firstColumn = i % platform::Video::kColumns + 1;
        firstRow = i / platform::Video::kColumns + 1;
      }
    }
    if (bigDigits) {
      // The 100 Hz glyph, columns 25-27, from "0" to "1".
      EXPECT_EQ(changed, 7);
      EXPECT_EQ(firstColumn, 27);
      EXPECT_EQ(firstRow, 20);
      EXPECT_EQ(radio.rig.screen().Text(25, 21, 3), " █ ");
    } else {
      EXPECT_EQ(changed, 1);
      EXPECT_EQ(radio.rig.screen().Text(1, 23, 12), " 14.250.100 ");
    }
  }
}

// Switching the layout moves the clock, the VfoModeBox, the RIT line and the
// indicators, and switching back gives the first picture again.
TEST(FrequencyArea, BigDigitLayoutMovesEverythingAndBack) {
  CapturedRadio radio;
  radio.HamWithRit();
  radio.k().link.agcMonitored = true;
  radio.k().mainLoop.FullRedraw();
  const std::string normal = radio.rig.screen().Dump();
  EXPECT_EQ(radio.rig.screen().Text(70, 24, 3), "AGC");
  radio.display().SetBigDigitLayout(true);
  radio.k().mainLoop.FullRedraw();
  EXPECT_EQ(radio.rig.screen().Text(63, 21, 1), "╓");
  EXPECT_EQ(radio.rig.screen().Text(41, 23, 6), " Vfo >");
  EXPECT_EQ(radio.rig.screen().Text(41, 22, 7), "RIT Rx>");
  EXPECT_EQ(radio.rig.screen().Text(65, 3, 5), "COM 1");
  EXPECT_EQ(radio.rig.screen().Text(70, 4, 3), "»∩«");
  EXPECT_EQ(radio.rig.screen().Text(70, 5, 3), "AGC");
  EXPECT_EQ(radio.rig.screen().Text(1, 24, 80).find("└"), std::string::npos);
  radio.display().SetBigDigitLayout(false);
  radio.k().mainLoop.FullRedraw();
  EXPECT_EQ(radio.rig.screen().Dump(), normal);
}

TEST(FrequencyArea, MonochromeInReverseVideo) {
  KeldraRig rig{{.colour = false, .link = true}};
  rig.CapturedOnClearScreen();
  rig.k->exchange.SendAndRead(CmdToggleRitRx);
  rig.k->exchange.SendAndRead(CmdStep100Down);
  rig.k->mainLoop.FullRedraw();
  rig.screen().ExpectGolden("frequency_area_mono");
}

}  // namespace
}  // namespace keldra
