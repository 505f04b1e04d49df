/*
 * Checks the simulated transceiver byte by byte, through the five-byte frames a serial client
 * would send. A command frame is echoed at once but takes effect when a confirmation frame
 * follows, and that second step yields the reply. Client wraps both steps and turns replies round
 * so that tests can index them by status position. Tests of commands call Capture first, because
 * until then the radio answers nothing but the control toggle. Expected values lean on a fresh
 * radio's state, 14.25 MHz on the HAM VFO and 10 MHz on the GEN VFO, so a new Client is built
 * wherever cases must not affect one another.
 */
#include "ft980sim/radio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ft980sim {
namespace {

using Bytes = std::vector<uint8_t>;

// Drives the radio the way a CAT client does: frames go out parameter 4
// first, and a reply of N bytes is decoded into positions N down to 1.
class Client {
 public:
  Ft980 radio;

  // Sends one frame given in program order (instruction first); returns what came back.
  Bytes Frame(const Ft980::Command& command) {
    for (int i = 4; i >= 0; --i) radio.Receive(command[i]);
    // Taking the output after each frame keeps its echo apart from the reply to the next one, so
    // both can be compared exactly.
    return radio.TakeOutput();
  }
  // The confirmation is itself a frame, 0x0B with four zero parameters; with a nonzero parameter
  // it counts as an unknown command.
  Bytes Confirm() { return Frame({0x0B, 0, 0, 0, 0}); }

  // Full exchange; the reply is returned by position (index 0 = position 1).
  // Fails the test when the echo is not the frame in wire order.
  Bytes Exchange(const Ft980::Command& command) {
    Bytes echo = Frame(command);
    EXPECT_EQ(echo, (Bytes{command[4], command[3], command[2], command[1], command[0]}));
    Bytes reply = Confirm();
    // Replies end with the lowest position, so reversing puts position p at index p - 1 whatever
    // the length. One-byte replies are the exception: their single byte belongs to a position that
    // depends on the command.
    return Bytes(reply.rbegin(), reply.rend());
  }
  Bytes Capture() { return Exchange({0x00, 0, 0, 0, 0}); }

  static Ft980::Command Fn(uint8_t code) { return {0x0A, code, 0, 0, 0}; }
  static Ft980::Command SetFreq(uint32_t freq10Hz) {
    // The most significant digit pair becomes parameter 1: 1425000 gives 08 01 42 50 00 here and
    // leaves as 00 50 42 01 08.
    auto b = ToBcd4(freq10Hz);
    return {0x08, b[0], b[1], b[2], b[3]};
  }
  // Reads the radio's state directly, without a frame, so it works with no exchange under way.
  // Four bytes are decoded from the position upwards, which makes 145 the highest valid argument.
  // Bytes that are not BCD fail the test and give 0.
  uint32_t Freq(int position) const {
    auto s = radio.StatusBlock();
    uint32_t f = 0;
    EXPECT_TRUE(FromBcd4(&s[position - 1], f));
    return f;
  }
  uint8_t At(int position) const { return radio.StatusBlock()[position - 1]; }
};

constexpr Ft980::Command kReadStatus = {0x01, 0, 0, 0, 0};
constexpr Ft980::Command kStep10Up = {0x02, 0, 0, 0, 0};
constexpr Ft980::Command kStep10Down = {0x03, 0, 0, 0, 0};

TEST(Bcd4, RoundTripsAndRejectsNonDigits) {
  EXPECT_EQ(ToBcd4(1425000), (std::array<uint8_t, 4>{0x01, 0x42, 0x50, 0x00}));
  // Eight digits are packed two to a byte with leading zeros kept: 15000 is 00 01 50 00.
  EXPECT_EQ(ToBcd4(15000), (std::array<uint8_t, 4>{0x00, 0x01, 0x50, 0x00}));
  EXPECT_EQ(ToBcd4(2999999), (std::array<uint8_t, 4>{0x02, 0x99, 0x99, 0x99}));
  uint32_t f = 0;
  const uint8_t good[] = {0x02, 0x81, 0x23, 0x45};
  ASSERT_TRUE(FromBcd4(good, f));
  EXPECT_EQ(f, 2812345u);
  const uint8_t bad[] = {0x01, 0x4A, 0x00, 0x00};
  EXPECT_FALSE(FromBcd4(bad, f));
  // A failed decode must leave the output alone, so the value of the good decode is still there.
  EXPECT_EQ(f, 2812345u);
}

TEST(Capture, RadioRepliesOnlyToToggleUntilUnderControl) {
  Client c;
  // Not under control: the frame is echoed, the confirmation gets nothing.
  EXPECT_EQ(c.Frame(kReadStatus), (Bytes{0, 0, 0, 0, 0x01}));
  EXPECT_TRUE(c.Confirm().empty());
  // Steps are not acted on either.
  c.Frame(kStep10Up);
  EXPECT_TRUE(c.Confirm().empty());
  // A step that had been acted on would show 1425001.
  EXPECT_EQ(c.radio.operatingFreq(), 1425000u);

  Bytes status = c.Capture();
  ASSERT_EQ(status.size(), 148u);
  EXPECT_EQ(status[27 - 1], 1);
  EXPECT_TRUE(c.radio.extControl());
  EXPECT_EQ(c.Exchange(kReadStatus).size(), 148u);

  // Toggling again hands control back, answered with position 27 = 0.
  status = c.Capture();
  ASSERT_EQ(status.size(), 148u);
  EXPECT_EQ(status[27 - 1], 0);
  // With control handed back the radio is as it was at first: five echo bytes, then silence on
  // confirmation.
  EXPECT_EQ(c.Frame(kReadStatus).size(), 5u);
  EXPECT_TRUE(c.Confirm().empty());
}

TEST(Capture, ConfirmationIsNotEchoedAndNeedsACommand) {
  Client c;
  c.Capture();
  // Capture's own confirmation used up the toggle, so a repeated confirmation cannot run a command
  // twice.
  EXPECT_TRUE(c.Confirm().empty());  // nothing waiting: no echo, no reply
  // An unknown command is echoed but never answered.
  for (Ft980::Command unknown : {Ft980::Command{0x07, 1, 2, 3, 4}, Client::Fn(0x19), Client::Fn(0x2E),
                                 Ft980::Command{0x0B, 1, 0, 0, 0}}) {
    EXPECT_EQ(c.Frame(unknown), (Bytes{unknown[4], unknown[3], unknown[2], unknown[1], unknown[0]}));
    EXPECT_TRUE(c.Confirm().empty());
  }
  // A later frame replaces an unconfirmed one: only the read is answered.
  c.Frame(kStep10Up);
  EXPECT_EQ(c.Exchange(kReadStatus).size(), 148u);
  // The replaced step must not run late either, or the dial would be at 1425001.
  EXPECT_EQ(c.radio.operatingFreq(), 1425000u);
}

TEST(Capture, FrameBytesMayComeAtAnyPace) {
  Client c;
  c.radio.Receive(0);
  c.radio.Receive(0);
  // Two of five bytes make no frame, so nothing is echoed yet; the whole echo is there once the
  // fifth is in.
  EXPECT_FALSE(c.radio.HasOutput());
  c.radio.Receive(0);
  c.radio.Receive(0);
  c.radio.Receive(0);
  EXPECT_EQ(c.radio.TakeOutput().size(), 5u);
}

TEST(Reply, FullStatusGoesPosition148FirstAndPosition1Last) {
  Client c;
  c.Capture();
  // Channel codes count from zero, so 0x0F selects channel 16 and 0x04 selects channel 5.
  c.Exchange(Client::Fn(0x0F));  // channel 16
  c.Exchange(Client::SetFreq(2123456));
  c.Exchange(Client::Fn(0x29));  // store in channel 16
  c.Frame(kReadStatus);
  // Exchange would reverse the bytes and hide the order under test, so the raw reply is taken
  // here. wire[i] is position 148 - i, which puts positions 5 down to 2 at wire[143] to wire[146].
  Bytes wire = c.Confirm();
  ASSERT_EQ(wire.size(), 148u);
  // Channel 16's frequency 21.234 56 is positions 145-148; 148 (56) comes first.
  EXPECT_EQ((Bytes{wire[0], wire[1], wire[2], wire[3]}), (Bytes{0x56, 0x34, 0x12, 0x02}));
  // Operating frequency at 2-5 arrives just before the flags, least significant pair first.
  EXPECT_EQ((Bytes{wire[143], wire[144], wire[145], wire[146]}), (Bytes{0x56, 0x34, 0x12, 0x02}));
  EXPECT_EQ(wire[147], 0x20);  // position 1: on a VFO, receiving
  auto block = c.radio.StatusBlock();
  EXPECT_TRUE(std::equal(block.begin(), block.end(), wire.rbegin()));
}

TEST(Reply, ShortRepliesCarryTheLowPositions) {
  Client c;
  c.Capture();
  Bytes five = c.Exchange(kStep10Up);
  ASSERT_EQ(five.size(), 5u);
  EXPECT_EQ((Bytes{five[1], five[2], five[3], five[4]}), (Bytes{0x01, 0x42, 0x50, 0x01}));
  // This full status is the reference for the shorter reply: switching the offset display may
  // change position 18 but nothing below it.
  Bytes full = c.Exchange(kReadStatus);
  Bytes twentyTwo = c.Exchange(Client::Fn(0x1B));
  ASSERT_EQ(twentyTwo.size(), 22u);
  EXPECT_EQ(twentyTwo[18 - 1], 1);  // offset display now on
  for (int p = 1; p <= 17; ++p) EXPECT_EQ(twentyTwo[p - 1], full[p - 1]) << p;
}

TEST(Reply, OneByteRepliesGoToTheirPositions) {
  struct Case {
    Ft980::Command command;
    int position;
    uint8_t expected;
  };
  // The requests 255, 31 and 0x41 still get their one-byte reply, but it carries 127, 15 and 0xC0
  // instead of the value sent.
  const Case cases[] = {
      {{0x04, 0x80, 0, 0, 0}, 23, 0x80}, {{0x04, 0xFF, 0, 0, 0}, 23, 127},  // 255 is out of range
      {{0x04, 0x00, 0, 0, 0}, 23, 0x00}, {{0x05, 30, 0, 0, 0}, 26, 30},     {{0x05, 31, 0, 0, 0}, 26, 15},
      {{0x06, 0x40, 0, 0, 0}, 24, 0x40}, {{0x06, 0x80, 0, 0, 0}, 24, 0x80}, {{0x06, 0x41, 0, 0, 0}, 24, 0xC0},
  };
  for (const Case& k : cases) {
    Client c;
    c.Capture();
    Bytes reply = c.Exchange(k.command);
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(reply[0], k.expected);
    // The reply and the status block must agree, since a client may use either.
    EXPECT_EQ(c.At(k.position), k.expected);
  }
}

TEST(Frequency, StepsAndSetOnTheHamVfo) {
  struct Case {
    Ft980::Command command;
    uint32_t expected;
  };
  // Frequencies are in units of 10 Hz, so the steps are 1, 10 (100 Hz) and 500 (5 kHz). A refused
  // setting still gets a normal five-byte reply holding the old frequency, which is how a client
  // can tell.
  const Case cases[] = {
      {kStep10Up, 1425001},
      {kStep10Down, 1424999},
      {Client::Fn(0x18), 1425010},
      {Client::Fn(0x20), 1424990},
      {Client::Fn(0x2C), 1425500},
      {Client::Fn(0x2B), 1424500},
      {Client::SetFreq(2812345), 2812345},
      {Client::SetFreq(1449999), 1449999},
      {Client::SetFreq(1450000), 1425000},        // 14.5 MHz is past the 20 m segment
      {Client::SetFreq(1000000), 1000000},        // 10.0 MHz starts a segment
      {Client::SetFreq(999999), 1425000},         // just below it
      {Client::SetFreq(2999999), 2999999},        // top of 28-30 MHz and of coverage
      {Client::SetFreq(600000), 1425000},         // 6 MHz: no amateur segment
      {{0x08, 0x01, 0x4F, 0x00, 0x00}, 1425000},  // not BCD
  };
  for (const Case& k : cases) {
    Client c;
    c.Capture();
    Bytes reply = c.Exchange(k.command);
    ASSERT_EQ(reply.size(), 5u);
    uint32_t f = 0;
    // Index 0 holds the flags of position 1; the frequency starts at position 2.
    ASSERT_TRUE(FromBcd4(&reply[1], f));
    EXPECT_EQ(f, k.expected) << std::string(Ft980::CommandName(k.command));
    EXPECT_EQ(c.radio.hamVfoFreq(), k.expected);
    EXPECT_EQ(c.Freq(41), k.expected);
    EXPECT_EQ(c.radio.genVfoFreq(), 1000000u);
  }
}

TEST(Frequency, HamVfoKeepsToSegmentsWhileGenCoversAll) {
  struct Case {
    uint32_t request;
    bool hamTakes;
    bool genTakes;
  };
  // GEN coverage runs from 15000 to 2999999, both included. Neighbours such as 199999 and 200000
  // straddle a HAM segment edge: a segment includes its start, and the first value past its end is
  // refused.
  const Case cases[] = {
      {14999, false, false}, {15000, false, true},    {149999, false, true}, {150000, true, true},
      {199999, true, true},  {200000, false, true},   {349999, false, true}, {749999, true, true},
      {750000, false, true}, {1849999, true, true},   {2450000, true, true}, {2449999, false, true},
      {2999999, true, true}, {3000000, false, false},
  };
  for (const Case& k : cases) {
    Client ham;
    ham.Capture();
    ham.Exchange(Client::SetFreq(k.request));
    EXPECT_EQ(ham.radio.hamVfoFreq(), k.hamTakes ? k.request : 1425000u) << k.request;

    Client gen;
    gen.Capture();
    // Function 0x21 selects the GEN VFO, so the setting that follows must land there and leave the
    // HAM VFO at its starting value.
    gen.Exchange(Client::Fn(0x21));
    Bytes reply = gen.Exchange(Client::SetFreq(k.request));
    EXPECT_EQ(gen.radio.genVfoFreq(), k.genTakes ? k.request : 1000000u) << k.request;
    EXPECT_EQ(gen.radio.hamVfoFreq(), 1425000u);
    EXPECT_EQ(gen.Freq(2), gen.radio.genVfoFreq());
  }
}

TEST(Frequency, StepAcrossSegmentEdgeIsRefused) {
  Client c;
  c.Capture();
  // One step up would give 1450000 and, further down, one step below 1400000 would give 1399999.
  // Both lie outside the segment, so the dial stays put instead of jumping to another one.
  c.Exchange(Client::SetFreq(1449999));
  c.Exchange(kStep10Up);
  EXPECT_EQ(c.radio.operatingFreq(), 1449999u);
  c.Exchange(Client::SetFreq(1400000));
  c.Exchange(kStep10Down);
  EXPECT_EQ(c.radio.operatingFreq(), 1400000u);
}

TEST(Frequency, TabsBoundTheDialWhileOn) {
  Client c;
  c.Capture();
  c.Exchange(Client::SetFreq(1410000));
  // A tab takes the frequency the dial shows at that moment, so the dial must be set before the
  // tab function is sent.
  c.Exchange(Client::Fn(0x24));  // lower tab
  c.Exchange(Client::SetFreq(1420000));
  Bytes r = c.Exchange(Client::Fn(0x23));  // upper tab
  EXPECT_EQ(c.Freq(8), 1420000u);
  EXPECT_EQ(c.Freq(12), 1410000u);
  // Storing the tabs does not switch them on; function 0x25 toggles that.
  EXPECT_EQ(r[20 - 1], 0);
  r = c.Exchange(Client::Fn(0x25));
  EXPECT_NE(r[20 - 1], 0);
  c.Exchange(kStep10Up);
  EXPECT_EQ(c.radio.operatingFreq(), 1420000u);  // on the upper tab already
  // Both limits belong to the allowed range: 1409999 is refused, while 1410000, the lower tab
  // itself, is accepted.
  c.Exchange(Client::SetFreq(1409999));
  EXPECT_EQ(c.radio.operatingFreq(), 1420000u);
  c.Exchange(Client::SetFreq(1410000));
  EXPECT_EQ(c.radio.operatingFreq(), 1410000u);
  c.Exchange(Client::Fn(0x25));
  c.Exchange(Client::SetFreq(1430000));
  EXPECT_EQ(c.radio.operatingFreq(), 1430000u);
}

TEST(Frequency, BandUpAndDown) {
  struct Case {
    bool gen;
    uint32_t start;
    bool up;
    uint32_t expected;
  };
  // On HAM the jump lands on a segment start, dropping the 250 kHz of 14.25 MHz, and wraps round
  // at the ends. On GEN it moves by 1 MHz and keeps the rest, and a jump that would leave
  // coverage, such as 29.5 to 30.5 MHz, does nothing.
  const Case cases[] = {
      {false, 1425000, true, 1800000}, {false, 1425000, false, 1000000}, {false, 2850000, true, 150000},
      {false, 150000, false, 2800000}, {true, 1000000, true, 1100000},   {true, 1000000, false, 900000},
      {true, 2950000, true, 2950000},  {true, 100000, false, 100000},
  };
  for (const Case& k : cases) {
    Client c;
    c.Capture();
    if (k.gen) c.Exchange(Client::Fn(0x21));
    c.Exchange(Client::SetFreq(k.start));
    Bytes r = c.Exchange(Client::Fn(k.up ? 0x2F : 0x2D));
    EXPECT_EQ(r.size(), 148u);
    EXPECT_EQ(c.radio.operatingFreq(), k.expected) << k.start << (k.up ? " up" : " down");
  }
}

TEST(Clarifier, StepsMoveTheOffsetWithinTenKilohertz) {
  Client c;
  c.Capture();
  Bytes r = c.Exchange(Client::Fn(0x27));  // Rx clarifier on
  EXPECT_EQ(r[21 - 1], 0x20);
  EXPECT_EQ(r[1 - 1] & 0x40, 0x40);
  for (int i = 0; i < 12; ++i) c.Exchange(Client::Fn(0x18));  // +1.2 kHz
  c.Exchange(kStep10Up);
  // With the clarifier on, the 10 Hz and 100 Hz steps move the offset and not the dial: 12 x 10 +
  // 1 = 121.
  EXPECT_EQ(c.radio.clarifierOffset10Hz(), 121);
  EXPECT_EQ(c.radio.hamVfoFreq(), 1425000u);
  EXPECT_EQ(c.radio.operatingFreq(), 1425121u);
  EXPECT_EQ(c.Freq(49), 1425121u);
  EXPECT_EQ(c.Freq(41), 1425000u);

  // The 5 kHz step moves the dial and carries the offset along.
  c.Exchange(Client::Fn(0x2C));
  EXPECT_EQ(c.radio.hamVfoFreq(), 1425500u);
  EXPECT_EQ(c.radio.operatingFreq(), 1425621u);

  // Up to +10 kHz and no further.
  for (int i = 0; i < 100; ++i) c.Exchange(Client::Fn(0x18));
  EXPECT_EQ(c.radio.clarifierOffset10Hz(), 991);  // 121 + 87 x 10; one more would pass the limit
  while (c.radio.clarifierOffset10Hz() < 1000) c.Exchange(kStep10Up);
  // Single steps have filled the 9 units left between 991 and 1000, so this one must be refused.
  c.Exchange(kStep10Up);
  EXPECT_EQ(c.radio.clarifierOffset10Hz(), 1000);
  // From +1000, 200 steps of 10 reach -1000; the other 50 must change nothing.
  for (int i = 0; i < 250; ++i) c.Exchange(Client::Fn(0x20));
  EXPECT_EQ(c.radio.clarifierOffset10Hz(), -1000);

  // Switching the clarifier off clears it.
  r = c.Exchange(Client::Fn(0x27));
  EXPECT_EQ(r[21 - 1], 0);
  EXPECT_EQ(r[1 - 1] & 0x40, 0);
  EXPECT_EQ(c.radio.clarifierOffset10Hz(), 0);
  EXPECT_EQ(c.radio.operatingFreq(), 1425500u);
}

TEST(Clarifier, TxClarifierActsWhileTransmitting) {
  Client c;
  c.Capture();
  Bytes r = c.Exchange(Client::Fn(0x26));
  EXPECT_EQ(r[21 - 1], 0x40);
  for (int i = 0; i < 5; ++i) c.Exchange(Client::Fn(0x20));
  EXPECT_EQ(c.radio.operatingFreq(), 1425000u);  // receiving: no offset
  c.radio.SetRts(true);
  // Five steps of 10 down make an offset of -50, which counts once RTS keys the transmitter:
  // 1425000 - 50.
  EXPECT_EQ(c.radio.operatingFreq(), 1424950u);
  c.Exchange(Client::Fn(0x27));
  // The two clarifiers have separate bits, 0x20 for receive and 0x40 for transmit, and can be on
  // together.
  EXPECT_EQ(c.At(21), 0x60);
}

TEST(Rts, KeysTheTransmitFlag) {
  Client c;
  c.Capture();
  EXPECT_EQ(c.Exchange(kReadStatus)[0] & 0x01, 0);
  c.radio.SetRts(true);
  EXPECT_EQ(c.Exchange(kReadStatus)[0] & 0x01, 1);
  c.radio.SetRts(false);
  EXPECT_EQ(c.Exchange(kStep10Up)[0] & 0x01, 0);
}

TEST(Mode, SetsTheModeOfWhatIsOperated) {
  Client c;
  c.Capture();
  // Codes 0x10 to 0x17 select modes 0 to 7. The loop leaves the HAM VFO in mode 7, which the check
  // after the return from GEN relies on.
  for (uint8_t m = 0; m < 8; ++m) {
    Bytes r = c.Exchange(Client::Fn(0x10 + m));
    ASSERT_EQ(r.size(), 22u);
    EXPECT_EQ(r[6 - 1], m);
    EXPECT_EQ(c.At(39), m);
  }
  // Each VFO keeps its own mode.
  Bytes r = c.Exchange(Client::Fn(0x21));
  EXPECT_EQ(r[6 - 1], static_cast<uint8_t>(Mode::Amw));
  EXPECT_EQ(r[7 - 1], kBandGen);
  EXPECT_EQ(c.At(40), kBandGen);
  r = c.Exchange(Client::Fn(0x22));
  EXPECT_EQ(r[6 - 1], static_cast<uint8_t>(Mode::Fm));
  EXPECT_EQ(r[7 - 1], kBandHam);
}

TEST(Memory, SelectWriteLockAndShift) {
  Client c;
  c.Capture();
  c.Exchange(Client::SetFreq(2125000));
  c.Exchange(Client::Fn(0x13));            // CWN
  Bytes r = c.Exchange(Client::Fn(0x04));  // channel 5
  EXPECT_EQ(r[16 - 1], 4);
  // Position 31 shows the selected channel's frequency, which may be shifted without touching the
  // stored channel.
  EXPECT_EQ(c.Freq(31), c.radio.channel(4).freq10Hz);
  c.Exchange(Client::Fn(0x29));  // store the VFO in channel 5
  // Channel n keeps its mode at 6n + 47, its band at 6n + 48 and its frequency from 6n + 49, so
  // channel 5 starts at 77.
  EXPECT_EQ(c.Freq(6 * 5 + 49), 2125000u);
  EXPECT_EQ(c.At(6 * 5 + 47), static_cast<uint8_t>(Mode::Cwn));
  EXPECT_EQ(c.At(6 * 5 + 48), kBandHam);
  EXPECT_EQ(c.Freq(31), 2125000u);

  c.Exchange(Client::Fn(0x0C));  // channel 13: a GEN memory
  r = c.Exchange(Client::Fn(0x1E));
  EXPECT_EQ(r[19 - 1], 1);
  EXPECT_EQ(r[1 - 1] & 0x20, 0);  // on a memory
  EXPECT_EQ(r[7 - 1], kBandGen);
  EXPECT_EQ(r[22 - 1], 0);  // locked
  const uint32_t memFreq = c.radio.channel(12).freq10Hz;
  EXPECT_EQ(c.radio.operatingFreq(), memFreq);
  c.Exchange(Client::Fn(0x2C));
  EXPECT_EQ(c.radio.operatingFreq(), memFreq);  // a locked memory does not move

  r = c.Exchange(Client::Fn(0x28));  // unlock: memory shift
  EXPECT_NE(r[22 - 1], 0);
  c.Exchange(Client::Fn(0x2C));
  EXPECT_EQ(c.radio.operatingFreq(), memFreq + 500);
  EXPECT_EQ(c.Freq(31), memFreq + 500);
  EXPECT_EQ(c.Freq(6 * 13 + 49), memFreq);  // the channel itself is unchanged
  EXPECT_EQ(c.radio.hamVfoFreq(), 2125000u);
  // On a memory, this stores the shifted frequency into the channel itself, not the VFO.
  c.Exchange(Client::Fn(0x29));
  EXPECT_EQ(c.Freq(6 * 13 + 49), memFreq + 500);

  r = c.Exchange(Client::Fn(0x1F));  // back to the VFO
  EXPECT_EQ(r[19 - 1], 0);
  EXPECT_EQ(r[1 - 1] & 0x20, 0x20);
  EXPECT_EQ(c.radio.operatingFreq(), 2125000u);
}

TEST(Memory, SplitReceivesOnOneSideAndTransmitsOnTheOther) {
  Client c;
  c.Capture();
  const uint32_t memFreq = c.radio.channel(0).freq10Hz;
  Bytes r = c.Exchange(Client::Fn(0x1C));  // RxM
  EXPECT_EQ(r[19 - 1], 2);
  // Bit 0x08 means split and bit 0x20 means operating on the VFO, so 0x08 alone is split on the
  // memory side. Keying the transmitter swaps the side and sets 0x20 too.
  EXPECT_EQ(r[1 - 1] & 0x28, 0x08);  // split, receiving on the memory
  EXPECT_EQ(c.radio.operatingFreq(), memFreq);
  c.radio.SetRts(true);
  EXPECT_EQ(c.radio.operatingFreq(), 1425000u);
  EXPECT_EQ(c.At(1) & 0x29, 0x29);
  c.radio.SetRts(false);
  r = c.Exchange(Client::Fn(0x1D));  // RxV
  EXPECT_EQ(r[19 - 1], 3);
  EXPECT_EQ(r[1 - 1] & 0x28, 0x28);
  EXPECT_EQ(c.radio.operatingFreq(), 1425000u);
}

TEST(Cts, SignalHeardNearListedFrequencies) {
  Client c;
  c.radio.SetSignals(SignalSchedule({1425000, 702500}));
  struct Case {
    uint32_t freq;
    bool heard;
  };
  // The default width is 100 units either way, limits included: 1425100 is heard and 1425101 is
  // not.
  const Case cases[] = {{1425000, true},  {1425100, true}, {1424900, true}, {1425101, false},
                        {1424899, false}, {702450, true},  {1012000, false}};
  c.Capture();
  for (const Case& k : cases) {
    c.Exchange(Client::SetFreq(k.freq));
    // A refused setting would leave the old frequency and test the wrong case, so the dial is
    // checked first.
    ASSERT_EQ(c.radio.operatingFreq(), k.freq);
    EXPECT_EQ(c.radio.Cts(), k.heard) << k.freq;
  }
  c.Exchange(Client::SetFreq(1425000));
  c.radio.SetRts(true);
  EXPECT_FALSE(c.radio.Cts());  // the receiver is muted while transmitting
}

TEST(Faults, ByteFaultsCountEveryByteSent) {
  struct Case {
    FaultOptions faults;
    Bytes expected;  // the echo of 05 04 03 02 01 and then of five zeros
  };
  // The count runs on across frames: dropping every third byte removes bytes 3, 6 and 9 of the
  // ten. Corruption inverts the bits, so 02 becomes FD.
  const Case cases[] = {
      {{.dropEvery = 3}, {5, 4, 2, 1, 0, 0, 0}},
      {{.corruptEvery = 4}, {5, 4, 3, 0xFD, 1, 0, 0, 0xFF, 0, 0}},
      {{.duplicateEvery = 5}, {5, 4, 3, 2, 1, 1, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    Client c;
    c.radio.SetFaults(k.faults);
    Bytes got = c.Frame({0x01, 0x02, 0x03, 0x04, 0x05});
    Bytes second = c.Frame({0, 0, 0, 0, 0});
    got.insert(got.end(), second.begin(), second.end());
    EXPECT_EQ(got, k.expected);
  }
}

TEST(Faults, WrongEchoAndSilence) {
  Client c;
  c.radio.SetFaults({.wrongEchoEvery = 2});
  EXPECT_EQ(c.Frame(kReadStatus), (Bytes{0, 0, 0, 0, 0x01}));
  EXPECT_EQ(c.Frame(kReadStatus), (Bytes{0, 0, 0, 0, 0xFE}));
  EXPECT_EQ(c.Frame(kReadStatus), (Bytes{0, 0, 0, 0, 0x01}));

  Client s;
  // Confirmations count as frames: toggle, confirmation and read make three, and the next
  // confirmation meets silence.
  s.radio.SetFaults({.silentAfterFrames = 3});
  EXPECT_EQ(s.Frame({0x00, 0, 0, 0, 0}).size(), 5u);
  EXPECT_EQ(s.Confirm().size(), 148u);
  EXPECT_EQ(s.Frame(kReadStatus).size(), 5u);
  EXPECT_TRUE(s.Confirm().empty());  // the fourth frame: nothing more
  EXPECT_TRUE(s.Frame(kReadStatus).empty());
}

TEST(Trace, ShowsFramesRepliesAndRefusals) {
  Client c;
  std::vector<std::string> lines;
  c.radio.SetTrace([&lines](std::string_view line) { lines.emplace_back(line); });
  c.Frame(kReadStatus);
  c.Confirm();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "> 00 00 00 00 01  CmdReadStatus");
  EXPECT_EQ(lines[1], "< 00 00 00 00 01  echo");
  EXPECT_EQ(lines[2], "> 00 00 00 00 0B  confirmation");
  EXPECT_EQ(lines[3], "= not under external control: no reply");
  lines.clear();
  c.Capture();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines.back().rfind("< reply 148: ", 0), 0u);
  // Each byte takes two hex digits and a space, except the last, which has no space: 148 x 3 - 1.
  EXPECT_EQ(lines.back().size(), std::string("< reply 148: ").size() + 148 * 3 - 1);
}

}  // namespace
}  // namespace ft980sim
